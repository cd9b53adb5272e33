/*
 * Checks how a bundle's information entries are read and compared, and how its location is judged.
 * The cases mostly build a bundle in a folder of their own with just the entries they need and
 * pass it to the function under test; the main bundle serves for the plain readings. Entries are
 * given as property values, so a case can also supply one of the wrong kind.
 */
#include "Scribora/settings-store/tests/SettingsTestEnvironment.hpp"

#include "Scribora/settings-store/BundleInfo.hpp"
#include "platform/foundation/SystemFolders.hpp"

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
using foundation::PropertyValue;

class BundleInfoTests : public testing::SettingsTest {
protected:
    foundation::Bundle bundle(const std::filesystem::path& folder, std::optional<PropertyValue> version,
                              std::optional<PropertyValue> build = std::nullopt) {
        // An argument of none leaves its key out altogether, which keeps a missing entry apart
        // from one of the wrong kind.
        PropertyValue::Dictionary info;
        if (version) info["CFBundleShortVersionString"] = *version;
        if (build) info["CFBundleVersion"] = *build;
        return testing::makeBundle(folder, info);
    }
    foundation::Bundle bundle(std::optional<PropertyValue> version, std::optional<PropertyValue> build = std::nullopt) {
        // The counter gives each bundle its own folder, b1, b2 and so on, so the two bundles of a
        // version comparison do not share one.
        return bundle(home.root() / ("b" + std::to_string(++count_)), std::move(version), std::move(build));
    }

private:
    int count_ = 0;
};

TEST_F(BundleInfoTests, InfoEntriesAndTheirFallbacks) {
    const auto main = foundation::Bundle::main();
    EXPECT_EQ(appName(main), "Scribora");
    EXPECT_EQ(appVersion(main), "2.4.1");
    EXPECT_EQ(buildNumber(main), 318);

    const auto bare = bundle(std::nullopt);
    EXPECT_EQ(appName(bare), "Unknown");
    EXPECT_EQ(appVersion(bare), "UNKNOWN");
    EXPECT_EQ(buildNumber(bare), 0);
    EXPECT_EQ(appVersion(bundle(PropertyValue(2))), "UNKNOWN");  // not a text
}

TEST_F(BundleInfoTests, BuildNumbers) {
    struct Case {
        PropertyValue stored;
        std::int64_t expected;
    };
    // A text counts only if all of it is an integer with an optional sign; a leading space, a
    // trailing letter or a dot gives 0. So does a value stored as a number, such as 44.
    const Case cases[] = {
        {PropertyValue("120"), 120}, {PropertyValue("+7"), 7},     {PropertyValue("-3"), -3}, {PropertyValue("12a"), 0},
        {PropertyValue("1.2"), 0},   {PropertyValue(""), 0},       {PropertyValue(" 5"), 0},  {PropertyValue(44), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildNumber(bundle(PropertyValue("1.0"), c.stored)), c.expected) << c.stored.description();
    }
}

TEST_F(BundleInfoTests, SameOrNewerVersion) {
    struct Case {
        std::optional<const char*> version, otherVersion;
        const char *build, *otherBuild;
        bool expected;
    };
    // Versions compare number by number with missing parts as 0, so 1.10 is above 1.9.9 and 1.4
    // equals 1.4.0. Builds decide only between equal versions: 119 loses to 120, but 1 wins over
    // 500 when its version is newer. A bundle whose own version is missing or unreadable gets
    // false, even against one without a version.
    const Case cases[] = {
        {"1.4.0", "1.4", "120", "119", true},  {"1.4", "1.4.0", "119", "120", false},
        {"1.4.0", "1.4.0", "120", "120", true}, {"1.10", "1.9.9", "1", "500", true},
        {"1.9.9", "1.10", "500", "1", false},   {std::nullopt, "1.0", "1", "1", false},
        {"beta", std::nullopt, "1", "1", false}, {"0.0.1", std::nullopt, "1", "1", true},
        {"0.0.1", "beta", "1", "1", true},
    };
    for (const auto& c : cases) {
        const auto version = [](std::optional<const char*> v) {
            return v ? std::optional<PropertyValue>(PropertyValue(*v)) : std::nullopt;
        };
        const auto mine = bundle(version(c.version), PropertyValue(c.build));
        const auto theirs = bundle(version(c.otherVersion), PropertyValue(c.otherBuild));
        EXPECT_EQ(isSameOrNewerVersion(mine, theirs), c.expected)
            << c.version.value_or("-") << " vs " << c.otherVersion.value_or("-");
    }
}

TEST_F(BundleInfoTests, ApplicationsFolderIsAPlainPathPrefix) {
    const auto user = foundation::userApplicationsDirectory();
    const auto local = foundation::localApplicationsDirectory();
    EXPECT_TRUE(isInApplicationsFolder(bundle(user / "Scribora.app", PropertyValue("1"))));
    EXPECT_TRUE(isInApplicationsFolder(bundle(local / "Scribora.app", PropertyValue("1"))));
    // A sibling folder whose name merely starts like the applications folder passes too, because
    // path text is compared and not whole folder names.
    EXPECT_TRUE(isInApplicationsFolder(bundle(std::filesystem::path(user.string() + " Old") / "Scribora.app", PropertyValue("1"))));
    EXPECT_FALSE(isInApplicationsFolder(bundle(home.root() / "Downloads" / "Scribora.app", PropertyValue("1"))));
}

}  // namespace
}  // namespace Scribora

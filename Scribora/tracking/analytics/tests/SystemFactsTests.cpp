/*
 * Checks two sources of facts about the computer: SystemInfoHelper, which names the system and the
 * device, and ChromeExtensionDetector, which finds the default browser and looks for an extension
 * in the browser's profile folders. The first is fed through scoped overrides of the system's
 * values, the second through manifests written into a temporary home and applications registered
 * with the shared workspace. What is found on disk therefore depends on which temporary home is in
 * force when a call is made.
 */
#include "Scribora/tracking/analytics/ChromeExtensionDetector.hpp"
#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"

#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/SystemValues.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
using Browser = ChromeExtensionDetector::Browser;
using foundation::NetworkInterface;

TEST(SystemInfoHelperTest, MachineFactsComeFromTheSystemValuesOnce) {
    // Names exist for major versions 11 to 15. The loop goes one step beyond at both ends, so 10
    // and 16 must give the unknown name; expected[major - 10] maps 10 to the first entry.
    for (int major = 10; major <= 16; ++major) {
        const char* expected[] = {"macOS Unknown Version", "macOS Big Sur", "macOS Monterey", "macOS Ventura",
                                  "macOS Sonoma", "macOS Sequoia", "macOS Unknown Version"};
        EXPECT_EQ(SystemInfoHelper::marketingName(major), expected[major - 10]) << major;
    }
    // Major version 16 has no name, yet osVersion still passes on the full version text, so an
    // unknown system can be told apart by it.
    foundation::ProcessEnvironment::Override os(
        {.operatingSystemVersion = foundation::OperatingSystemVersion{16, 0, 1},
         .operatingSystemVersionString = "Version 16.0.1 (Build 25A1)"});
    foundation::SystemValues::Override values({.machineID = "0A1B2C3D-0000-4000-8000-00000000000F",
                                               .machine = "arm64"});
    SystemInfoHelper helper;
    EXPECT_EQ(helper.osName(), "macOS Unknown Version");
    EXPECT_EQ(helper.osVersion(), "Version 16.0.1 (Build 25A1)");
    EXPECT_EQ(helper.systemGUID(), "0A1B2C3D-0000-4000-8000-00000000000F");
    EXPECT_EQ(helper.osArchitecture(), "arm64");
}

TEST(SystemInfoHelperTest, TheDeviceIdentifierIsTheBuiltInInterfacesAddress) {
    const std::vector<std::uint8_t> a{0x0A, 0xBC, 0x01, 0x02, 0xFE, 0x10}, b{1, 2, 3, 4, 5, 6}, c{9, 9, 9, 9, 9, 9};
    struct Row {
        const char* name;
        std::vector<NetworkInterface> interfaces;
        std::optional<std::string> expected;
    };
    // The order of preference is a built-in en0, then a built-in en1, then en0 even when it is not
    // built in. In the second row en1 therefore wins although en0 is listed first. Bytes are
    // written as two lower-case digits, so 0x0A becomes "0a", and an interface with an empty
    // address counts as no address.
    const Row rows[] = {
        {"built-in en0", {{"en0", true, a}, {"en1", true, b}}, "0a:bc:01:02:fe:10"},
        {"built-in en1 before a USB en0", {{"en0", false, c}, {"en1", true, b}}, "01:02:03:04:05:06"},
        {"a USB en0 last", {{"en0", false, c}, {"en1", false, b}}, "09:09:09:09:09:09"},
        {"no address", {{"en0", true, {}}}, std::nullopt},
        {"no interface", {}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        foundation::SystemValues::Override values({.interfaces = row.interfaces});
        SystemInfoHelper helper;
        // Counted after the helper is made, so the one read has to happen in the first
        // macAddress() call and not in the constructor.
        const auto reads = foundation::SystemValues::networkInterfaceReads();
        EXPECT_EQ(helper.macAddress(), row.expected);
        EXPECT_EQ(helper.macAddress(), row.expected);
        // Two calls cost one read, in the rows without an address too: "nothing found" has to be
        // remembered as an answer, not taken as a reason to look again.
        EXPECT_EQ(foundation::SystemValues::networkInterfaceReads(), reads + 1);
    }
}

class ChromeExtensionDetectorTest : public ::testing::Test {
protected:
    // The workspace is shared by the whole process, so registered applications are cleared both
    // before and after each test.
    ChromeExtensionDetectorTest() { platform::appkit::Workspace::shared().resetForTesting(); }
    ~ChromeExtensionDetectorTest() override { platform::appkit::Workspace::shared().resetForTesting(); }

    // Writes one manifest where Chrome keeps it, under profile, extension and version, and returns
    // the version folder. The support directory is asked for on every call, so the file lands in
    // whichever home is current then.
    std::filesystem::path extensionVersion(const std::filesystem::path& profile, const std::string& extension,
                                           const std::string& version, const std::string& manifest) {
        const auto folder =
            foundation::applicationSupportDirectory() / "Google" / "Chrome" / profile / "Extensions" / extension / version;
        test_support::writeFile(folder / "manifest.json", manifest);
        return folder;
    }

    test_support::TemporaryHome home;
    foundation::LogCapture logs;
};

TEST_F(ChromeExtensionDetectorTest, TheDefaultBrowserIsTheApplicationOpeningWebAddresses) {
    // Nothing is registered yet, which must give no identifier and a log line instead of a
    // failure.
    EXPECT_EQ(ChromeExtensionDetector::defaultBrowserIdentifier(), std::nullopt);
    EXPECT_TRUE(logs.contains("> no default browser detected"));

    auto& workspace = platform::appkit::Workspace::shared();
    const auto chrome = home.root() / "Applications" / "Google Chrome.app";
    test_support::makeBundle(chrome / "Contents", {{"CFBundleIdentifier", "com.google.Chrome"}});
    // Registering alone doesn't choose a browser; the identifier must also be made the default for
    // "https", as the next line does.
    workspace.registerApplication("com.google.Chrome", foundation::URL::fileURL(chrome / "Contents", true));
    workspace.setDefaultApplication("https", "com.google.Chrome");
    EXPECT_EQ(ChromeExtensionDetector::defaultBrowserIdentifier(), "com.google.Chrome");
}

TEST_F(ChromeExtensionDetectorTest, FindsTheExtensionByItsNamesInTheSearchedProfiles) {
    struct Row {
        const char* name;
        std::string profile;
        std::string manifest;
        bool found;
    };
    // Profile 10 is searched while 0 and 11 are not, which fixes both ends of the numbered range.
    // Names must match exactly: "ScriBora" and "Scribora" are accepted, other capitals are not,
    // and a matching homepage address counts for nothing.
    const Row rows[] = {
        {"short name in Default", "Default", R"({"short_name": "ScriBora"})", true},
        {"title in Profile 10", "Profile 10", R"({"action": {"default_title": "Scribora"}})", true},
        {"Profile 11 is not searched", "Profile 11", R"({"short_name": "Scribora"})", false},
        {"Profile 0 is not searched", "Profile 0", R"({"short_name": "Scribora"})", false},
        {"another case", "Default", R"({"short_name": "SCRIBORA", "action": {"default_title": "scribora"}})", false},
        {"another extension", "Profile 1", R"({"short_name": "Other", "homepage_url": "https://scribora.com"})",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new home for every row, so that an extension found in one row can't make a later one
        // succeed.
        test_support::TemporaryHome fresh;
        extensionVersion(row.profile, "abcdefgh", "1.0.0_0", row.manifest);
        EXPECT_EQ(ChromeExtensionDetector::isSRExtensionInstalled("com.google.Chrome"), row.found);
    }
}

TEST_F(ChromeExtensionDetectorTest, ABadManifestIsSkippedAndOnlyTheFirstVersionRead) {
    extensionVersion("Default", "broken", "1", "{ not json");
    extensionVersion("Default", "good", "1", R"({"short_name": "Scribora"})");
    // The broken manifest must neither throw nor end the search, or the good extension beside it
    // could be missed.
    EXPECT_TRUE(ChromeExtensionDetector::isExtensionInstalled("Scribora", Browser::googleChrome));
    EXPECT_TRUE(logs.contains("🔍🧭 <private> > "));

    // Without a new home the "good" extension from above would still be found and the answer would
    // be true whatever version is read.
    test_support::TemporaryHome fresh;
    extensionVersion("Default", "two-versions", "1", R"({"short_name": "Other"})");
    const auto matching = extensionVersion("Default", "two-versions", "2", R"({"short_name": "Scribora"})");
    // Only the version folder listed first is read, whichever the listing gives.
    const auto listedFirst = std::filesystem::directory_iterator(matching.parent_path())->path();
    // The order of a directory listing is not specified, so the expected answer is worked out:
    // true if folder "2" is listed first, false if it is "1".
    EXPECT_EQ(ChromeExtensionDetector::isExtensionInstalled("Scribora", Browser::googleChrome),
              listedFirst == matching);
}

TEST_F(ChromeExtensionDetectorTest, OtherBrowsersAreNotSupportedAndNotSearched) {
    extensionVersion("Default", "x", "1", R"({"short_name": "Scribora"})");
    EXPECT_FALSE(ChromeExtensionDetector::isSRExtensionInstalled("com.apple.Safari"));
    // Identifiers are compared with their case, so a lower-case "g" already makes this an
    // unsupported browser.
    EXPECT_FALSE(ChromeExtensionDetector::isSRExtensionInstalled("com.google.chrome"));
    EXPECT_TRUE(logs.contains("> SR extension detection not supported for"));
    // The same files are found under the right identifier, which shows that the two refusals above
    // came from the browser and not from the manifest.
    EXPECT_TRUE(ChromeExtensionDetector::isSRExtensionInstalled("com.google.Chrome"));
    EXPECT_EQ(ChromeExtensionDetector::extensionsContainerFolders(Browser::arc).size(), 0u);
}

}  // namespace
}  // namespace Scribora

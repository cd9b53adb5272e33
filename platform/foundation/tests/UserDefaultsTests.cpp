#include "platform/foundation/UserDefaults.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/FileContents.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>

namespace {

using namespace platform::foundation;
using platform::runtime::TestLoop;
using ::testing::ElementsAre;
using Value = UserDefaults::Value;
using namespace std::chrono_literals;

constexpr const char* kSuite = "4NQ7X2M5K9.com.example.tests.group";

ProcessResult runHelper(std::vector<std::string> arguments) {
    return PosixProcessRunner().run({FOUNDATION_TEST_HELPER, std::move(arguments)});
}

class UserDefaultsTest : public ::testing::Test {
protected:
    PropertyValue::Dictionary onDisk() const {
        auto stored = readPropertyListFile(defaults.filePath());
        return stored && stored->dictionary() ? *stored->dictionary() : PropertyValue::Dictionary{};
    }

    test_support::TemporaryHome home;
    TestLoop loop;
    UserDefaults defaults{kSuite};
};

TEST_F(UserDefaultsTest, DomainsLiveWhereTheDesktopKeepsThem) {
    EXPECT_EQ(defaults.filePath(), home.root() / "Library/Group Containers" / kSuite / "Library/Preferences" /
                                       (std::string(kSuite) + ".plist"));

    UserDefaults::setStandardBundleIdentifier("com.example.tests");
    EXPECT_EQ(UserDefaults::standard().filePath(), home.root() / "Library/Preferences/com.example.tests.plist");
    UserDefaults::setStandardBundleIdentifier(std::nullopt);

    for (const char* invalid : {"", ".", "..", "../escape", "a/b"})
        EXPECT_THROW(UserDefaults{invalid}, std::invalid_argument) << invalid;
}

TEST_F(UserDefaultsTest, ANewSettingsFileIsReadableByTheUserOnlyAndAnOlderOneKeepsItsMode) {
    namespace fs = std::filesystem;
    const auto userOnly = fs::perms::owner_read | fs::perms::owner_write;
    ASSERT_TRUE(defaults.set("email", PropertyValue("ada@example.com")));
    EXPECT_EQ(fs::status(defaults.filePath()).permissions() & fs::perms::all, userOnly);

    // A file an earlier build wrote keeps what its owner chose.
    fs::permissions(defaults.filePath(), userOnly | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(defaults.set("email", PropertyValue("grace@example.com")));
    EXPECT_EQ(fs::status(defaults.filePath()).permissions() & fs::perms::all,
              userOnly | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(UserDefaultsTest, TypedReadsYieldNoneForAbsentKeysAndOtherKindsAndCoerceNumbers) {
    struct Case {
        const char* name;
        std::optional<PropertyValue> stored;
        std::optional<std::string> string;
        std::optional<bool> boolean;
        std::optional<std::int64_t> integer;
        std::optional<double> real;
    };
    const PropertyValue::Date someDate = PropertyValue::Date(std::chrono::seconds(1'767'225'600));
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"text", "hello", "hello", false, 0, 0.0},
        {"YES", "YES", "YES", true, 0, 0.0},
        {"true", "true", "true", true, 0, 0.0},
        {"TRUE", "TRUE", "TRUE", true, 0, 0.0},
        {"NO", "NO", "NO", false, 0, 0.0},
        {"one", "1", "1", true, 1, 1.0},
        {"zero", "0", "0", false, 0, 0.0},
        {"decimal text", "3.75", "3.75", true, 3, 3.75},
        {"true Boolean", true, std::nullopt, true, 1, 1.0},
        {"false Boolean", false, std::nullopt, false, 0, 0.0},
        {"integer", 7, std::nullopt, true, 7, 7.0},
        {"zero integer", 0, std::nullopt, false, 0, 0.0},
        {"negative integer", -12, std::nullopt, true, -12, -12.0},
        {"double", 2.9, std::nullopt, true, 2, 2.9},
        {"date", someDate, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"data", PropertyValue::Data{1, 2}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"array", PropertyValue::Array{"1"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"dictionary", PropertyValue::Dictionary{{"a", 1}}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(defaults.set(c.name, *c.stored)) << c.name;
        }
    }
    // Read back by another process's view: a fresh decode of the file.
    const auto stored = onDisk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(defaults.object(c.name), c.stored);
        EXPECT_EQ(stored.contains(c.name), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(stored.at(c.name), *c.stored);
        }
        EXPECT_EQ(defaults.string(c.name), c.string);
        EXPECT_EQ(defaults.boolean(c.name), c.boolean);
        EXPECT_EQ(defaults.integer(c.name), c.integer);
        EXPECT_EQ(defaults.doubleValue(c.name), c.real);
    }

    EXPECT_EQ(defaults.date("date"), someDate);
    EXPECT_EQ(defaults.date("text"), std::nullopt);
    EXPECT_EQ(defaults.data("data"), (PropertyValue::Data{1, 2}));
    EXPECT_EQ(defaults.data("text"), std::nullopt);
    EXPECT_EQ(defaults.array("array"), (PropertyValue::Array{"1"}));
    EXPECT_EQ(defaults.array("dictionary"), std::nullopt);
    EXPECT_EQ(defaults.dictionary("dictionary"), (PropertyValue::Dictionary{{"a", 1}}));
    EXPECT_EQ(defaults.dictionary("array"), std::nullopt);
    EXPECT_EQ(defaults.stringArray("array"), (std::vector<std::string>{"1"}));
    ASSERT_TRUE(defaults.set("mixed", PropertyValue::Array{"a", 1}));
    EXPECT_EQ(defaults.stringArray("mixed"), std::nullopt);
}

TEST_F(UserDefaultsTest, EveryWriteIsOnDiskWhenItReturns) {
    ASSERT_TRUE(defaults.set("serverType", "cloud"));
    EXPECT_EQ(onDisk(), (PropertyValue::Dictionary{{"serverType", "cloud"}}));

    ASSERT_TRUE(defaults.set("firstUse", PropertyValue::Date(std::chrono::milliseconds(1'767'225'600'250))));
    ASSERT_TRUE(defaults.removeObject("serverType"));
    EXPECT_EQ(onDisk(), (PropertyValue::Dictionary{
                            {"firstUse", PropertyValue::Date(std::chrono::milliseconds(1'767'225'600'250))}}));

    ASSERT_TRUE(defaults.set("firstUse", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(defaults.filePath()));

    // A write that cannot reach the disk says so and is not taken.
    std::filesystem::create_directories(defaults.filePath());
    EXPECT_FALSE(defaults.set("serverType", "local"));
    EXPECT_EQ(defaults.object("serverType"), std::nullopt);
}

TEST_F(UserDefaultsTest, RemovingTheDomainClearsEveryKeyAndItsFile) {
    ASSERT_TRUE(defaults.set("a", 1));
    ASSERT_TRUE(defaults.set("b", "two"));
    UserDefaults other{"com.example.other"};
    ASSERT_TRUE(other.set("kept", true));

    ASSERT_TRUE(defaults.removePersistentDomain(kSuite));
    EXPECT_FALSE(std::filesystem::exists(defaults.filePath()));
    EXPECT_EQ(defaults.object("a"), std::nullopt);
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    EXPECT_EQ(other.boolean("kept"), true);

    // By name, from another suite's object.
    ASSERT_TRUE(defaults.removePersistentDomain("com.example.other"));
    EXPECT_EQ(other.object("kept"), std::nullopt);
}

TEST_F(UserDefaultsTest, ReadsSeeAFileReplacedBehindTheirBack) {
    ASSERT_TRUE(defaults.set("serverType", "cloud"));
    atomicWriteFile(defaults.filePath(),
                    encodePropertyList(PropertyValue::Dictionary{{"serverType", "local"}}, PropertyListFormat::xml));
    EXPECT_EQ(defaults.string("serverType"), "local");

    // A damaged file reads as empty and is replaced by the next write.
    atomicWriteFile(defaults.filePath(), "not a property list");
    EXPECT_EQ(defaults.object("serverType"), std::nullopt);
    ASSERT_TRUE(defaults.set("serverType", "cloud"));
    EXPECT_EQ(onDisk(), (PropertyValue::Dictionary{{"serverType", "cloud"}}));
}

TEST_F(UserDefaultsTest, AFileWithANulKeyIsRefusedWithAClearErrorAndTheProcessGoesOn) {
    // A binary document whose only key is "é\0z".
    const std::string nulKey(
        "bplist00\xd1\x01\x02\x63\x00\xe9\x00\x00\x00\x7a\x10\x01\x08\x0b\x12\x00\x00\x00\x00\x00\x00"
        "\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x14",
        55);
    std::filesystem::create_directories(defaults.filePath().parent_path());
    atomicWriteFile(defaults.filePath(), nulKey);
    LogCapture capture;
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    EXPECT_TRUE(capture.contains("is no valid property list (binary property list: a dictionary key holds a NUL character)"))
        << ::testing::PrintToString(capture.messages());
    ASSERT_TRUE(defaults.set("serverType", "cloud"));
    EXPECT_EQ(onDisk(), (PropertyValue::Dictionary{{"serverType", "cloud"}}));
}

TEST_F(UserDefaultsTest, WritingOneKeyLeavesEveryOtherValueAsItWasRead) {
    // Strings no UTF-8 reader would keep, and dates past 32-bit seconds, written by another program.
    const PropertyValue::Dictionary foreign{
        {"latin1", "caf\xE9 cr\xE8me"},
        {"halfPair", "\xED\xA0\x80"},
        {"farFuture", PropertyValue::Date(std::chrono::seconds(4'102'444'800))},
        {"farPast", PropertyValue::Date(std::chrono::seconds(-2'208'988'800))},
    };
    std::filesystem::create_directories(defaults.filePath().parent_path());
    atomicWriteFile(defaults.filePath(), encodePropertyList(PropertyValue(foreign), PropertyListFormat::binary));
    ASSERT_TRUE(defaults.set("another", 1));
    auto expected = foreign;
    expected.emplace("another", 1);
    EXPECT_EQ(onDisk(), expected);
}

TEST_F(UserDefaultsTest, WritingOneKeyKeepsTheExactSecondsOfDatesAnotherProgramStored) {
    // Finer than a millisecond, and beyond what a time point holds (the platform's
    // "distant future", year 4001, and a date long before 1678).
    const double storedSeconds[] = {800'000'000.000123, 63'113'904'000.0, -1e12};
    auto dateObject = [](double seconds) {
        std::string object = "\x33";
        const auto bits = std::bit_cast<std::uint64_t>(seconds);
        for (int shift = 56; shift >= 0; shift -= 8) object.push_back(static_cast<char>((bits >> shift) & 0xFF));
        return object;
    };
    PropertyValue::Dictionary foreign;
    for (double seconds : storedSeconds) {
        foreign.emplace(std::to_string(seconds), PropertyValue::storedDate(PropertyValue::Date(), seconds));
    }
    std::filesystem::create_directories(defaults.filePath().parent_path());
    atomicWriteFile(defaults.filePath(), encodePropertyList(PropertyValue(foreign), PropertyListFormat::binary));
    const auto before = onDisk();
    ASSERT_TRUE(defaults.set("another", 1));
    auto after = onDisk();
    EXPECT_EQ(after.erase("another"), 1u);
    EXPECT_EQ(after, before);
    const std::string bytes = test_support::readFile(defaults.filePath());
    for (double seconds : storedSeconds) {
        EXPECT_NE(bytes.find(dateObject(seconds)), std::string::npos) << seconds;
    }
}

TEST_F(UserDefaultsTest, ObserversGetTheInitialValueEachChangeAndRemovalOnTheMainExecutor) {
    ASSERT_TRUE(defaults.set("color", "red"));
    std::vector<Value> seen;
    auto observation = defaults.observe("color", [&](const Value& value) { seen.push_back(value); });
    EXPECT_TRUE(seen.empty()) << "delivered on a later pass";
    loop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre(Value("red")));

    ASSERT_TRUE(defaults.set("color", "blue"));
    ASSERT_TRUE(defaults.set("color", "blue"));  // no change, no delivery
    ASSERT_TRUE(defaults.set("size", 3));         // another key
    ASSERT_TRUE(defaults.removeObject("color"));
    loop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre(Value("red"), Value("blue"), Value()));

    ASSERT_TRUE(defaults.set("color", "green"));
    ASSERT_TRUE(defaults.removePersistentDomain(kSuite));
    loop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre(Value("red"), Value("blue"), Value(), Value("green"), Value()));

    observation.cancel();
    ASSERT_TRUE(defaults.set("color", "black"));
    loop.runUntilIdle();
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(UserDefaultsTest, PublisherDeliversTheCurrentValueThenChanges) {
    std::vector<Value> seen;
    auto subscription = UserDefaults{kSuite}.publisher("enabledApps").sink([&](const Value& v) { seen.push_back(v); });
    loop.runUntilIdle();
    ASSERT_TRUE(defaults.set("enabledApps", PropertyValue::Array{"com.apple.mail"}));
    loop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre(Value(), Value(PropertyValue::Array{"com.apple.mail"})));
}

TEST_F(UserDefaultsTest, AValueWrittenByOneProcessIsReadByTheOther) {
    ASSERT_EQ(runHelper({"write", kSuite, "lastShownUninstallFeedbackPrompt", "from helper"}).exitStatus, 0);
    EXPECT_EQ(defaults.string("lastShownUninstallFeedbackPrompt"), "from helper");

    ASSERT_TRUE(defaults.set("openOnSystemLaunch", "from test"));
    EXPECT_EQ(runHelper({"read", kSuite, "openOnSystemLaunch"}).standardOutput, "from test");
}

TEST_F(UserDefaultsTest, WritersInTwoProcessesKeepEachOthersKeys) {
    ASSERT_TRUE(defaults.set("mine", 1));
    ASSERT_EQ(runHelper({"write", kSuite, "theirs", "2"}).exitStatus, 0);
    // This process has not looked at the file since; its write must not drop "theirs".
    ASSERT_TRUE(defaults.set("mine too", 3));
    EXPECT_EQ(onDisk(), (PropertyValue::Dictionary{{"mine", 1}, {"theirs", "2"}, {"mine too", 3}}));
}

TEST_F(UserDefaultsTest, AnObserverSeesAnotherProcessesWrite) {
    std::vector<Value> seen;
    auto observation = defaults.observe("onboardingCompleted", [&](const Value& value) { seen.push_back(value); });
    loop.runUntilIdle();

    ASSERT_EQ(runHelper({"write", kSuite, "onboardingCompleted", "YES"}).exitStatus, 0);
    ASSERT_TRUE(loop.runUntil([&] { return seen.size() == 2; }));
    EXPECT_THAT(seen, ElementsAre(Value(), Value("YES")));
}

}  // namespace

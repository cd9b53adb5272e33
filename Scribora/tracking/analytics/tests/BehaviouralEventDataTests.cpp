/*
 * Checks how one tracked event becomes the record for the behavioural tracker. The key and value
 * conversions are tested by themselves first, then behaviouralEventData, which takes an event
 * name, the caller's properties, an optional profile and a time and spreads them over separate
 * tables and fields. The tests share nothing but a constant time, so their order doesn't matter.
 */
#include "Scribora/tracking/analytics/BehaviouralEventData.hpp"

#include "Scribora/account/UserProfile.hpp"
#include "event-tracker/EventRecords.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/Uuid.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// A whole second, so the milliseconds that a test adds are the entire fraction and alone decide
// the rounding.
const platform::runtime::WallTime kBehaviouralEventTime =
    std::chrono::system_clock::from_time_t(1767225600);  // 2026-01-01T00:00:00Z

TEST(BehaviouralEventKeyTest, ConvertsCamelCaseToSnakeCase) {
    // The first character never gets an underscore, and a run of capitals after it gets one in
    // front and none inside. In "URLString" that run starts at the R, which gives "u_rlstring" and
    // not "url_string".
    const std::pair<const char*, const char*> cases[] = {
        {"deviceId", "device_id"}, {"URLString", "u_rlstring"}, {"abcDEF", "abc_def"}, {"", ""},
        {"Plain", "plain"},        {"already_snake", "already_snake"}, {"a1B", "a1_b"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(snakeCased(key), expected) << key;
}

TEST(BehaviouralEventValueTest, KeepsPlainValuesAndConvertsThePlatformsOwnKinds) {
    const auto uuid = *platform::foundation::Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    const auto url = *platform::foundation::URL::parse("https://example.com/a?b=1");
    const Json nested{{"list", {1, "two", nullptr, {{"three", 3.5}}}}, {"flag", false}};
    // Binary data is replaced by its length, at the top level and inside an object alike, and the
    // word stays "bytes" even for one. The time loses its fraction here: 1500 ms past the full
    // second is written as second 01, not rounded to 02.
    const std::pair<Json, Json> cases[] = {
        {trackerValue(uuid), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
        {trackerValue(kBehaviouralEventTime + 1500ms), "2026-01-01T00:00:01Z"},
        {trackerValue(url), "https://example.com/a?b=1"},
        {nested, nested},
        {Json::binary({1, 2, 3}), "3 bytes"},
        {Json{{"inner", Json::binary({1})}}, Json{{"inner", "1 bytes"}}},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(plainValue(value), expected) << value.dump();
}

TEST(BehaviouralEventDataTest, SplitsTheProductDeviceAndUserTablesFromTheEventTable) {
    UserProfile profile;
    profile.uid = "uid-1";
    profile.fullName = "Ada Lovelace";
    profile.email = "ada@example.com";
    // Ten properties go in, but platformType comes out in none of the four tables. The product and
    // appMode entries leave the tables too and become srProduct and srDeviceType, while
    // platformVersion is renamed to build.
    const Tracker::Properties properties{
        {"extensionType", "macos-app-active"}, {"platformVersion", "1.2.3"}, {"deviceId", "aa:bb"},
        {"premium", "True"},                   {"authenticated", "False"},   {"appMode", "Desktop App"},
        {"product", "Desktop-App"},            {"platformType", "desktop-active"}, {"URLString", "https://x"},
        {"actionSource", "card"},
    };
    const auto data = behaviouralEventData("extension/user/launched_app", properties, profile, kBehaviouralEventTime);
    EXPECT_EQ(data.eventName, "extension/user/launched_app");
    EXPECT_EQ(data.productProp, (Json{{"extension_type", "macos-app-active"}, {"build", "1.2.3"}}));
    EXPECT_EQ(data.deviceProp, (Json{{"device_id", "aa:bb"}}));
    EXPECT_EQ(data.userProp, (Json{{"premium", "True"},
                                   {"authenticated", "False"},
                                   {"__user_name", "Ada Lovelace"},
                                   {"__user_email", "ada@example.com"}}));
    // The device identifier stands in the event table as well as in the device table, so it is
    // copied there and not moved.
    EXPECT_EQ(data.eventProp, (Json{{"device_id", "aa:bb"}, {"u_rlstring", "https://x"}, {"action_source", "card"}}));
    EXPECT_EQ(data.userId, "uid-1");
    EXPECT_EQ(data.srProduct, "Desktop-App");
    EXPECT_EQ(data.srDeviceType, "Desktop App");
    EXPECT_FALSE(data.authToken);
}

TEST(BehaviouralEventDataTest, WithoutAProfileOrPropertiesTheTablesAreEmptyAndTheTimeRounds) {
    // Half a second rounds up: 500 ms gives 601 at the end where rounding to even would give 600,
    // and -500 ms goes back up to 600. Only from -501 ms on is the result the second before.
    const std::pair<std::chrono::milliseconds, std::int64_t> times[] = {
        {499ms, 1767225600}, {500ms, 1767225601}, {1500ms, 1767225602}, {-500ms, 1767225600}, {-501ms, 1767225599}};
    for (const auto& [offset, expected] : times) {
        const auto data = behaviouralEventData("grmr/card_interaction", {{"product", 3}}, std::nullopt,
                                               kBehaviouralEventTime + offset);
        EXPECT_EQ(data.eventTimestamp, expected) << offset.count();
        EXPECT_EQ(data.userProp, Json::object());
        EXPECT_EQ(data.deviceProp, Json::object());
        EXPECT_FALSE(data.userId);
        // A product that is no text is no product field.
        EXPECT_FALSE(data.srProduct);
    }
}

}  // namespace
}  // namespace Scribora

/*
 * Checks the path from a filled-in record to an event: `toDictionary()` gives a JSON payload, and
 * `makeSelfDescribingEvent` splits that payload by the metadata's contexts into entities and data.
 * A last test covers what `trackBehaviouralEvent` prints when a required context is missing. The
 * sample card interaction serves the first two tests, so changing its fields changes the expected
 * values in both.
 */
#include "event-tracker/BehaviouralEvents.hpp"
#include "event-tracker/TrackerError.hpp"
#include "event-tracker/ZizOrevevu.hpp"

#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

namespace ZizOrevevu {
namespace {

using nlohmann::json;

GrammarCardInteractionData sampleCardInteraction() {
    GrammarCardInteractionData data;
    data.user = User("user-1", std::nullopt, true);
    data.device = Device("device-1", DeviceType::extension);
    // One replacement has its word and positions filled in, the other only the original word, so
    // the expected rows cover set values as well as nulls.
    data.sentenceLevelDataContentToReplace = {ContentToReplace("teh", "the", 4, 7, true),
                                              ContentToReplace("recieve")};
    data.eventName = "card_interaction";
    data.action = "accepted";
    data.errorCategory = "spelling";
    data.sentence = "s";
    data.sentenceLevelDataOutputShownSingleRecommendation = "the";
    data.gcLanguage = "en-US";
    return data;
}

TEST(EventRecordTest, RecordsBecomePayloadsWithTheirKeysAndNulls) {
    GenericEventData generic;
    generic.eventName = "launched_app";
    generic.eventTimestamp = 1767225600;
    const auto genericPayload = generic.toDictionary();
    // Together with the 18 names looked up below, the size pins the key set exactly: none missing
    // and none extra. Two fields are set, hence the 16 nulls.
    ASSERT_EQ(genericPayload.size(), 18u);
    EXPECT_EQ(std::count_if(genericPayload.begin(), genericPayload.end(), [](const json& v) { return v.is_null(); }),
              16);
    for (const char* key : {"event_name", "event_timestamp", "event_id", "event_tz", "user_id", "user_pseudo_id",
                            "event_number", "sr_product", "sr_device_type", "auth_token", "event_prop", "user_prop",
                            "device_prop", "traffic_source", "product_prop", "misc_prop", "protected_prop", "geo"}) {
        EXPECT_TRUE(genericPayload.contains(key)) << key;
    }
    // Keys inside a nested value pass through as given; "camelCase" is not turned into snake case.
    generic.eventProp = json{{"camelCase", {{"nested_key", 1}}}};
    EXPECT_EQ(generic.toDictionary()["event_prop"], (json{{"camelCase", {{"nested_key", 1}}}}));

    PageViewData page;
    page.eventId = "e-1";
    // One key fewer than the generic event, and `protected_prop` is the one left out.
    EXPECT_EQ(page.toDictionary().size(), 17u);
    EXPECT_FALSE(page.toDictionary().contains("protected_prop"));

    struct Row {
        const char* name;
        json payload;
        json expected;
    };
    // In a braced JSON list, entries that are all pairs starting with a string form an object, and
    // other lists form an array. That is why the replacements' outer braces give an array of two
    // objects. The last row shows that a record without replacements yields an empty array, not a
    // null.
    const Row rows[] = {
        {"device with a type", Device("d", DeviceType::extension).toDictionary(),
         {{"device_id", "d"}, {"sr_device_type", "extension"}}},
        {"device without", Device("d").toDictionary(), {{"device_id", "d"}, {"sr_device_type", nullptr}}},
        {"user", User("u", "ada@example.com", true).toDictionary(),
         {{"user_id", "u"},
          {"user_email", "ada@example.com"},
          {"email_verified", true},
          {"premium", nullptr},
          {"authenticated", nullptr},
          {"ab_id_v2", nullptr},
          {"user_lang_dialect_region", nullptr}}},
        {"replacements inside a card interaction",
         sampleCardInteraction().toDictionary()["sentenceLevelDataContentToReplace"],
         {{{"original_word", "teh"},
           {"replacement_word", "the"},
           {"sentence_source_word_start_index", 4},
           {"sentence_source_word_end_index", 7},
           {"is_accept", true},
           {"is_accepted_by_fix_all", nullptr},
           {"is_ignored", nullptr}},
          {{"original_word", "recieve"},
           {"replacement_word", nullptr},
           {"sentence_source_word_start_index", nullptr},
           {"sentence_source_word_end_index", nullptr},
           {"is_accept", nullptr},
           {"is_accepted_by_fix_all", nullptr},
           {"is_ignored", nullptr}}}},
        {"copied text without replacements", GrammarCheckerCopiedTextData{}.toDictionary()["sentenceLevelDataContentToReplace"],
         json::array()},
    };
    for (const auto& row : rows) EXPECT_EQ(row.payload, row.expected) << row.name;
    EXPECT_EQ(GrammarCheckerCopiedTextData{}.toDictionary().size(), 9u);
    EXPECT_EQ(deviceTypeFromRawValue("keyboard"), DeviceType::keyboard);
    // Raw values are matched with their case, so a capital letter yields no device type.
    EXPECT_EQ(deviceTypeFromRawValue("Keyboard"), std::nullopt);
}

TEST(EventRecordTest, GrammarContextsBecomeEntitiesAndTheRestTheData) {
    const EventMetadata metadata{GrammarCardInteraction::schemaName, GrammarCardInteraction::schemaVendor,
                                 GrammarCardInteraction::schemaVersion, GrammarCardInteraction::schemaContexts()};
    // Failures are asked for here, so a context that could not be built would throw instead of
    // quietly shortening the entity list.
    const auto event = makeSelfDescribingEvent(sampleCardInteraction().toDictionary(), metadata, true);
    EXPECT_EQ(event.payload.schema,
              "iglu:com.scribora.webapp.events.grammar_checker/GrammarCardInteraction/jsonschema/1-0-0");
    // The context keys have moved into the entities, and the 12 keys counted here are what
    // remains.
    EXPECT_EQ(event.payload.data.size(), 12u);
    std::vector<std::string> schemas;
    // A context that holds a list gives one entity per element: two replacements plus the device
    // and the user make four.
    for (const auto& entity : event.entities) schemas.push_back(entity.schema);
    // In the table's order: device, the replacement list, user.
    EXPECT_EQ(schemas, (std::vector<std::string>{"iglu:com.scribora.webapp.contexts/Device/jsonschema/1-0-0",
                                                 "iglu:com.scribora.webapp.contexts/ContentToReplace/jsonschema/1-0-0",
                                                 "iglu:com.scribora.webapp.contexts/ContentToReplace/jsonschema/1-0-0",
                                                 "iglu:com.scribora.webapp.contexts/User/jsonschema/1-0-0"}));
    EXPECT_EQ(event.entities[3].data["user_id"], "user-1");
}

TEST(EventRecordTest, TrackPrintsAFailureInFullOnlyWhenAsked) {
    platform::runtime::TestLoop loop;
    GenericEventData data;
    data.eventName = "secret-event";
    // This context has no "isOptional" entry, so it is required, and the generic record has no
    // "grammar" key. Both calls below therefore hit the same error, and only the flag differs.
    const EventMetadata requiring{"GenericEvent", "com.scribora.global", "1-1-0",
                                  {{"grammar", {{"namespace", "v"}, {"name", "n"}, {"version", "1-0-0"}}}}};

    ::testing::internal::CaptureStdout();
    // Neither setting lets the error out to the caller; the flag only changes what is printed and
    // whether the event goes on. The loop is not run in this test, so no line about an
    // uninitialized tracker joins the captured text.
    EXPECT_NO_THROW(trackBehaviouralEvent(data, requiring, false));
    const auto quiet = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    EXPECT_NO_THROW(trackBehaviouralEvent(data, requiring, true));
    const auto loud = ::testing::internal::GetCapturedStdout();

    const std::string trackerLine = "ZizOrevevu: Error processing context grammar: The operation couldn’t be "
                                    "completed. (ZizOrevevu.TrackerError error 2.)\n";
    // Without logErrors the context is skipped and the event still handed over.
    EXPECT_EQ(quiet, trackerLine);
    // With the flag set, the error ends the whole event: the first line gives only the error
    // number, the second adds the kind and message.
    EXPECT_EQ(loud, "ZizOrevevu: Error tracking event: The operation couldn’t be completed. "
                    "(ZizOrevevu.TrackerError error 2.)\n"
                    "Error tracking event: contextError(\"Required entity grammar is missing\")\n");
    // The record's name is "secret-event", so any field value that leaked into either output would
    // be found here.
    EXPECT_EQ((quiet + loud).find("secret"), std::string::npos);
}

}  // namespace
}  // namespace ZizOrevevu

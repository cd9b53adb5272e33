/*
 * Checks the rules a payload meets before it is sent: which context values become entities, which
 * custom field values match their declared type, and what `track` throws or prints on failure. The
 * first two tests run tables of rows through one call each, where a row without a failure text
 * must pass and any other must fail with exactly that message. The last test captures the output
 * of several `track` calls and compares it as a whole, so the order of its calls matters.
 */
#include "event-tracker/CustomTypeMetadata.hpp"
#include "event-tracker/EventMetadata.hpp"
#include "event-tracker/TrackerError.hpp"
#include "event-tracker/ZizOrevevu.hpp"

#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ZizOrevevu {
namespace {

using Kind = TrackerError::Kind;

// Without "isOptional" the context is required. The namespace, name and version make up the
// entity's schema, "iglu:com.scribora.global/Grammar/jsonschema/1-0-0".
const ContextDescription kGrammarContext{
    {"namespace", "com.scribora.global"}, {"name", "Grammar"}, {"version", "1-0-0"}, {"type", "Grammar"}};

EventMetadata validationMetadata(ContextDescription description) {
    // The outer key "grammar" is the payload field that the description applies to.
    return {"GenericEvent", "com.scribora.global", "1-1-0", {{"grammar", std::move(description)}}};
}

ContextDescription withValidationKey(ContextDescription description, const std::string& key,
                                     std::optional<std::string> value) {
    // Works on its own copy, so the shared constant stays as it is for other rows. An empty
    // `value` removes the key, which is how the rows without a version are made.
    if (value) description[key] = *value;
    else description.erase(key);
    return description;
}

// The error a call ends with, or none.
std::optional<TrackerError> validationFailure(const std::function<void()>& call) {
    // Catches only `TrackerError`; an exception of another type passes through and fails the test.
    try {
        call();
    } catch (const TrackerError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(ContextEntityTest, ContextKeysBecomeEntitiesOrFailAsDescribed) {
    const nlohmann::json grammar{{"language", "en"}};
    // `entities` matters only for rows that pass; failing rows put 0 there and it is not compared.
    struct Row {
        const char* name;
        nlohmann::json payload;
        ContextDescription description;
        std::size_t entities;
        std::optional<std::string> failure;
    };
    // The version is needed only when an entity is built, so an empty array passes without one
    // while a single element fails. "TRUE" in capitals makes a context optional, but "yes" does
    // not. A null under the key counts as a value of the wrong type, not as a missing one.
    const Row rows[] = {
        {"a table", {{"name", "x"}, {"grammar", grammar}}, kGrammarContext, 1, std::nullopt},
        {"an array of tables", {{"name", "x"}, {"grammar", {grammar, grammar}}}, kGrammarContext, 2, std::nullopt},
        {"an empty array without a version", {{"name", "x"}, {"grammar", nlohmann::json::array()}},
         withValidationKey(kGrammarContext, "version", std::nullopt), 0, std::nullopt},
        {"an array without a version", {{"name", "x"}, {"grammar", {grammar}}},
         withValidationKey(kGrammarContext, "version", std::nullopt), 0,
         "Missing required metadata for context grammar"},
        {"missing and required", {{"name", "x"}}, kGrammarContext, 0, "Required entity grammar is missing"},
        {"missing, optional TRUE", {{"name", "x"}}, withValidationKey(kGrammarContext, "isOptional", "TRUE"), 0,
         std::nullopt},
        {"missing, optional yes", {{"name", "x"}}, withValidationKey(kGrammarContext, "isOptional", "yes"), 0,
         "Required entity grammar is missing"},
        {"a string", {{"name", "x"}, {"grammar", "en"}}, kGrammarContext, 0, "Invalid context data type for grammar"},
        {"a number", {{"name", "x"}, {"grammar", 3}}, kGrammarContext, 0, "Invalid context data type for grammar"},
        {"null", {{"name", "x"}, {"grammar", nullptr}}, kGrammarContext, 0, "Invalid context data type for grammar"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto metadata = validationMetadata(row.description);
        std::vector<platform::services::SelfDescribingJson> entities;
        // The assignment happens only if the call returns, so `entities` stays empty when it
        // throws.
        const auto failure = validationFailure([&] { entities = makeContextEntities(row.payload, metadata, true); });
        EXPECT_EQ(failure ? std::optional(failure->message()) : std::nullopt, row.failure);
        if (failure) {
            EXPECT_EQ(failure->kind(), Kind::contextError);
            // Without logErrors the context is skipped and the line printed.
            ::testing::internal::CaptureStdout();
            // The same row with the flag off: no exception, no entities, and one line that carries
            // the error's description and not its message.
            EXPECT_TRUE(makeContextEntities(row.payload, metadata, false).empty());
            EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                      "ZizOrevevu: Error processing context grammar: " + failure->description() + "\n");
            continue;
        }
        ASSERT_EQ(entities.size(), row.entities);
        // For the array row this checks both elements: each becomes its own entity with the full
        // table as data and the same schema.
        for (const auto& entity : entities) {
            EXPECT_EQ(entity.schema, "iglu:com.scribora.global/Grammar/jsonschema/1-0-0");
            EXPECT_EQ(entity.data, grammar);
        }
    }
    // The other half of the split: the context key is taken out and the rest of the payload stays.
    EXPECT_EQ(eventPayload({{"name", "x"}, {"grammar", grammar}}, validationMetadata(kGrammarContext)),
              (nlohmann::json{{"name", "x"}}));
}

TEST(CustomTypeValidationTest, FieldsPassOrFailWithTheirMessage) {
    using Type = CustomFieldType;
    struct Row {
        const char* name;
        nlohmann::json value;
        Type type;
        bool isOptional;
        std::optional<std::string> failure;
    };
    // Types are matched strictly, with no conversion: the integer 3 is not a number, 1 is not a
    // boolean and "3" is not an integer. Being optional covers the field itself and not an array's
    // elements, so the null inside the optional array still fails. An enum only requires a string
    // and does not check its cases. Timestamps with fractional seconds are refused, as are bare
    // dates for both time types, and 30 February shows that the day must exist in the calendar.
    const Row rows[] = {
        {"string", "text", Type::primitive(PrimitiveType::string), false, std::nullopt},
        {"string from number", 3, Type::primitive(PrimitiveType::string), false, "Expected string type"},
        {"integer", 3, Type::primitive(PrimitiveType::integer), false, std::nullopt},
        {"integer from text", "3", Type::primitive(PrimitiveType::integer), false, "Expected integer type"},
        {"number", 2.5, Type::primitive(PrimitiveType::number), false, std::nullopt},
        {"number from integer", 3, Type::primitive(PrimitiveType::number), false, "Expected number type"},
        {"boolean", true, Type::primitive(PrimitiveType::boolean), false, std::nullopt},
        {"boolean from 1", 1, Type::primitive(PrimitiveType::boolean), false, "Expected boolean type"},
        {"enum takes any string", "neverACase", Type::enumType("Mode"), false, std::nullopt},
        {"enum from number", 1, Type::enumType("Mode"), false, "Invalid enum value for type Mode"},
        {"array", {1, 2}, Type::array(Type::primitive(PrimitiveType::integer)), false, std::nullopt},
        {"array with null", {1, nullptr}, Type::array(Type::primitive(PrimitiveType::integer)), true,
         "Non-optional field cannot be null"},
        {"array from table", nlohmann::json::object(), Type::array(Type::object()), false, "Expected array type"},
        {"datetime with Z", "2026-03-01T10:30:00Z", Type::datetime(), false, std::nullopt},
        {"datetime with offset", "2026-03-01T10:30:00+01:00", Type::datetime(), false, std::nullopt},
        {"datetime with fractions", "2026-03-01T10:30:00.250Z", Type::datetime(), false,
         "Invalid datetime format. Expected ISO8601 format"},
        {"bare date as datetime", "2026-03-01", Type::datetime(), false,
         "Invalid datetime format. Expected ISO8601 format"},
        {"datetime from number", 5, Type::datetime(), false, "Expected datetime string"},
        {"date on the 30th of February", "2026-02-30T10:30:00Z", Type::date(), false,
         "Invalid date format. Expected ISO8601 format"},
        {"bare date", "2026-03-01", Type::date(), false, "Invalid date format. Expected ISO8601 format"},
        {"date from boolean", false, Type::date(), false, "Expected date string"},
        {"object", {{"a", 1}}, Type::object(), false, std::nullopt},
        {"object from array", {1}, Type::object(), false, "Expected object type"},
        {"optional null", nullptr, Type::primitive(PrimitiveType::string), true, std::nullopt},
        {"required null", nullptr, Type::primitive(PrimitiveType::string), false, "Non-optional field cannot be null"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        nlohmann::json stored;
        const auto failure = validationFailure([&] { stored = validate(row.value, row.type, row.isOptional); });
        EXPECT_EQ(failure ? std::optional(failure->message()) : std::nullopt, row.failure);
        // A passing value comes back unchanged: a datetime stays text and an optional null stays
        // null.
        if (failure) EXPECT_EQ(failure->kind(), Kind::propertyTypeError);
        else EXPECT_EQ(stored, row.value);
    }
}

TEST(ZizOrevevuTrackTest, FailuresReachTheCallerOnlyWhenAskedAndPrintNoFieldValue) {
    platform::runtime::TestLoop loop;
    const auto metadata = validationMetadata(kGrammarContext);
    // Once the context is taken out, this payload has no fields left, which is the empty-payload
    // error.
    const nlohmann::json onlyContexts{{"grammar", {{"language", "secret-language"}}}};

    ::testing::internal::CaptureStdout();
    // The same failure twice: first it is only printed, then it is printed and thrown. The
    // expected output therefore holds that line two times.
    EXPECT_NO_THROW(ZizOrevevu::track(onlyContexts, metadata, false));
    const auto thrown = validationFailure([&] { ZizOrevevu::track(onlyContexts, metadata, true); });
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->kind(), Kind::invalidPayloadError);
    EXPECT_EQ(thrown->message(),
              "Event payload cannot be empty, you must set a value for at least one of the required fields");
    // Here a field remains but the required context is absent, so the context error is raised.
    const auto missing = validationFailure([&] { ZizOrevevu::track({{"name", "secret-name"}}, metadata, true); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->message(), "Required entity grammar is missing");

    // Handed over before the shared actor has a tracker: dropped, with a line.
    ZizOrevevu::track({{"name", "secret-name"}, {"grammar", {{"language", "secret-language"}}}}, metadata, true);
    // The last call passes validation and returns without an error even though failures were asked
    // for; that the tracker is missing only comes out once the loop runs. Without this step the
    // fourth line would not be in the output.
    loop.runUntilIdle();
    const auto output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output,
              "ZizOrevevu: Error tracking event: " + thrown->description() + "\n" +
                  "ZizOrevevu: Error tracking event: " + thrown->description() + "\n" +
                  "ZizOrevevu: Error tracking event: " + missing->description() + "\n" +
                  "ZizOrevevu: ZizOrevevu is not initialized, please call initTracker() before tracking events\n");
    // Both the field and the context values contain "secret", so this covers each kind of value.
    EXPECT_EQ(output.find("secret"), std::string::npos);
    // The description identifies the error by number alone, which keeps the message text out of
    // the printed lines.
    EXPECT_EQ(thrown->description(), "The operation couldn’t be completed. (ZizOrevevu.TrackerError error 3.)");
}

}  // namespace
}  // namespace ZizOrevevu

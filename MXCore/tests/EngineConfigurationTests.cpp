/*
 * Pins the JSON form of the two engine configurations in both directions. A configuration is
 * encoded, parsed again and compared with a golden document as a value, so the spacing of the text
 * plays no part. The decoding tests start from such a document and drop or change single members,
 * which shows what the decoder requires, what it takes over and what it ignores. The last test
 * covers text that cannot be encoded.
 */
#include "MXCore/AdapterConfig.hpp"
#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/TextFieldConfig.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

namespace json = platform::foundation::json;

// Gives an empty token and no premium. The parsed URL is dereferenced at once, so the literal has
// to stay a valid URL.
AdapterConfig signedOut() {
    return AdapterConfig(*platform::foundation::URL::parse("https://api.scribora.example/"), "", false, "en-GB",
                         SRBase::PlatformType::desktop);
}

TEST(EngineConfigurations, AdapterConfigGoldenDocument) {
    const auto encoded = json::parse(JSONEncoder().encode(signedOut()));
    const auto golden = json::parse(R"({
        "SCRIBORA_API_URL": "https://api.scribora.example/",
        "USER_ID_TOKEN": "",
        "PLATFORM_TYPE": "desktop-active",
        "IS_PREMIUM_USER": false,
        "PLATFORM_VERSION": "1.0.0",
        "GC_BATCH": "10",
        "SS_BATCH": "8",
        "GC_RESPONSE_POST_PROCESS": "true",
        "SR_DIALECT": "en-GB",
        "VALID_START_SENTENCE_REGEX": "^[^\u2022]$",
        "VALID_END_SENTENCE_REGEX": "^.$",
        "RECOMMENDATION_ENABLED": true,
        "RECOMMENDATION_PRIORITIES": ["fragment", "clarity", "passive", "cliche", "fluencyEdits", "wordy",
                                      "formal", "complex", "nominalizedVerb", "blandWords", "repetitiveWords",
                                      "academic"],
        "RECOMMENDATION_SENTENCES_PER_BATCH": 5,
        "RECOMMENDATION_PRE_VALIDATE_CHECK": true,
        "RECOMMENDATION_SUPPORTED_LANGUAGE": ["en", "de"]
    })");
    EXPECT_EQ(encoded, golden);
    // The comparison above runs both sides through the same parser. This one spells out the UTF-8
    // bytes of U+2022, E2 80 A2, so the pattern is also pinned without relying on that parser's
    // reading of the escape.
    EXPECT_EQ(encoded["VALID_START_SENTENCE_REGEX"].get<std::string>(), "^[^\xE2\x80\xA2]$");
}

// Two members are changed and only one arrives: GC_BATCH becomes "20", while
// RECOMMENDATION_ENABLED stays true although the document says false.
TEST(EngineConfigurations, AdapterConfigDecodesItsChangeableFieldsOnly) {
    auto document = json::parse(JSONEncoder().encode(signedOut()));
    document["RECOMMENDATION_ENABLED"] = false;
    document["GC_BATCH"] = "20";
    const auto decoded = JSONDecoder().decode<AdapterConfig>(json::serialize(document));
    EXPECT_TRUE(decoded.recommendationEnabled);
    EXPECT_EQ(decoded.gcBatch, "20");

    // A fresh copy for each key keeps the other members in place, so the error can only come from
    // the one that was erased.
    for (const char* key : {"SR_DIALECT", "PLATFORM_TYPE", "GC_RESPONSE_POST_PROCESS"}) {
        auto missing = document;
        missing.erase(key);
        EXPECT_THROW(JSONDecoder().decode<AdapterConfig>(json::serialize(missing)), json::DecodingError) << key;
    }
    // The document has its full set of members again here. Only the letter case differs from
    // "desktop-active", so platform names are matched exactly.
    document["PLATFORM_TYPE"] = "Desktop-Active";
    EXPECT_THROW(JSONDecoder().decode<AdapterConfig>(json::serialize(document)), json::DecodingError);
}

TEST(EngineConfigurations, TextFieldConfigOfThePipelineGoldenDocument) {
    // The last argument is an empty map and not nullopt, which is why the golden document holds
    // "testGroups": {}. The nullopt arguments before it leave no member behind, while the empty
    // dictionary list is written as [].
    const TextFieldConfig config("element-7", TextFieldConfig::User{"a@b.example", "tok"}, "https://api.example/",
                                 true, {"en", "de"}, false, "de", {{"en", "en-GB"}}, CheckLevel::hiddenPicky, true,
                                 std::nullopt, {}, {"RULE_A"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt, std::nullopt, std::map<std::string, bool>{});
    const auto golden = json::parse(R"({
        "instanceId": "element-7",
        "user": {"email": "a@b.example", "token": "tok"},
        "apiServerUrl": "https://api.example/",
        "isPremium": true,
        "preferredLanguages": ["en", "de"],
        "forcePreferredLanguages": false,
        "motherTongue": "de",
        "languageVariants": {"en": "en-GB"},
        "checkLevel": "hidden-picky",
        "disableRecommendations": true,
        "dictionary": [],
        "disabledRules": ["RULE_A"],
        "testGroups": {}
    })");
    EXPECT_EQ(json::parse(JSONEncoder().encode(config)), golden);
    // Decodes the golden text and not the encoder's own output, so a member name misspelt the same
    // way in both directions would still be noticed.
    EXPECT_EQ(JSONDecoder().decode<TextFieldConfig>(json::serialize(golden)), config);
}

TEST(EngineConfigurations, TextFieldConfigLeavesAbsentOptionalsOut) {
    // The trailing arguments are left to their defaults, and testGroups must then be absent,
    // unlike the empty map of the test above.
    const TextFieldConfig config("x", std::nullopt, std::nullopt, false, {}, std::nullopt, "", {}, CheckLevel::picky,
                                 false, std::nullopt, {}, {});
    const auto encoded = json::parse(JSONEncoder().encode(config));
    for (const char* key : {"user", "apiServerUrl", "forcePreferredLanguages", "writingGoalId", "debug", "version",
                            "userAgent", "testGroups", "useParagraphLevelCaching"}) {
        EXPECT_FALSE(encoded.contains(key)) << key;
    }
    EXPECT_EQ(encoded["checkLevel"], "picky");
    // motherTongue is a plain string and no optional: it is empty in this configuration, yet the
    // decoder fails when the member is gone.
    auto broken = encoded;
    broken.erase("motherTongue");
    EXPECT_THROW(JSONDecoder().decode<TextFieldConfig>(json::serialize(broken)), json::DecodingError);
}

TEST(EngineConfigurations, EncodingRefusesTextThatIsNotUtf8) {
    // The byte FF occurs nowhere in valid UTF-8. Encoding has to throw, not drop or replace the
    // byte, since an altered instanceId would name another field.
    const TextFieldConfig config("bad\xff", std::nullopt, std::nullopt, false, {}, std::nullopt, "", {},
                                 CheckLevel::normal, false, std::nullopt, {}, {});
    EXPECT_THROW(JSONEncoder().encode(config), EncodingError);
}

}  // namespace
}  // namespace MXCore

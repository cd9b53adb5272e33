#include "MXCore/CheckLevel.hpp"
#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/EngineResults.hpp"
#include "MXCore/ReusedMatchDecoder.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

namespace json = platform::foundation::json;

json::Json matchJson() {
    return json::parse(R"({
        "id": "AnA-8-2", "isParagraphLevelCheck": false,
        "rule": {"id": "AnA", "description": "Articles", "issueType": "grammar",
                 "category": {"id": "GRAMMAR", "name": "Grammar"},
                 "textDiffs": [{"removed": true, "value": "an"}, {"added": true, "value": "a", "count": 1}]},
        "isCustomError": false, "isSpellingError": false, "isStyleError": false, "isPunctuationError": false,
        "isPicky": false, "contextForSureMatch": 0, "language": {"code": "en", "name": "English"},
        "description": "Incorrect indefinite article.", "shortDescription": "Wrong article",
        "start": 8, "end": 10, "length": 2, "originalPhrase": "an", "contextPhrase": "is an test",
        "longContextPhrase": "This is an test of", "fixes": [{"value": "a"}, {}]
    })");
}

json::Json document(const json::Json& match) {
    return {{"errors", json::Json::array({match})}, {"pickyErrors", json::Json::array()},
            {"premiumErrors", json::Json::array()}, {"premiumPickyErrors", json::Json::array()}};
}

const JSONDecoder decoder;

TEST(EngineMatches, DecodeAllFourListsAndEveryMatchField) {
    const auto result = decoder.decode<AllErrorsInterface>(json::serialize(document(matchJson())));
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_TRUE(result.pickyErrors.empty() && result.premiumErrors.empty() && result.premiumPickyErrors.empty());
    const TextError& match = result.errors[0];
    EXPECT_EQ(match.range(), (platform::foundation::TextRange{8, 2}));
    EXPECT_EQ(match.language, (LanguageInfo{"en", "English"}));
    ASSERT_EQ(match.fixes.size(), 2u);
    EXPECT_EQ(match.fixes[0].value, "a");
    EXPECT_FALSE(match.fixes[1].value);
    ASSERT_TRUE(match.rule.textDiffs);
    EXPECT_TRUE(match.rule.textDiffs->at(1).added.value_or(false));
    EXPECT_FALSE(match.rule.textDiffs->at(1).removed);
    EXPECT_EQ(match.rule.category->name, "Grammar");
}

TEST(EngineMatches, StrictDocumentsFailAsAWhole) {
    struct Case {
        const char* name;
        std::function<void(json::Json& doc)> spoil;
    };
    const Case cases[] = {
        {"missing premiumPickyErrors", [](json::Json& d) { d.erase("premiumPickyErrors"); }},
        {"match without start", [](json::Json& d) { d["errors"][0].erase("start"); }},
        {"length as text", [](json::Json& d) { d["errors"][0]["length"] = "2"; }},
        {"fix as bare text", [](json::Json& d) { d["errors"][0]["fixes"][0] = "a"; }},
        {"rule link as bare text", [](json::Json& d) { d["errors"][0]["rule"]["urls"] = {"https://x"}; }},
        {"rule without issueType", [](json::Json& d) { d["errors"][0]["rule"].erase("issueType"); }},
        {"language without name", [](json::Json& d) { d["errors"][0]["language"].erase("name"); }},
        {"null required flag", [](json::Json& d) { d["errors"][0]["isPicky"] = nullptr; }},
        {"negative start", [](json::Json& d) { d["errors"][0]["start"] = -1; }},
        {"negative length", [](json::Json& d) { d["errors"][0]["length"] = -2; }},
    };
    for (const auto& c : cases) {
        auto doc = document(matchJson());
        c.spoil(doc);
        EXPECT_THROW(decoder.decode<AllErrorsInterface>(json::serialize(doc)), json::DecodingError) << c.name;
    }
    auto negativeEnd = document(matchJson());
    negativeEnd["errors"][0]["end"] = -5;
    EXPECT_EQ(decoder.decode<AllErrorsInterface>(json::serialize(negativeEnd)).errors.at(0).end, -5)
        << "end is the engine's and not checked";
}

TEST(EngineMatches, ReusedMatchesDecodeAsTheWholeDocumentDoes) {
    auto quoted = matchJson();
    quoted["id"] = "Q-0-2";
    quoted["contextPhrase"] = "a \"}\" and a \\ and {[";
    auto moved = matchJson();
    moved["start"] = 30;
    auto first = document(matchJson());
    first["errors"].push_back(quoted);
    first["pickyErrors"].push_back(matchJson());
    // The same matches again, one moved, one list changed; then blanks between the tokens.
    auto second = document(moved);
    second["errors"].push_back(quoted);
    second["premiumErrors"].push_back(quoted);
    ReusedMatchDecoder reused;
    for (const auto& text : {json::serialize(first), json::serialize(second), json::serialize(first),
                             std::string(" {\n\"errors\" : [ ] , \"pickyErrors\":[],\"premiumErrors\":[],"
                                         "\"premiumPickyErrors\": [" + json::serialize(quoted) + " ]} ")}) {
        const auto decoded = reused.decode(text, decoder);
        ASSERT_TRUE(decoded) << text;
        // Every field, not only those match equality looks at.
        EXPECT_EQ(decoded->toJson(), decoder.decode<AllErrorsInterface>(text).toJson()) << text;
    }
}

TEST(EngineMatches, ReusedMatchDecoderLeavesFaultsToTheWholeDocument) {
    const std::string match = json::serialize(matchJson());
    auto withoutStart = matchJson();
    withoutStart.erase("start");
    const std::string lists = R"("pickyErrors":[],"premiumErrors":[],"premiumPickyErrors":[])";
    const std::string cases[] = {
        R"({"errors":[],"pickyErrors":[],"premiumErrors":[]})",
        R"({"errors":[],"errors":[],)" + lists + "}",
        R"({"errors":{},)" + lists + "}",
        R"({"errors":[],"other":[],)" + lists + "}",
        R"({"errors":[)" + match + "]," + lists + "} x",
        R"({"errors":[)" + match + match + "]," + lists + "}",
        R"({"errors":[)" + match.substr(0, match.size() - 1) + "]," + lists + "}",
        R"({"errors":[)" + json::serialize(withoutStart) + "]," + lists + "}",
        "[]",
    };
    ReusedMatchDecoder reused;
    ASSERT_TRUE(reused.decode(R"({"errors":[)" + match + "]," + lists + "}", decoder));
    for (const auto& text : cases) EXPECT_FALSE(reused.decode(text, decoder)) << text;
}

TEST(EngineMatches, MinimalRuleAndNullFixesHaveNoValues) {
    auto match = matchJson();
    match["rule"] = json::parse(R"({"id": "R", "description": "", "issueType": "style", "category": null})");
    match["fixes"] = json::parse(R"([{"value": null}])");
    const auto error = json::decode<TextError>(match);
    EXPECT_FALSE(error.rule.importanceScore || error.rule.showInline || error.rule.urls || error.rule.category ||
                 error.rule.textDiffs || error.rule.isPremium || error.rule.tags);
    EXPECT_FALSE(error.fixes[0].value);
    EXPECT_EQ(error.fixes[0].toJson(), json::Json::object());
    EXPECT_EQ(error.toJson()["rule"].size(), 3u) << "absent optionals are left out";
}

TEST(EngineMatches, DisplayTitleAndMessageFallBack) {
    struct Case {
        std::string shortDescription, categoryName, description, contextPhrase;
        bool hasCategory;
        std::optional<std::string> title, message;
    };
    const Case cases[] = {
        {"Title", "Grammar", "Long", "ctx", true, "Title", "Long"},
        {"", "Grammar", "", "ctx", true, "Grammar", "ctx"},
        {"", "", "", "", true, std::nullopt, std::nullopt},
        {"", "", "Long", "", false, std::nullopt, "Long"},
    };
    for (const auto& c : cases) {
        auto error = json::decode<TextError>(matchJson());
        error.shortDescription = c.shortDescription;
        error.description = c.description;
        error.contextPhrase = c.contextPhrase;
        if (c.hasCategory) error.rule.category = Category{"ID", c.categoryName};
        else error.rule.category.reset();
        EXPECT_EQ(error.displayTitle(), c.title);
        EXPECT_EQ(error.displayMessage(), c.message);
    }
}

TEST(EngineMatches, EqualityLooksAtIdentityRangePhraseAndFixValuesOnly) {
    const auto a = json::decode<TextError>(matchJson());
    auto b = json::decode<TextError>(matchJson());
    EXPECT_EQ(a, b) << "decoded twice: equal matches although their proposals differ";
    EXPECT_NE(a.fixes[0], b.fixes[0]);
    b.end = 99;
    b.isPicky = true;
    b.rule.id = "Other";
    EXPECT_EQ(a, b);

    auto swapped = json::decode<TextError>(matchJson());
    auto other = swapped;
    swapped.fixes = {CoreReplacementProposal("a"), CoreReplacementProposal("b")};
    other.fixes = {CoreReplacementProposal("b"), CoreReplacementProposal("a")};
    EXPECT_NE(swapped, other);
    other.fixes.pop_back();
    EXPECT_NE(swapped, other);

    const auto diffs = *a.rule.textDiffs;
    EXPECT_NE(diffs, *b.rule.textDiffs) << "every decoded diff part has a fresh identity";

    auto proposal = CoreReplacementProposal("x");
    const auto same = proposal;
    proposal.value = "y";
    EXPECT_EQ(proposal, same);
    EXPECT_EQ(std::hash<CoreReplacementProposal>()(proposal), std::hash<CoreReplacementProposal>()(same));
}

TEST(EngineMatches, RecommendationIsTheIssueTypeExactly) {
    auto error = json::decode<TextError>(matchJson());
    for (const auto& [issueType, expected] : std::vector<std::pair<std::string, bool>>{
             {"RECOMMENDATION", true}, {"PHRASAL_RECOMMENDATION", true}, {"recommendation", false}, {"grammar", false}}) {
        error.rule.issueType = issueType;
        EXPECT_EQ(error.isRecommendation(), expected) << issueType;
    }
}

TEST(EngineMatches, CheckLevelRawValuesAreExact) {
    EXPECT_EQ(json::decode<CheckLevel>("hidden-picky"), CheckLevel::hiddenPicky);
    EXPECT_EQ(json::encode(CheckLevel::hiddenPicky), "hidden-picky");
    for (const char* wrong : {"Hidden-Picky", "hidden_picky", "hiddenPicky"}) {
        EXPECT_THROW(json::decode<CheckLevel>(wrong), json::DecodingError) << wrong;
    }
}

TEST(EngineMatches, SentenceSpansAndParagraphs) {
    const auto spans = decoder.decode<std::vector<TextOffset>>(R"([{"start":0,"end":5,"length":5}])");
    EXPECT_EQ(spans, (std::vector<TextOffset>{{0, 5, 5}}));
    EXPECT_THROW(decoder.decode<std::vector<TextOffset>>(R"([{"start":0,"end":5}])"), json::DecodingError);
    const auto paragraphs = decoder.decode<std::vector<Paragraph>>(R"([{"text":"Hi","offset":3}])");
    EXPECT_EQ(paragraphs.at(0).offset, 3);
}

TEST(EngineMatches, DebugTextListsFieldsWithIndent) {
    const auto error = json::decode<TextError>(matchJson());
    const std::string text = error.debugText(1);
    EXPECT_NE(text.find("    ID: AnA-8-2\n"), std::string::npos);
    EXPECT_NE(text.find("    range: 8 to 10 -> {8, 2}\n"), std::string::npos);
    EXPECT_NE(text.find("        ID: AnA\n"), std::string::npos) << "the rule one level deeper";
    EXPECT_NE(text.find("        category: Grammar id: GRAMMAR\n"), std::string::npos);
    EXPECT_NE(text.find("            added: true\n"), std::string::npos) << "diff parts deeper still";
    EXPECT_NE(text.find("        value: nil\n"), std::string::npos) << "a fix without value";
}

}  // namespace
}  // namespace MXCore

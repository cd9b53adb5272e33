/*
 * Checks how the engine's match documents become TextError values. The general JSON decoder sets
 * the standard; readMatchDocument and ReusedMatchDecoder must give the same values or return
 * nothing, which leaves the text to that decoder. Most tests take one valid sample match and
 * change a single thing in it. Results are often compared through toJson(), because the equality
 * of matches looks at a few fields only. The last tests cover the smaller types and the text
 * helpers.
 */
#include "MXCore/CheckLevel.hpp"
#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/EngineResults.hpp"
#include "MXCore/MatchDocumentReader.hpp"
#include "MXCore/ReusedMatchDecoder.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace MXCore {
namespace {

namespace json = platform::foundation::json;

// Parsed anew at each call, so a test may change its copy freely. The numbers fit the sample text:
// in "This is an test" the word "an" starts at 8, ends at 10 and has length 2. One diff part lacks
// `added`, the other lacks `removed`, and the second fix has no value.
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

// Puts the match in `errors` and leaves the other three lists empty but present, since the decoder
// fails when a list is missing.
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
    // The range is made of start and length, giving {8, 2}; `end` does not enter it.
    EXPECT_EQ(match.range(), (platform::foundation::TextRange{8, 2}));
    EXPECT_EQ(match.language, (LanguageInfo{"en", "English"}));
    ASSERT_EQ(match.fixes.size(), 2u);
    EXPECT_EQ(match.fixes[0].value, "a");
    EXPECT_FALSE(match.fixes[1].value);
    ASSERT_TRUE(match.rule.textDiffs);
    // A flag missing from the document stays an empty optional, which is not the same as false.
    EXPECT_TRUE(match.rule.textDiffs->at(1).added.value_or(false));
    EXPECT_FALSE(match.rule.textDiffs->at(1).removed);
    EXPECT_EQ(match.rule.category->name, "Grammar");
}

TEST(EngineMatches, StrictDocumentsFailAsAWhole) {
    struct Case {
        const char* name;
        std::function<void(json::Json& doc)> spoil;
    };
    // Each case spoils one thing in an otherwise valid document. A single bad member fails the
    // decoding as a whole; the match is not skipped.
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
    // Only start and length are held to be non-negative; a negative `end` is passed through
    // unchanged.
    auto negativeEnd = document(matchJson());
    negativeEnd["errors"][0]["end"] = -5;
    EXPECT_EQ(decoder.decode<AllErrorsInterface>(json::serialize(negativeEnd)).errors.at(0).end, -5)
        << "end is the engine's and not checked";
}

TEST(EngineMatches, ReusedMatchesDecodeAsTheWholeDocumentDoes) {
    // The phrase holds quotes, brackets and a backslash. A search for the end of the match that
    // did not respect strings and their escapes would stop inside it.
    auto quoted = matchJson();
    quoted["id"] = "Q-0-2";
    quoted["contextPhrase"] = "a \"}\" and a \\ and {[";
    // Has the same id as the first match but another start, so a lookup by id alone would hand
    // back the old position, 8 instead of 30.
    auto moved = matchJson();
    moved["start"] = 30;
    // A shape the engine does not write, which the reader leaves to the decoder.
    auto unusual = matchJson();
    unusual["id"] = "U-4-2";
    unusual["start"] = 4.0;
    unusual["score"] = 1;
    auto first = document(matchJson());
    first["errors"].push_back(quoted);
    first["errors"].push_back(unusual);
    first["pickyErrors"].push_back(matchJson());
    // The same matches again, one moved, one list changed; then blanks between the tokens.
    auto second = document(moved);
    second["errors"].push_back(quoted);
    second["premiumErrors"].push_back(quoted);
    // One instance reads the four texts in turn, so what it kept from one meets the next. The
    // first text comes back third, after the second has moved a match and changed the lists.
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
    // Serialized once and used in several cases below, so its text is exactly the one the decoder
    // has already met.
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
    // A good document goes first. The faults that follow must be noticed even though the match
    // inside them is already known.
    ASSERT_TRUE(reused.decode(R"({"errors":[)" + match + "]," + lists + "}", decoder));
    for (const auto& text : cases) EXPECT_FALSE(reused.decode(text, decoder)) << text;
}

// Replaces the one `from` in `text`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The patterns used with this function are written without blanks, so they rely on the compact
    // form of json::serialize. A pattern that is not found fails the test, as the case would
    // otherwise run on unchanged text.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(EngineMatches, MatchReaderReadsWhatTheDecoderReads) {
    // The variants stay within the shapes readMatchDocument accepts, so an empty result counts as
    // a failure here and not as a hand-over to the decoder.
    const std::pair<const char*, std::function<void(json::Json&)>> variants[] = {
        {"as the engine writes it", [](json::Json&) {}},
        {"escapes and other scripts",
         [](json::Json& m) { m["contextPhrase"] = "tab\t \"quoted\" back\\slash /, \u00e9, \U0001F600, \x7f and \n"; }},
        {"optional members null or absent",
         [](json::Json& m) {
             // A null importanceScore is read here, while a number there makes the reader decline,
             // as the next test shows.
             m["rule"]["category"] = nullptr;
             m["rule"]["textDiffs"] = nullptr;
             m["rule"]["importanceScore"] = nullptr;
             m["fixes"] = json::parse(R"([{}, {"value": null}])");
         }},
        {"every rule member",
         [](json::Json& m) {
             m["rule"]["showInline"] = true;
             m["rule"]["isPremium"] = false;
             m["rule"]["urls"] = json::parse(R"([{"value": "https://example.invalid/a"}])");
             m["rule"]["tags"] = {"picky", ""};
             m["rule"]["textDiffs"][0]["count"] = nullptr;
         }},
        {"numbers at their limits",
         [](json::Json& m) {
             m["end"] = -5;
             // The magnitude of the smallest long long is one more than the largest value, so it
             // cannot be read as a positive number and negated afterwards.
             m["contextForSureMatch"] = std::numeric_limits<long long>::min();
             // With length 2 the sum of start and length would overflow, so reading must not form
             // it.
             m["start"] = std::numeric_limits<long long>::max();
         }},
        {"empty lists",
         [](json::Json& m) {
             m["fixes"] = json::Json::array();
             m["rule"]["textDiffs"] = json::Json::array();
         }},
    };
    for (const auto& [name, change] : variants) {
        auto match = matchJson();
        change(match);
        // The same match in compact form and indented by two, which puts blanks and line breaks
        // between the tokens.
        for (const auto& text : {json::serialize(match), json::serialize(match, 2)}) {
            const auto read = readMatchDocument(text);
            ASSERT_TRUE(read) << name << ": " << text;
            EXPECT_EQ(read->toJson(), decoder.decode<TextError>(text).toJson()) << name;
        }
    }
    // Escapes as the script host writes them: surrogate pairs, other code points, NUL, the slash.
    const auto escaped = replaced(json::serialize(matchJson()), R"("is an test")",
                                  R"("\ud83d\ude00 \u00E9\u0000\/\u20ac")");
    const auto read = readMatchDocument(escaped);
    ASSERT_TRUE(read);
    // The NUL is added as a single character, because a string built from a literal would end
    // there.
    EXPECT_EQ(read->contextPhrase, std::string("\U0001F600 \u00e9") + '\0' + "/\u20ac");
    EXPECT_EQ(read->toJson(), decoder.decode<TextError>(escaped).toJson());
}

TEST(EngineMatches, MatchReaderRefusesWhatTheDecoderRefuses) {
    // These are valid JSON with a wrong shape; the list further down holds text that is no valid
    // JSON or holds a number out of range.
    const std::pair<const char*, std::function<void(json::Json&)>> spoiled[] = {
        {"no start", [](json::Json& m) { m.erase("start"); }},
        {"length as text", [](json::Json& m) { m["length"] = "2"; }},
        {"negative start", [](json::Json& m) { m["start"] = -1; }},
        {"negative length", [](json::Json& m) { m["length"] = -2; }},
        {"null required flag", [](json::Json& m) { m["isPicky"] = nullptr; }},
        {"fix as bare text", [](json::Json& m) { m["fixes"][0] = "a"; }},
        {"fixes as an object", [](json::Json& m) { m["fixes"] = json::Json::object(); }},
        {"rule without issueType", [](json::Json& m) { m["rule"].erase("issueType"); }},
        {"rule link as bare text", [](json::Json& m) { m["rule"]["urls"] = {"https://x"}; }},
        {"category without name", [](json::Json& m) { m["rule"]["category"].erase("name"); }},
        {"tag as a number", [](json::Json& m) { m["rule"]["tags"] = {1}; }},
        {"diff count as text", [](json::Json& m) { m["rule"]["textDiffs"][0]["count"] = "1"; }},
        {"language without name", [](json::Json& m) { m["language"].erase("name"); }},
        {"language as text", [](json::Json& m) { m["language"] = "en"; }},
    };
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& [name, spoil] : spoiled) {
        auto match = matchJson();
        spoil(match);
        cases.emplace_back(name, json::serialize(match));
    }
    const std::string text = json::serialize(matchJson());
    const std::pair<const char*, std::string> malformed[] = {
        {"cut short", text.substr(0, text.size() - 1)},
        {"text after the object", text + " x"},
        {"trailing comma", replaced(text, "}]", "},]")},
        {"lone high surrogate", replaced(text, R"("is an test")", R"("\ud83d x")")},
        {"lone low surrogate", replaced(text, R"("is an test")", R"("\ude00")")},
        {"unknown escape", replaced(text, R"("is an test")", R"("\q")")},
        {"short escape", replaced(text, R"("is an test")", R"("\u00e")")},
        {"byte that is no UTF-8", replaced(text, R"("is an test")", "\"a\xff\"")},
        {"overlong UTF-8", replaced(text, R"("is an test")", "\"\xc0\xaf\"")},
        {"surrogate in UTF-8", replaced(text, R"("is an test")", "\"\xed\xa0\x80\"")},
        {"past U+10FFFF", replaced(text, R"("is an test")", "\"\xf4\x90\x80\x80\"")},
        {"UTF-8 cut short", replaced(text, R"("is an test")", "\"\xe2\x82\"")},
        {"control character", replaced(text, R"("is an test")", "\"a\x01\"")},
        {"leading zero", replaced(text, R"("start":8)", R"("start":08)")},
        {"beyond long long", replaced(text, R"("start":8)", R"("start":9223372036854775808)")},
        {"word misspelt", replaced(text, R"("isPicky":false)", R"("isPicky":fals)")},
        {"member without value", replaced(text, R"("isPicky":false)", R"("isPicky":)")},
    };
    for (const auto& [name, document] : malformed) cases.emplace_back(name, document);
    for (const auto& [name, document] : cases) {
        // Both have to refuse. If only the reader did, the text would belong to the declined cases
        // below, where an empty result does not mean that the document is wrong.
        EXPECT_FALSE(readMatchDocument(document)) << name;
        EXPECT_THROW(decoder.decode<TextError>(document), json::DecodingError) << name;
    }
    // Valid, but no shape the engine writes: left to the decoder, which reads it.
    const std::pair<const char*, std::string> declined[] = {
        {"unknown member", replaced(text, R"("isPicky":false)", R"("isPicky":false,"score":[1,{"a":null}])")},
        {"member twice", replaced(text, R"("isPicky":false)", R"("isPicky":true,"isPicky":false)")},
        {"whole number as a fraction", replaced(text, R"("start":8)", R"("start":8.0)")},
        {"escaped member name", replaced(text, R"("isPicky":false)", R"("is\u0050icky":false)")},
        {"importance score", replaced(text, R"("rule":{)", R"("rule":{"importanceScore":0.5,)")},
    };
    for (const auto& [name, document] : declined) {
        EXPECT_FALSE(readMatchDocument(document)) << name;
        EXPECT_NO_THROW(decoder.decode<TextError>(document)) << name;
    }
}

TEST(EngineMatches, MinimalRuleAndNullFixesHaveNoValues) {
    auto match = matchJson();
    // Holds the three members a rule cannot do without. The null category must come out like an
    // absent one.
    match["rule"] = json::parse(R"({"id": "R", "description": "", "issueType": "style", "category": null})");
    match["fixes"] = json::parse(R"([{"value": null}])");
    const auto error = json::decode<TextError>(match);
    EXPECT_FALSE(error.rule.importanceScore || error.rule.showInline || error.rule.urls || error.rule.category ||
                 error.rule.textDiffs || error.rule.isPremium || error.rule.tags);
    EXPECT_FALSE(error.fixes[0].value);
    // A null value is not written back as null: the member is left out, so the fix encodes as an
    // empty object.
    EXPECT_EQ(error.fixes[0].toJson(), json::Json::object());
    EXPECT_EQ(error.toJson()["rule"].size(), 3u) << "absent optionals are left out";
}

TEST(EngineMatches, DisplayTitleAndMessageFallBack) {
    struct Case {
        std::string shortDescription, categoryName, description, contextPhrase;
        bool hasCategory;
        std::optional<std::string> title, message;
    };
    // The title is the short description, then the category name, then nothing; the message is the
    // description, then the context phrase, then nothing. In the second case both first choices
    // are empty, which gives "Grammar" and "ctx".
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
    // Each decoded proposal gets an identity of its own, and proposals compare by it. Matches
    // compare the values of their fixes instead, or decoding the same text twice would give
    // unequal matches.
    EXPECT_NE(a.fixes[0], b.fixes[0]);
    // None of these three fields takes part in the equality of matches, so code that has to notice
    // such a change must compare them itself, for instance through toJson().
    b.end = 99;
    b.isPicky = true;
    b.rule.id = "Other";
    EXPECT_EQ(a, b);

    auto swapped = json::decode<TextError>(matchJson());
    auto other = swapped;
    // The same two values in another order make a different match, and so does a shorter list.
    swapped.fixes = {CoreReplacementProposal("a"), CoreReplacementProposal("b")};
    other.fixes = {CoreReplacementProposal("b"), CoreReplacementProposal("a")};
    EXPECT_NE(swapped, other);
    other.fixes.pop_back();
    EXPECT_NE(swapped, other);

    const auto diffs = *a.rule.textDiffs;
    EXPECT_NE(diffs, *b.rule.textDiffs) << "every decoded diff part has a fresh identity";

    auto proposal = CoreReplacementProposal("x");
    // A copy keeps the identity of its source. Changing the value afterwards alters neither
    // equality nor hash, so a proposal stays findable in a hashed container.
    const auto same = proposal;
    proposal.value = "y";
    EXPECT_EQ(proposal, same);
    EXPECT_EQ(std::hash<CoreReplacementProposal>()(proposal), std::hash<CoreReplacementProposal>()(same));
}

TEST(EngineMatches, RecommendationIsTheIssueTypeExactly) {
    auto error = json::decode<TextError>(matchJson());
    // The issue type is compared as a whole and with its letter case, so the lower-case spelling
    // is not a recommendation.
    for (const auto& [issueType, expected] : std::vector<std::pair<std::string, bool>>{
             {"RECOMMENDATION", true}, {"PHRASAL_RECOMMENDATION", true}, {"recommendation", false}, {"grammar", false}}) {
        error.rule.issueType = issueType;
        EXPECT_EQ(error.isRecommendation(), expected) << issueType;
    }
}

TEST(EngineMatches, CheckLevelRawValuesAreExact) {
    EXPECT_EQ(json::decode<CheckLevel>("hidden-picky"), CheckLevel::hiddenPicky);
    EXPECT_EQ(json::encode(CheckLevel::hiddenPicky), "hidden-picky");
    // Neither other spellings nor the name of the enumerator are accepted; a wrong level is an
    // error and does not fall back to a default.
    for (const char* wrong : {"Hidden-Picky", "hidden_picky", "hiddenPicky"}) {
        EXPECT_THROW(json::decode<CheckLevel>(wrong), json::DecodingError) << wrong;
    }
}

TEST(EngineMatches, SentenceSpansAndParagraphs) {
    const auto spans = decoder.decode<std::vector<TextOffset>>(R"([{"start":0,"end":5,"length":5}])");
    EXPECT_EQ(spans, (std::vector<TextOffset>{{0, 5, 5}}));
    // The length is required although start and end would yield it.
    EXPECT_THROW(decoder.decode<std::vector<TextOffset>>(R"([{"start":0,"end":5}])"), json::DecodingError);
    const auto paragraphs = decoder.decode<std::vector<Paragraph>>(R"([{"text":"Hi","offset":3}])");
    EXPECT_EQ(paragraphs.at(0).offset, 3);
}

TEST(EngineMatches, DebugTextListsFieldsWithIndent) {
    const auto error = json::decode<TextError>(matchJson());
    const std::string text = error.debugText(1);
    // One indent level is four blanks. With level 1 the match stands at four, its rule and fixes
    // at eight and the diff parts of the rule at twelve.
    EXPECT_NE(text.find("    ID: AnA-8-2\n"), std::string::npos);
    // Shows start and end as the engine gave them, then the range as location and length, so a
    // mismatch between the two can be seen in the text.
    EXPECT_NE(text.find("    range: 8 to 10 -> {8, 2}\n"), std::string::npos);
    EXPECT_NE(text.find("        ID: AnA\n"), std::string::npos) << "the rule one level deeper";
    EXPECT_NE(text.find("        category: Grammar id: GRAMMAR\n"), std::string::npos);
    EXPECT_NE(text.find("            added: true\n"), std::string::npos) << "diff parts deeper still";
    EXPECT_NE(text.find("        value: nil\n"), std::string::npos) << "a fix without value";
}

}  // namespace
}  // namespace MXCore

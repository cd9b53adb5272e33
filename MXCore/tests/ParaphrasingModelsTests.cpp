/*
 * Checks how the paraphrasing modes, languages and answer objects are read from and written to
 * JSON, and which modes an account may use in a language. Decoding is strict: a raw value in
 * another spelling or case, a missing status code, a fractional score or a malformed uuid throws
 * DecodingError. The tests need no engine or loop; they work on literals and compare whole values.
 */
#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/MultiSentenceParaphrasingMode.hpp"
#include "MXCore/ParaphrasingLanguage.hpp"
#include "MXCore/ParaphrasingResults.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

namespace json = platform::foundation::json;
using Mode = MultiSentenceParaphrasingMode;
using Language = ParaphrasingLanguage;

TEST(ParaphrasingModels, ModesAndLanguagesDecodeByExactRawValue) {
    EXPECT_EQ(json::decode<Mode>("PPHR_SIMPLIFY"), Mode::simple);
    EXPECT_EQ(json::decode<Mode>("undefined"), Mode::undefined);
    // Raw values are case-sensitive, and the name of the enum case ("simple") is not accepted in
    // place of its raw value.
    for (const char* wrong : {"pphr_simplify", "simple", "UNDEFINED"}) {
        EXPECT_THROW(json::decode<Mode>(wrong), json::DecodingError) << wrong;
    }
    EXPECT_EQ(json::decode<Language>(""), Language::none);
    // The raw value is spelled with a "c", and the usual spelling is rejected below, so correcting
    // it in the enum would break decoding.
    EXPECT_EQ(json::decode<Language>("Africaans"), Language::af);
    EXPECT_THROW(json::decode<Language>("Afrikaans"), json::DecodingError);
    EXPECT_EQ(caseName(Language::jp), "jp");
    // Adding or removing a language or a mode means changing these counts too.
    EXPECT_EQ(allParaphrasingLanguages().size(), 27u);
    EXPECT_EQ(allParaphrasingModes().size(), 11u);
}

TEST(ParaphrasingModels, SupportedModesByAccountAndLanguage) {
    struct Case {
        Language language;
        bool premium;
        std::vector<Mode> modes;
    };
    const Case cases[] = {
        {Language::ca, true, {}},
        {Language::ca, false, {}},
        {Language::none, true, {}},
        {Language::jp, true, {Mode::standard}},
        {Language::jp, false, {Mode::standard}},
        {Language::en, false, {Mode::standard, Mode::fluency}},
        {Language::en, true, {allParaphrasingModes().begin(), allParaphrasingModes().end()}},
        {Language::de, true,
         {Mode::expand, Mode::standard, Mode::formal, Mode::academic, Mode::simple, Mode::creative, Mode::shorten,
          Mode::custom}},
        {Language::de, false, {Mode::standard}},
    };
    for (const auto& c : cases) {
        // Compares vectors, so the order of the modes matters as well as which ones are there.
        EXPECT_EQ(supportedModes(c.language, c.premium), c.modes) << caseName(c.language) << " " << c.premium;
    }
}

TEST(ParaphrasingModels, AnswerDocuments) {
    const JSONDecoder decoder;
    const auto empty = decoder.decode<MultiSentenceParaphraserResponse>(R"({"suggestions": [], "statusCode": 500})");
    EXPECT_FALSE(empty.errorMessage);
    EXPECT_THROW(decoder.decode<MultiSentenceParaphraserResponse>(R"({"suggestions": []})"), json::DecodingError);

    const char* object = R"({"text": "Hi.", "score": {"a": 3}, "label": "l", "origin": "o",
                            "uuid": "e621e1f8-c36c-495a-93fc-0c247a3e6e5f"})";
    const auto proposal = decoder.decode<ParaphrasingProposalObject>(object);
    // The uuid is read in lower case but written in upper case.
    EXPECT_EQ(proposal.uuid.uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(decoder.decode<ParaphrasingProposalObject>(json::serialize(proposal.toJson())), proposal);
    auto broken = json::parse(object);
    broken["score"]["a"] = 1.5;
    EXPECT_THROW(json::decode<ParaphrasingProposalObject>(broken), json::DecodingError);
    // Parsed afresh, so that the bad uuid is the only thing wrong in this document.
    broken = json::parse(object);
    broken["uuid"] = "not-a-uuid";
    EXPECT_THROW(json::decode<ParaphrasingProposalObject>(broken), json::DecodingError);

    const auto result = decoder.decode<ParaphrasingProposalResult>(R"({"rephrases": []})");
    // A missing sentence is left out of the output and not written as null.
    EXPECT_FALSE(result.toJson().contains("previousSentence"));
}

}  // namespace
}  // namespace MXCore

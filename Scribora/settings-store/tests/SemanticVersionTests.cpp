/*
 * Pins down how version text becomes three numbers, and how those compare, print and decode from
 * JSON. Parsing splits at dots, drops pieces that aren't whole numbers and fills the fields from
 * the left, with zero for any field left over. Text with no readable piece throws a ParseError,
 * and JSON decoding passes that same error on.
 */
#include "Scribora/settings-store/SemanticVersion.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

namespace json = platform::foundation::json;

TEST(SemanticVersionTests, ParsesReadablePiecesAndSkipsTheRest) {
    struct Case {
        const char* text;
        SemanticVersion expected;
    };
    // In v1.2.3 the piece v1 is skipped, so 2 and 3 move up and give 2.3.0; 1.2.3-beta loses its
    // last piece and gives 1.2.0. A fourth number is ignored.
    const Case cases[] = {
        {"1", {1, 0, 0}},         {"1.2", {1, 2, 0}},       {"1.2.3.4", {1, 2, 3}}, {"1..2", {1, 2, 0}},
        {"+2.0", {2, 0, 0}},      {"-1.0.0", {-1, 0, 0}},   {"v1.2.3", {2, 3, 0}},  {"1.2.beta.4", {1, 2, 4}},
        {" 1.2.3", {2, 3, 0}},    {"1.2.3-beta", {1, 2, 0}}, {".7.", {7, 0, 0}},    {"1.+-2.3", {1, 3, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SemanticVersion::parse(c.text), c.expected) << c.text;
    }
}

TEST(SemanticVersionTests, TextWithoutAnyNumberThrowsWithTheInputInItsDescription) {
    // The row of nines is too large for a field and counts as unreadable rather than being cut
    // down; 1e3 is not read as a whole number either.
    for (const char* text : {"", ".", "abc", "UNKNOWN", "99999999999999999999", "+", "1e3"}) {
        try {
            SemanticVersion::parse(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const SemanticVersion::ParseError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Can't parse version string: ") + text);
            EXPECT_EQ(error.kind(), json::DecodingError::Kind::dataCorrupted);
            EXPECT_TRUE(error.codingPath().empty());
        }
    }
}

TEST(SemanticVersionTests, OrdersNumericallyFieldByField) {
    const auto v = [](const char* text) { return SemanticVersion::parse(text); };
    // Compared as text, 1.10.0 would sort before 1.9.9; compared as numbers, 10 beats 9.
    EXPECT_GT(v("1.10.0"), v("1.9.9"));
    EXPECT_EQ(v("2.0.0"), v("2.0"));
    EXPECT_LT(v("-1.5"), v("0.0.1"));
    EXPECT_LT(v("1.2.3"), v("1.2.4"));
    EXPECT_LE(v("1.2.3"), v("1.2.3"));
    EXPECT_GE(v("3"), v("2.99.99"));
    EXPECT_FALSE(v("1.2.3") < v("1.2.3"));
}

TEST(SemanticVersionTests, PrintsAllThreeFields) {
    EXPECT_EQ(SemanticVersion::parse("2").description(), "2.0.0");
    EXPECT_EQ(SemanticVersion(-1, 0, 7).description(), "-1.0.7");
}

TEST(SemanticVersionTests, DecodesFromAJsonStringOnly) {
    EXPECT_EQ(json::decode<SemanticVersion>(json::parse(R"("3.1")")), SemanticVersion(3, 1, 0));
    try {
        json::decode<SemanticVersion>(json::parse("3.1"));
        ADD_FAILURE() << "a number decoded";
    } catch (const SemanticVersion::ParseError&) {
        ADD_FAILURE() << "a number reached the version parser";
    } catch (const json::DecodingError& error) {
        EXPECT_EQ(error.kind(), json::DecodingError::Kind::typeMismatch);
    }
    EXPECT_THROW(json::decode<SemanticVersion>(json::parse(R"("beta")")), SemanticVersion::ParseError);
}

}  // namespace
}  // namespace Scribora

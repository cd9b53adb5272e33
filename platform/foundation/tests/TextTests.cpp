/*
 * Checks the text helpers through tables of input and expected output: conversion between UTF-8
 * and UTF-16, counting and cutting by grapheme, case mapping, trimming, and search. Some helpers
 * are also called with UTF-8 text, to cover that overload. Ill-formed input is expected to yield
 * U+FFFD rather than an error.
 */
#include "platform/foundation/Text.hpp"

#include <gtest/gtest.h>

#include <unicode/uloc.h>

namespace platform::foundation {
namespace {

TEST(TextConversion, Utf8ToUtf16ReplacesIllFormedInput) {
    struct Case {
        std::string_view utf8;
        std::u16string_view utf16;
    };
    // The number of U+FFFD depends on how far a sequence was valid. E2 82 is a correct beginning,
    // so it gives one; C0 can start nothing and ED may not be followed by A0, so there each byte
    // gives its own. The literal "a\xFF" "b" is split because b is a hex digit and would be read
    // as part of the escape.
    const Case cases[] = {
        {"", u""},
        {"h\xC3\xA9llo", u"h\u00E9llo"},
        {"\xF0\x9F\x91\x8D", u"\U0001F44D"},                 // one code point, two UTF-16 units
        {"a\xFF" "b", u"a\uFFFD" "b"},                        // byte that never occurs in UTF-8
        {"a\xE2\x82", u"a\uFFFD"},                            // sequence cut short at the end
        {"\xC0\x80", u"\uFFFD\uFFFD"},                        // overlong encoding of NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},              // encoded surrogate
        {std::string_view("a\0b", 3), std::u16string_view(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << "input: " << std::string(c.utf8);
    }
}

TEST(TextConversion, Utf16ToUtf8ReplacesUnpairedSurrogates) {
    EXPECT_EQ(toUtf8(u"h\u00E9 \U0001F600"), "h\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD83D)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(toUtf8(u"x" + std::u16string(1, char16_t(0xDE00))), "x\xEF\xBF\xBD");
    const std::u16string mixed = u"caf\u00E9 \U0001F468\u200D\U0001F469 \u65E5\u672C";
    EXPECT_EQ(toUtf16(toUtf8(mixed)), mixed);
}

TEST(TextGraphemes, CountsUserPerceivedCharacters) {
    struct Case {
        std::u16string_view text;
        std::size_t count;
    };
    // The family is four people and three joiners, 11 units in all, yet counts as 1. Regional
    // indicators pair up from the left, so four of them make two flags.
    const Case cases[] = {
        {u"", 0},
        {u"abc", 3},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 1},  // family: seven code points
        {u"e\u0301", 1},                                                     // combining accent
        {u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 2},                    // two flags
        {u"\r\n", 1},
        {u"\U0001F44D\U0001F3FD!", 2},                                       // skin-tone modifier
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.count) << toUtf8(c.text);
    }
    // The UTF-8 overload counts graphemes too, not bytes: the text has 7 bytes and 4 characters.
    EXPECT_EQ(graphemeCount(std::string_view("\xF0\x9F\x91\x8D ok")), 4u);
}

TEST(TextGraphemes, PrefixesCutBetweenCharactersNeverInsideOne) {
    const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // One character here is 8 units, three pairs and two joiners; cutting at any smaller count
    // would break the family apart.
    EXPECT_EQ(graphemePrefix(family + u"ab", 1), family);
    EXPECT_EQ(graphemePrefix(u"e\u0301x", 1), u"e\u0301");
    EXPECT_EQ(graphemePrefix(u"abc", 2), u"ab");
    // A count past the end returns the whole text.
    EXPECT_EQ(graphemePrefix(u"abc", 10), u"abc");
    EXPECT_EQ(graphemePrefix(u"abc", 0), u"");
    EXPECT_EQ(graphemePrefix(u"", 3), u"");
}

TEST(TextCase, MapsFullyAndIgnoresTheProcessLocale) {
    // ICU's default locale is shared by the process, so it is copied into a string now and put
    // back at the end for the tests that follow.
    const std::string previous = uloc_getDefault();
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("tr_TR", &status);  // Turkish maps I to dotless i
    ASSERT_TRUE(U_SUCCESS(status));

    // With Turkish rules this would give a dotless i, and the line below a dotted capital I.
    EXPECT_EQ(lowercased(u"TITLE"), u"title");
    EXPECT_EQ(uppercased(u"title"), u"TITLE");
    EXPECT_EQ(uppercased(u"stra\u00DFe"), u"STRASSE");  // grows: ß becomes two letters
    EXPECT_EQ(lowercased(std::string_view("\xC3\x89T\xC3\x89")), "\xC3\xA9t\xC3\xA9");
    // The letter is a surrogate pair, which must pass through whole.
    EXPECT_EQ(lowercased(u"\U0001D400"), u"\U0001D400");  // outside the BMP, no case

    uloc_setDefault(previous.c_str(), &status);
}

TEST(TextTrimming, RemovesWhitespaceAndNewlinesAtBothEnds) {
    struct Case {
        std::u16string_view text;
        std::u16string_view trimmed;
    };
    // Whitespace inside the text stays, as in "two  words", and a text of nothing but whitespace
    // trims to an empty one.
    const Case cases[] = {
        {u"", u""},
        {u" \t\n\r ", u""},
        {u"  two  words \n", u"two  words"},
        {u"\u00A0\u2028\u3000text\u0085\u2029", u"text"},  // no-break, line, ideographic, NEL
        {u"\u200Bzero width\u200B", u"\u200Bzero width\u200B"},  // a format character, not a space
        {u" \U0001F600 ", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmingWhitespaceAndNewlines(c.text), c.trimmed) << toUtf8(c.text);
    }
    EXPECT_EQ(trimmingWhitespaceAndNewlines(std::string_view("\n hi \t")), "hi");
}

}  // namespace
}  // namespace platform::foundation

namespace platform::foundation {
namespace {

TEST(TextSearch, FindsTheFirstOccurrenceIgnoringCaseAndDiacritics) {
    const struct {
        std::u16string_view text;
        std::u16string_view target;
        std::optional<TextRange> found;
    } cases[] = {
        {u"Contents page R\u00c9SUM\u00c9 and more", u"Resume", TextRange{14, 6}},
        {u"Contents page resume", u"PAGE ", TextRange{9, 5}},
        {u"\U0001F44D cafe\u0301 caf\u00e9", u"CAF\u00c9", TextRange{3, 5}},  // decomposed é: two units
        {u"nothing here", u"missing", std::nullopt},
        {u"some text", u"", std::nullopt},
        {u"", u"text", std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(rangeIgnoringCaseAndDiacritics(row.text, row.target), row.found) << toUtf8(row.target);
    }
}

}  // namespace
}  // namespace platform::foundation

/*
 * Runs small patterns over fixed UTF-16 texts and compares the ranges, replacements or errors that
 * come back. Positions are TextRange values, a location and a length in UTF-16 units, so several
 * texts hold an emoji or an accent to tell units from code points and bytes. The Regex constructor
 * compiles the pattern and throws RegexError for a bad one; the const object can then serve
 * several searches and replacements.
 */
#include "platform/foundation/Regex.hpp"
#include "platform/foundation/Text.hpp"

#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

TEST(Regex, OffsetsAreUtf16Units) {
    const Regex regex(u"world");
    const auto plain = regex.firstMatch(u"hello world");
    const auto afterEmoji = regex.firstMatch(u"\U0001F600hello world");
    ASSERT_TRUE(plain && afterEmoji);
    EXPECT_EQ(plain->range(), (TextRange{6, 5}));
    EXPECT_EQ(afterEmoji->range(), (TextRange{8, 5}));  // the emoji is two units
}

TEST(Regex, DotMatchesOneCodePointNotOneUnit) {
    // The text is x, a, a two-unit emoji and b, so the match starts at 1 and is 4 units long. A
    // dot that took one unit would stop inside the emoji and find no b.
    const auto match = Regex(u"a.b").firstMatch(u"xa\U0001F600b");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range(), (TextRange{1, 4}));
}

TEST(Regex, ReportsCaptureGroupsAndUnmatchedGroupsAsNotFound) {
    const Regex regex(u"(\\w+)@(?<host>\\w+)(\\.com)?");
    EXPECT_EQ(regex.numberOfCaptureGroups(), 3u);
    // A named group is numbered along with the unnamed ones, by its opening parenthesis, so "host"
    // is 2. An unknown name gives nullopt, not an error.
    EXPECT_EQ(regex.groupNumber("host"), 2u);
    EXPECT_EQ(regex.groupNumber("missing"), std::nullopt);

    const auto match = regex.firstMatch(u"\u00E9 mail bob@example now");
    ASSERT_TRUE(match);
    ASSERT_EQ(match->numberOfRanges(), 4u);
    // é is one unit here, though two bytes in UTF-8, so bob starts at 7. The length is 3 + 1 + 7 =
    // 11.
    EXPECT_EQ(match->range(0), (TextRange{7, 11}));
    EXPECT_EQ(match->range(1), (TextRange{7, 3}));
    EXPECT_EQ(match->range(2), (TextRange{11, 7}));
    // Group 3 is optional and took no part in the match; index 9 is past the last group. Both give
    // a not-found range instead of throwing.
    EXPECT_EQ(match->range(3), (TextRange{kNotFound, 0}));
    EXPECT_TRUE(match->range(9).isNotFound());
}

TEST(Regex, FindsAllMatchesAndSearchesInsideARange) {
    const Regex regex(u"\\d+");
    const std::u16string text = u"1 \U0001F600 22 333";
    const auto all = regex.allMatches(text);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].range(), (TextRange{0, 1}));
    EXPECT_EQ(all[1].range(), (TextRange{5, 2}));
    EXPECT_EQ(all[2].range(), (TextRange{8, 3}));

    // Inside a range, offsets stay relative to the whole text.
    const auto inRange = regex.allMatches(text, TextRange{3, 6});
    // The range covers units 3 to 8, so it begins on the second unit of the emoji and ends after
    // the first digit of 333.
    ASSERT_EQ(inRange.size(), 2u);
    EXPECT_EQ(inRange[0].range(), (TextRange{5, 2}));
    EXPECT_EQ(inRange[1].range(), (TextRange{8, 1}));  // cut by the range end
    EXPECT_FALSE(regex.firstMatch(text, TextRange{kNotFound, 0}));
    EXPECT_EQ(regex.allMatches(text, TextRange{6, 1000}).size(), 2u);  // clamped to the text

    EXPECT_TRUE(regex.allMatches(u"none here").empty());
    // x* matches the empty string at 0, at 1 and at the end, 2. The search must step forward after
    // an empty match or it would never finish.
    EXPECT_EQ(Regex(u"x*").allMatches(u"ab").size(), 3u);  // empty matches advance
}

TEST(Regex, OptionsChangeMatching) {
    EXPECT_TRUE(Regex(u"HELLO", RegexOption::caseInsensitive).firstMatch(u"say hello"));
    EXPECT_FALSE(Regex(u"HELLO").firstMatch(u"say hello"));
    EXPECT_FALSE(Regex(u"^b").firstMatch(u"a\nb"));
    EXPECT_TRUE(Regex(u"^b", RegexOption::anchorsMatchLines).firstMatch(u"a\nb"));
    // Both options are needed: one lets the dot take the newline, the other lets a.b match
    // capitals.
    EXPECT_TRUE(Regex(u"a.b", RegexOption::dotMatchesLineSeparators | RegexOption::caseInsensitive)
                    .firstMatch(u"A\nB"));
    EXPECT_EQ(Regex(u"a.b", RegexOption::ignoreMetacharacters).allMatches(u"axb a.b").size(), 1u);
}

TEST(Regex, ReplacesWithTemplate) {
    const Regex regex(u"(\\w+)@(\\w+)");
    EXPECT_EQ(regex.replaceAll(u"\U0001F600 ann@home, bo@work", u"$2 for $1"),
              u"\U0001F600 home for ann, work for bo");
    // The backslash makes the dollar sign literal, so no group is inserted.
    EXPECT_EQ(regex.replaceAll(u"a@b", u"\\$1 costs"), u"$1 costs");
    EXPECT_EQ(Regex(u"(?<user>\\w+)@").replaceAll(u"ann@x", u"[${user}]"), u"[ann]x");
    EXPECT_EQ(regex.replaceAll(u"no match", u"$1"), u"no match");
    // The pattern has two groups, so $7 names none. That throws rather than inserting an empty
    // string.
    EXPECT_THROW(regex.replaceAll(u"a@b", u"$7"), RegexError);
}

TEST(Regex, CompileErrorsAreReportedWithTheirOffset) {
    struct Case {
        std::u16string_view pattern;
        std::int64_t offset;
    };
    // Offsets point to where compiling stopped, not to where the faulty part began: 4 is the end
    // of "ab(c", and 5 in "x[z-a]" is just after the a.
    const Case cases[] = {
        {u"ab(c", 4},
        {u"a{2,1}", 6},
        {u"x[z-a]", 5},
    };
    for (const auto& c : cases) {
        try {
            Regex regex(c.pattern);
            ADD_FAILURE() << "compiled: " << toUtf8(c.pattern);
        } catch (const RegexError& error) {
            EXPECT_EQ(error.offset(), c.offset) << toUtf8(c.pattern) << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find("U_REGEX"), std::string::npos);
        }
    }
}

TEST(Regex, EscapedPatternMatchesTheLiteral) {
    const std::u16string literal = u"a.b*c (1+1) [x] $5 \\ ^{}|?";
    const Regex regex(Regex::escapedPattern(literal));
    // The seven units in front are text that an unescaped a.b*c would match, so a result at 7
    // shows that the metacharacters were taken literally.
    const std::u16string text = u"axbbbc " + literal;
    const auto match = regex.firstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->range(), (TextRange{7, static_cast<std::int64_t>(literal.size())}));
}

}  // namespace
}  // namespace platform::foundation

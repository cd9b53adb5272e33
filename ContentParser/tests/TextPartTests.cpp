/*
 * Checks how a TextPart keeps an element's text, the parsed text derived from it and their two
 * ranges in step. Replacements change the parsed side and add to an edit log, which range lookups
 * use to translate positions between the two sides. The separator that ends a part depends on its
 * type and counts towards the parsed length but not the element length. Most parts come from one
 * fixture helper and so share a single simulated element.
 */
#include "ContentParser/TextPart.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

#include <limits>
#include <unordered_set>

namespace ContentParser {
namespace {

using namespace AccessibilityExtensions::test;
using platform::foundation::kNotFound;

// With these values an inline part gains nothing, a block part one newline and a placeholder
// U+2063, so a separator adds zero or one to the parsed length.
const TextPartSeparators kPartSeparators{u"", u"\n", invisibleSeparator, invisibleSeparator};

class TextPartTest : public SimulatedDesktopTest {
protected:
    AXUIElement text = ax(add(window, u"AXStaticText", {{"AXValue", u"abcdef"}}));

    // The element's own value stays "abcdef" whatever text is passed in, so a test that sees its
    // own string knows the given text was used.
    TextPart part(std::u16string elementText, std::int64_t elementLocation, std::int64_t parsedLocation,
                  TextPartType type = TextPartType::inline_) {
        return TextPart(text, std::move(elementText), std::nullopt, elementLocation, parsedLocation, "AXStaticText",
                        type, kPartSeparators);
    }
};

TEST_F(TextPartTest, RangesMapBothWaysThroughTheEditLogWithoutLeavingThePart) {
    const TextPart plain = part(u"hello", 10, 20, TextPartType::block);  // parsed "hello\n": (20, 6)
    TextPart edited = part(u"abcdef", 0, 0);
    edited.replaceParsedText(NSRange{2, 2}, u"X");  // "abXef"
    TextPart inserted = part(u"abcdef", 0, 0);
    inserted.replaceParsedText(NSRange{2, 0}, u"++");  // "ab++cdef"

    enum Direction { toElement, toParsed };
    struct Case {
        const char* name;
        // A reference, so the parts have to outlive the table.
        const TextPart& part;
        Direction direction;
        NSRange input;
        NSRange expected;
    };
    // The rows near these limits need the mapping to clamp before it adds: max - 1 plus 10 does
    // not fit in a signed 64-bit integer.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // Parsed {22, 2} lies 2 into a part that starts at 20, hence element location 10 + 2 = 12. A
    // range that starts before the part moves to its start and keeps its length, so {8, 1} gives
    // {20, 1}. One that starts past the end becomes empty at the end of the text: {90, 4} gives
    // {15, 0}. A range inside a replacement takes in all the text it replaced: "X" at {2, 1}
    // stands for "cd" at {2, 2}.
    const Case cases[] = {
        {"plain parsed to element", plain, toElement, {22, 2}, {12, 2}},
        {"plain element to parsed", plain, toParsed, {12, 2}, {22, 2}},
        {"starts before the part", plain, toParsed, {8, 1}, {20, 1}},
        {"longer than the part", plain, toElement, {20, 100}, {10, 5}},
        {"runs past the end", plain, toElement, {22, 100}, {12, 3}},
        {"starts past the end", plain, toElement, {90, 4}, {15, 0}},
        {"element range past the end", plain, toParsed, {14, 10}, {24, 1}},
        {"after a shortening edit", edited, toParsed, {4, 2}, {3, 2}},
        {"over a shortening edit", edited, toParsed, {1, 2}, {1, 2}},
        {"inside the replacement", edited, toElement, {2, 1}, {2, 2}},
        {"after the replacement", edited, toElement, {3, 2}, {4, 2}},
        {"insertion at the start moves the range", inserted, toParsed, {2, 2}, {4, 2}},
        {"insertion inside widens the range", inserted, toParsed, {1, 3}, {1, 5}},
        {"not found", plain, toElement, {kNotFound, 5}, {kNotFound, 0}},
        {"near the largest integer", plain, toParsed, {max - 1, 10}, {25, 0}},
        {"near the smallest integer", plain, toElement, {min, 3}, {10, 3}},
    };
    for (const Case& c : cases) {
        const NSRange result = c.direction == toElement ? c.part.elementRangeForParsedRange(c.input)
                                                        : c.part.parsedRangeForElementRange(c.input);
        EXPECT_EQ(result, c.expected) << c.name << ": got {" << result.location << ", " << result.length << "}";
    }
}

TEST_F(TextPartTest, PartsEndWithTheirSeparatorAfterControlCharacterReplacements) {
    // Each control character is exchanged for exactly one character, so offsets do not shift and
    // no edit is logged. Six characters stay six, and the newline separator makes the parsed
    // length 7.
    const TextPart controls = part(u"a\u000Bb\u001Ec\u001F", 0, 0, TextPartType::block);
    EXPECT_EQ(controls.parsedText, u"a\nb-c\u00AD\n");
    EXPECT_EQ(controls.parsedRange, (NSRange{0, 7}));
    EXPECT_EQ(controls.elementRange, (NSRange{0, 6}));
    EXPECT_TRUE(controls.editLog.empty());

    const TextPart empty = part(u"", 5, 9, TextPartType::block);
    EXPECT_EQ(empty.parsedText, u"\n");
    EXPECT_EQ(empty.elementRange, (NSRange{5, 0}));

    // Missing text and role come from the element in one request.
    simulated.resetRequestCount();
    const TextPart read(text, std::nullopt, std::nullopt, 0, 0, std::nullopt, TextPartType::placeholder, kPartSeparators);
    EXPECT_EQ(simulated.requestCount(), 1u);
    EXPECT_EQ(read.elementText, u"abcdef");
    EXPECT_EQ(read.elementRole, "AXStaticText");
    EXPECT_EQ(read.parsedText, u"abcdef\u2063");
}

TEST_F(TextPartTest, SetTypeSwapsTheSeparatorOnlyWhenTheTypeChanges) {
    TextPart changed = part(u"word", 0, 0);
    changed.setType(TextPartType::inline_, kPartSeparators);
    EXPECT_EQ(changed.parsedText, u"word");
    changed.setType(TextPartType::block, kPartSeparators);
    EXPECT_EQ(changed.parsedText, u"word\n");
    EXPECT_EQ(changed.parsedRange.length, 5);
    // The old separator has to come off before the new one goes on, otherwise the newline would
    // remain inside the text.
    changed.setType(TextPartType::placeholder, kPartSeparators);
    EXPECT_EQ(changed.parsedText, u"word\u2063");
    EXPECT_EQ(changed.separator, invisibleSeparator);
}

TEST_F(TextPartTest, ReplacementsRecordOneEditEachAndCutRangesAtTheEnd) {
    TextPart dashes = part(u"a-b-c", 0, 0, TextPartType::block);
    // The search has to continue after the inserted text, since "--" itself contains the dash
    // being sought.
    dashes.replaceParsedText(std::u16string_view(u"-"), u"--");
    EXPECT_EQ(dashes.parsedText, u"a--b--c\n");
    ASSERT_EQ(dashes.editLog.size(), 2u);
    // Edit locations count in the parsed text as earlier edits left it. The second dash was at 3
    // in "a-b-c" and the first replacement moved it to 4; the edit then holds the new length 2 and
    // the change of +1.
    EXPECT_EQ(dashes.editLog[1], (TextPart::Edit{{4, 1}, 2, 1}));
    EXPECT_EQ(dashes.parsedRange.length, 8);
    EXPECT_EQ(dashes.elementRangeForParsedRange({5, 2}), (NSRange{3, 2}));  // half of "--" widens to the "-" it replaced

    TextPart body = part(u"draft", 0, 0, TextPartType::block);
    // Without a range the whole text up to the separator is replaced, so the block still ends in
    // its newline.
    body.replaceParsedText(u"final text");
    EXPECT_EQ(body.parsedText, u"final text\n");

    TextPart cut = part(u"abc", 0, 0);
    // Only two characters remain from location 1, so {1, 10} is cut to {1, 2} and "bc" becomes
    // "Z".
    cut.replaceParsedText(NSRange{1, 10}, u"Z");
    EXPECT_EQ(cut.parsedText, u"aZ");
    EXPECT_EQ(logLines("<private> > range <private> is out of bounds <private>"), 1u);
    cut.replaceParsedText(NSRange{9, 1}, u"Z");  // starts past the end: nothing to replace
    EXPECT_EQ(cut.parsedText, u"aZ");
    EXPECT_EQ(cut.editLog.size(), 1u);
}

TEST_F(TextPartTest, EqualityIgnoresTheElementAndTheEditLog) {
    const AXUIElement other = ax(add(window, u"AXGroup"));
    TextPart a = part(u"same", 0, 0);
    TextPart b(other, u"same", std::nullopt, 0, 0, "AXGroup", TextPartType::inline_, kPartSeparators, false, false, false);
    EXPECT_EQ(a, b);
    // Equal parts must also hash alike, or the set could hold both.
    EXPECT_EQ(std::unordered_set<TextPart>({a, b}).size(), 1u);
    // This flag does take part in equality, unlike the element and its role, which already
    // differed above.
    b.useRelativeTextSelectionRange = true;
    EXPECT_NE(a, b);
    // Moves both ranges by the same amount, so the mapping between them is unchanged.
    a.offset(3);
    EXPECT_EQ(a.elementRange, (NSRange{3, 4}));
    EXPECT_EQ(a.parsedRange, (NSRange{3, 4}));

    EXPECT_EQ(textPartType("block"), TextPartType::block);
    EXPECT_FALSE(textPartType("Block"));
    // The parsed length is 4 against 3 for the element because the block's newline is counted.
    EXPECT_EQ(part(u"abc", 1, 2, TextPartType::block).description(), "AXStaticText block, Text: {<private>}, Range e:{1, 3} p:{2, 4}");
}

}  // namespace
}  // namespace ContentParser

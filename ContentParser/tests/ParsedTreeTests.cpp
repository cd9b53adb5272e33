/*
 * Checks how a ParsedTree numbers, joins, compares and prints text parts, with no parser involved:
 * the parts are built by hand from a length and a parsed location. Main parts keep the location
 * they were given, while auxiliary parts are renumbered to continue where the main text ends. The
 * cases cover the edges of that rule: no main text, a last page without any, a location that was
 * not found and offsets near the largest one.
 */
#include "ContentParser/ParsedTree.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

namespace ContentParser {
namespace {

using namespace AccessibilityExtensions::test;
using platform::foundation::kNotFound;

const TextPartSeparators kTreeSeparators{u"", u"\n", invisibleSeparator, invisibleSeparator};

class ParsedTreeTest : public SimulatedDesktopTest {
protected:
    // Parts built by the helper all point at this one element, so they differ only in length and
    // location.
    AXUIElement text = ax(add(window, u"AXStaticText"));

    // A part of `length` letters at the given parsed location (inline: no separator).
    TextPart part(std::int64_t length, std::int64_t parsedLocation = 0) {
        return TextPart(text, std::u16string(static_cast<std::size_t>(length), u'x'), std::nullopt, 0, parsedLocation,
                        "AXStaticText", TextPartType::inline_, kTreeSeparators);
    }
};

TEST_F(ParsedTreeTest, AuxiliariesAreNumberedAfterTheMainText) {
    // Main text covers 0 up to 10 (6 + 4), so the auxiliary parts start at 10, 13 and 15:
    // numbering runs on across group borders. The ignored part's 7 letters are not among the 20 of
    // the parsed text.
    const ParsedTree tree({part(6, 0), part(4, 6)}, {{part(3), part(2)}, {part(5)}}, {part(7, 99)});
    ASSERT_EQ(tree.auxiliaries().size(), 2u);
    EXPECT_EQ(tree.auxiliaries()[0][0].parsedRange, (NSRange{10, 3}));
    EXPECT_EQ(tree.auxiliaries()[0][1].parsedRange, (NSRange{13, 2}));
    EXPECT_EQ(tree.auxiliaries()[1][0].parsedRange, (NSRange{15, 5}));
    EXPECT_EQ(tree.allTextParts().size(), 5u);
    EXPECT_EQ(tree.all().size(), 3u);
    EXPECT_EQ(tree.parsedText(), std::u16string(20, u'x'));
    ASSERT_EQ(tree.ignored().size(), 1u);
    EXPECT_EQ(tree.ignored()[0].parsedRange, (NSRange{99, 7}));  // kept apart, not renumbered

    // The location 40 given to the part is overwritten, because numbering starts at 0 when nothing
    // precedes it.
    const ParsedTree withoutMain({}, {{part(3, 40)}}, {});
    EXPECT_EQ(withoutMain.auxiliaries()[0][0].parsedRange, (NSRange{0, 3}));
}

TEST_F(ParsedTreeTest, AuxiliariesOfALastPageWithoutMainTextFollowTheEarlierMainText) {
    ParsedTree::Page first;
    first.main = {part(6, 0)};
    ParsedTree::Page second;
    second.auxiliaries = {{part(3)}};
    const ParsedTree tree(std::vector<ParsedTree::Page>{first, second});
    EXPECT_EQ(tree.auxiliaries()[0][0].parsedRange, (NSRange{6, 3}));
    EXPECT_EQ(tree.pages()[0].id, first.id);
}

TEST_F(ParsedTreeTest, AMainPartWithoutLocationIsLoggedAndNumberingStartsAtZero) {
    // kNotFound is the largest 64-bit offset, so it marks a missing location and cannot serve as a
    // base to add the length 4 to.
    const ParsedTree tree({part(4, kNotFound)}, {{part(2)}}, {});
    EXPECT_EQ(tree.auxiliaries()[0][0].parsedRange, (NSRange{0, 2}));
    EXPECT_EQ(logLines("❌ <private> > aux range location not found: {9223372036854775807, 4}"), 1u);
}

// Numbering near the largest offset stops there instead of wrapping to
// negative locations.
TEST_F(ParsedTreeTest, AuxiliaryNumberingSaturatesAtTheLargestOffset) {
    // Main text ends at kNotFound - 2. The first part moves the next start to kNotFound - 1, and
    // adding 4 to that would overflow, so the last group is held at kNotFound.
    const ParsedTree tree({part(3, kNotFound - 5)}, {{part(1), part(4)}, {part(2)}}, {});
    EXPECT_EQ(tree.auxiliaries()[0][0].parsedRange, (NSRange{kNotFound - 2, 1}));
    EXPECT_EQ(tree.auxiliaries()[0][1].parsedRange, (NSRange{kNotFound - 1, 4}));
    EXPECT_EQ(tree.auxiliaries()[1][0].parsedRange, (NSRange{kNotFound, 2}));
}

TEST_F(ParsedTreeTest, TreesAreEqualToTheirCopiesOnly) {
    const ParsedTree empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.pages().size(), 1u);
    EXPECT_EQ(empty.parsedText(), u"");
    EXPECT_EQ(empty.description(), "Page 0:\n ├ Main:\n\n\n");
    const ParsedTree copy = empty;
    EXPECT_EQ(copy, empty);
    // Equal content is not enough: two trees built separately from like parts differ, while a copy
    // stays equal to its source.
    EXPECT_NE(ParsedTree({part(2)}, {}, {}), ParsedTree({part(2)}, {}, {}));
}

TEST_F(ParsedTreeTest, DescriptionDrawsMainAndAuxiliaryGroupsWithoutText) {
    const ParsedTree tree({part(2, 0), part(1, 2)}, {{part(1)}, {part(1), part(2)}}, {});
    EXPECT_EQ(tree.description(),
              "Page 0:\n"
              " ├ Main:\n"
              " │ ├ AXStaticText inline, Text: {<private>}, Range e:{0, 2} p:{0, 2}\n"
              " │ └ AXStaticText inline, Text: {<private>}, Range e:{0, 1} p:{2, 1}\n"
              " ├ Aux 0:\n"
              " │ └ AXStaticText inline, Text: {<private>}, Range e:{0, 1} p:{3, 1}\n"
              " └ Aux 1:\n"
              "   ├ AXStaticText inline, Text: {<private>}, Range e:{0, 1} p:{4, 1}\n"
              "   └ AXStaticText inline, Text: {<private>}, Range e:{0, 2} p:{5, 2}\n"
              "\n");
}

}  // namespace
}  // namespace ContentParser

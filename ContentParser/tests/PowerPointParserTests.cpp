#include "ContentParser/AXContentParserPowerPoint.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"

namespace ContentParser {
namespace {

using namespace ContentParser::test;

class PowerPointParserTest : public ParserTest {
protected:
    ProcessId deck = loadFixture("powerpoint.json");
    AXContentParserPowerPoint parser{kSeparators};
};

// Five text boxes: each with a text area is an auxiliary group of its own,
// counted from 0 in its own text area; a carriage return reads as a line
// feed; the box without a text area adds nothing.
TEST_F(PowerPointParserTest, EachTextBoxOfTheSlideIsAnAuxiliaryGroup) {
    const ParsedTree tree = parser.parseTree(focused(deck), "com.microsoft.Powerpoint", {});
    EXPECT_TRUE(tree.main().empty());
    ASSERT_EQ(tree.auxiliaries().size(), 4u);
    std::vector<TextPart> parts;
    for (const auto& group : tree.auxiliaries()) {
        ASSERT_EQ(group.size(), 1u);
        parts.push_back(group[0]);
    }
    expectParts(deck, parts,
                {
                    {"titleText", TextPartType::block, {0, 5}, {0, 6}, u"Hello\n"},
                    {"subtitleText", TextPartType::block, {0, 3}, {6, 4}, u"Q&A\n"},
                    {"listText", TextPartType::block, {0, 7}, {10, 8}, u"One\nTwo\n"},
                    {"notesText", TextPartType::block, {0, 6}, {18, 7}, u"Thanks\n"},
                });
    EXPECT_EQ(parts[2].elementText, u"One\rTwo");
    EXPECT_EQ(tree.parsedText(), u"Hello\nQ&A\nOne\nTwo\nThanks\n");
    EXPECT_EQ(parts[2].elementRangeForParsedRange({14, 3}), (NSRange{4, 3}));  // "Two"
}

TEST_F(PowerPointParserTest, WithoutASlideOrTextBoxesTheTreeIsEmpty) {
    EXPECT_TRUE(parser.parseTree(ax(add(window, u"AXTextArea")), "com.microsoft.Powerpoint", {}).isEmpty());
    EXPECT_EQ(logLines("could not find AXLayoutArea for AXTextArea"), 1u);
    EXPECT_TRUE(parser.parseTree(ax(add(window, u"AXLayoutArea")), "com.microsoft.Powerpoint", {}).isEmpty());
    EXPECT_EQ(logLines("no text boxes found"), 1u);
    // Found downwards from a container of the slide.
    EXPECT_EQ(parser.parseTree(named(deck, "slideScroll"), "com.microsoft.Powerpoint", {}).auxiliaries().size(), 4u);
}

TEST_F(PowerPointParserTest, CancellingTheTaskAtTheThirdOfFiveTextBoxesGivesAnEmptyTree) {
    const ParsedTree tree = parseCancelledAt(*simulated.find(deck, "listBox"), [&] {
        return parser.parseTree(focused(deck), "com.microsoft.Powerpoint", {});
    });
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_EQ(logLines("task cancelled during text box parsing"), 1u);
}

}  // namespace
}  // namespace ContentParser

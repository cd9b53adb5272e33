#include "ContentParser/AXContentParserNotion.hpp"
#include "ContentParser/AXContentParserObsidian.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"

namespace ContentParser {
namespace {

using namespace ContentParser::test;

class NotionParserTest : public ParserTest {
protected:
    ProcessId notion = loadFixture("notion.json");
    AXContentParserNotion parser{kSeparators};
};

// The page's blocks, each its first static text; a block whose text is a
// button's label (a page link) gives nothing.
TEST_F(NotionParserTest, EachBlockIsItsFirstTextLaidEndToEnd) {
    const ParsedTree tree = parser.parseTree(focused(notion), "notion.id", {});
    expectParts(notion, tree.main(),
                {
                    {"title", TextPartType::block, {0, 9}, {0, 10}, u"Trip plan\n"},
                    {"pack", TextPartType::block, {9, 14}, {10, 15}, u"Pack the bags.\n"},
                    {"book", TextPartType::block, {23, 5}, {25, 6}, u"Book \n"},  // the first run only
                    {"call", TextPartType::block, {28, 9}, {31, 10}, u"Call Ann.\n"},
                });
    for (const TextPart& part : tree.main()) {
        EXPECT_TRUE(part.useRelativeTextSelectionRange);
        EXPECT_FALSE(part.useAbsoluteBoundsSelectionRange);
    }
    EXPECT_EQ(tree.main()[1].elementRangeForParsedRange({15, 4}), (NSRange{14, 4}));  // "bags"

    EXPECT_TRUE(parser.parseTree(ax(add(window, u"AXTextArea")), "notion.id", {}).isEmpty());
    EXPECT_EQ(logLines("not valid root element found"), 1u);
}

class ObsidianParserTest : public ParserTest {
protected:
    ProcessId obsidian = loadFixture("obsidian.json");
    AXContentParserObsidian parser{kSeparators};
};

// Lines of a heading, a bullet, a text with inline code and a link, a code
// block, a quote, an empty line, an image, a table and a rule. Markup takes
// its place on the element side (the bullet 3, the heading marker 2, the rule
// 1); code and quotes keep only their separators.
TEST_F(ObsidianParserTest, EachLineIsLaidEndToEndWithMarkupSkipped) {
    const ParsedTree tree = parser.parseTree(focused(obsidian), "md.obsidian", {});
    expectParts(obsidian, tree.main(),
                {
                    {"headingMarker", TextPartType::inline_, {2, 0}, {0, 0}, u""},
                    {"heading", TextPartType::block, {2, 4}, {0, 5}, u"Plan\n"},
                    {"bullet", TextPartType::placeholder, {9, 0}, {5, 1}, u"\u2063"},
                    {"item", TextPartType::block, {9, 8}, {6, 9}, u"Buy milk\n"},
                    {"run", TextPartType::inline_, {17, 4}, {15, 4}, u"Run "},
                    {"code", TextPartType::placeholder, {21, 4}, {19, 1}, u"\u2063"},  // inline code
                    {"thenSee", TextPartType::inline_, {25, 10}, {20, 10}, u" then see "},
                    {"the", TextPartType::inline_, {35, 3}, {30, 3}, u"the"},
                    {"docs", TextPartType::inlineBlock, {38, 5}, {33, 6}, u" docs\u2063"},
                    {"stop", TextPartType::block, {43, 1}, {39, 2}, u".\n"},
                    {"codeBlockText", TextPartType::block, {44, 9}, {41, 1}, u"\n"},
                    {"quoteText", TextPartType::block, {53, 11}, {42, 1}, u"\n"},
                    {"emptyLine", TextPartType::block, {64, 1}, {43, 2}, u"\n\n"},
                    {"picture", TextPartType::placeholder, {65, 0}, {45, 1}, u"\u2063"},
                    {"cellA", TextPartType::block, {65, 1}, {46, 2}, u"A\n"},
                    {"cellB", TextPartType::block, {66, 1}, {48, 2}, u"B\n"},
                    {"cellC", TextPartType::block, {67, 1}, {50, 2}, u"C\n"},
                    {"rule", TextPartType::placeholder, {69, 0}, {52, 1}, u"\u2063"},
                });
    EXPECT_EQ(tree.main()[3].elementRangeForParsedRange({10, 4}), (NSRange{13, 4}));  // "milk"
}

TEST_F(ObsidianParserTest, ALineOfAnotherKindOrAGroupWithoutTextEndsItsOwnLineOnly) {
    const NodeId note = *simulated.find(obsidian, "note");
    add(note, u"AXHeading");
    const NodeId line = add(note, u"AXGroup");
    add(line, u"AXStaticText", {{"AXValue", AttributeValue(u"kept")}});
    add(line, u"AXGroup");
    add(line, u"AXStaticText", {{"AXValue", AttributeValue(u"never read")}});
    const NodeId next = add(note, u"AXGroup");
    add(next, u"AXStaticText", {{"AXValue", AttributeValue(u"next line")}});

    const ParsedTree tree = parser.parseTree(focused(obsidian), "md.obsidian", {});
    EXPECT_EQ(logLines("unexpected element AXHeading"), 1u);
    const auto& parts = tree.main();
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(parts[parts.size() - 2].parsedText, u"kept");
    EXPECT_EQ(parts.back().parsedText, u"next line\n");

    EXPECT_TRUE(parser.parseTree(named(obsidian, "obsidianWeb"), "md.obsidian", {}).isEmpty());
    EXPECT_EQ(logLines("unsupported element AXWebArea"), 1u);
}

}  // namespace
}  // namespace ContentParser

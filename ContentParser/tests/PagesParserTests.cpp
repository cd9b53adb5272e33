#include "ContentParser/AXContentParserPages.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"

namespace ContentParser {
namespace {

using namespace ContentParser::test;

class PagesParserTest : public ParserTest {
protected:
    // A layout area of one page whose text area shows `share` of `body`.
    AXUIElement document(const std::u16string& body, NSRange share) {
        const NodeId layout = add(window, u"AXLayoutArea");
        const NodeId page = add(layout, u"AXPage");
        return ax(add(page, u"AXTextArea", {{"AXValue", AttributeValue(body)}, {"AXSharedCharacterRange", share}}));
    }

    ProcessId pages = loadFixture("pages.json");
    AXContentParserPages parser{kSeparators};
};

// The first laid-out page starts at body offset 1200 and the last one ends
// before the body does: the body outside them is kept as hidden parts, so
// element offsets are offsets into the body.
TEST_F(PagesParserTest, PagesAreTheirSharesOfTheBodyBetweenHiddenParts) {
    const ParsedTree tree = parser.parseTree(focused(pages), "com.apple.iWork.Pages", {});
    ASSERT_EQ(tree.pages().size(), 4u);
    const std::u16string body = simulated.text(*simulated.find(pages, "textA"));
    expectParts(pages, tree.main(),
                {
                    {"textA", TextPartType::inline_, {0, 1200}, {0, 1200}, body.substr(0, 1200)},
                    // U+2028 and U+0005 as line feeds, the inline object as the placeholder separator.
                    {"textA", TextPartType::inline_, {1200, 56}, {1200, 56},
                     u"Quarterly review\nSales rose\nby ten percent \u2063 in spring.\n"},
                    {"textB", TextPartType::inline_, {1256, 33}, {1256, 33}, u"The outlook for autumn is steady."},
                    {"textB", TextPartType::block, {1289, 23}, {1289, 24}, u"\nAppendix: raw figures.\n"},
                });
    EXPECT_FALSE(tree.main()[0].isVisible);
    EXPECT_TRUE(tree.main()[1].isVisible);
    EXPECT_FALSE(tree.main()[3].isVisible);
    EXPECT_TRUE(tree.main()[3].useAbsoluteBoundsSelectionRange);

    // Two text boxes in one group, then each filled cell on its own; the
    // column and the empty cell give nothing.
    const auto& first = tree.pages()[1].auxiliaries;
    ASSERT_EQ(first.size(), 5u);
    expectParts(pages, first[0],
                {{"boxOneText", TextPartType::block, {0, 12}, {1313, 13}, u"Call-out one\n"},
                 {"boxTwoText", TextPartType::block, {0, 12}, {1326, 13}, u"Call-out two\n"}});
    EXPECT_EQ(first[4][0].element, named(pages, "cell12"));
    const auto& second = tree.pages()[2].auxiliaries;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0][0].element, named(pages, "extraText"));
    EXPECT_EQ(second[1][0].element, named(pages, "captionText"));

    // "Sales" in the checked text is "Sales" in the body.
    const NSRange sales = tree.main()[1].elementRangeForParsedRange({1217, 5});
    EXPECT_EQ(body.substr(static_cast<std::size_t>(sales.location), static_cast<std::size_t>(sales.length)), u"Sales");
    EXPECT_EQ(logLines("could not get text for page"), 0u);  // the page without a text area is skipped silently
}

TEST_F(PagesParserTest, APageWhoseShareLiesOutsideTheBodyIsLeftOut) {
    simulated.setAttribute(*simulated.find(pages, "textB"), "AXSharedCharacterRange", NSRange{1300, 40});
    const ParsedTree tree = parser.parseTree(focused(pages), "com.apple.iWork.Pages", {});
    EXPECT_EQ(logLines("could not get text for page"), 1u);
    ASSERT_EQ(tree.pages().size(), 2u);  // the hidden part before, then the first page, now the last one
    EXPECT_EQ(tree.main().back().element, named(pages, "textA"));
    EXPECT_EQ(tree.main().back().type, TextPartType::block);
}

// Shares are cut by UTF-16 units: one that ends inside a surrogate pair keeps
// the lone unit, and the body on either side still becomes hidden parts.
TEST_F(PagesParserTest, SharesSplittingASurrogatePairAreKept) {
    const std::u16string body = u"ab\U0001F600cd";
    const ParsedTree tree = parser.parseTree(document(body, {1, 2}), "com.apple.iWork.Pages", {});
    ASSERT_EQ(tree.main().size(), 3u);
    EXPECT_EQ(tree.main()[0].elementText, u"a");
    EXPECT_EQ(tree.main()[1].elementText, body.substr(1, 2));
    EXPECT_EQ(tree.main()[1].elementRange, (NSRange{1, 2}));
    EXPECT_EQ(tree.main()[2].elementText, body.substr(3));
    EXPECT_EQ(tree.main()[2].elementRange, (NSRange{3, 3}));
    EXPECT_EQ(tree.parsedText(), body + u"\n");
}

TEST_F(PagesParserTest, WithoutLayoutAreaOrTextThereAreNoParts) {
    const ParsedTree outside = parser.parseTree(ax(add(window, u"AXTextArea")), "com.apple.iWork.Pages", {});
    EXPECT_TRUE(outside.isEmpty());
    EXPECT_EQ(outside.pages().size(), 1u);
    const NodeId empty = add(add(window, u"AXLayoutArea"), u"AXPage");
    EXPECT_TRUE(parser.parseTree(ax(empty), "com.apple.iWork.Pages", {}).isEmpty());
    EXPECT_EQ(logLines("could not find text"), 1u);
}

}  // namespace
}  // namespace ContentParser

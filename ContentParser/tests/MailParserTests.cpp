#include "ContentParser/AXContentParserMail.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"

namespace ContentParser {
namespace {

using namespace ContentParser::test;

class MailParserTest : public ParserTest {
protected:
    ProcessId mail = loadFixture("mail-reply.json");
    AXContentParserMail parser{kSeparators};
};

// The reply's body: texts on one line with and without a gap, on two lines,
// a link, an empty paragraph, an image, a heading, and the quoted message and
// signature kept out of the parsed text. Element locations are offsets in the
// web area's text.
TEST_F(MailParserTest, AReplyIsItsNewTextWithQuoteAndSignatureIgnored) {
    const ParsedTree tree = parser.parseTree(focused(mail), "com.apple.mail", {});
    expectParts(mail, tree.main(),
                {
                    {"hi", TextPartType::inline_, {0, 7}, {0, 7}, u"Hi Ann,"},
                    {"thanks", TextPartType::block, {7, 8}, {7, 9}, u" thanks!\n"},
                    {"see", TextPartType::inlineBlock, {15, 3}, {16, 4}, u"See\u2063"},
                    {"noon", TextPartType::block, {18, 12}, {20, 13}, u"you at noon.\n"},
                    {"menu", TextPartType::block, {30, 8}, {33, 9}, u"the menu\n"},
                    {"emptyParagraph", TextPartType::block, {0, 0}, {42, 1}, u"\n"},
                    {"photo", TextPartType::block, {0, 0}, {43, 1}, u"\n"},
                });
    expectParts(mail, tree.ignored(),
                {
                    {"olderLink", TextPartType::placeholder, {44, 0}, {44, 1}, u"\u2063"},
                    {"quote", TextPartType::placeholder, {56, 0}, {44, 1}, u"\u2063"},
                    {"signature", TextPartType::placeholder, {91, 0}, {44, 1}, u"\u2063"},
                });
    EXPECT_EQ(tree.parsedText(), u"Hi Ann, thanks!\nSee\u2063you at noon.\nthe menu\n\n\n");
    EXPECT_TRUE(tree.auxiliaries().empty());
    EXPECT_EQ(parser.webArea(), named(mail, "body"));
    EXPECT_EQ(logLines("Unknown element with role: AXHeading"), 1u);

    // "noon" in the checked text is "noon" in the web area's text.
    const NSRange noon = tree.main()[3].elementRangeForParsedRange({27, 4});
    EXPECT_EQ(noon, (NSRange{25, 4}));
    const auto markers = AccessibilityExtensions::textMarkerRangeForUIElement(named(mail, "body"), named(mail, "body"));
    ASSERT_TRUE(markers);
    EXPECT_EQ(AccessibilityExtensions::stringForTextMarkerRange(named(mail, "body"), *markers)->substr(25, 4), u"noon");
}

TEST_F(MailParserTest, TheSubjectFieldOutsideTheWebAreaIsParsedWithoutLocations) {
    const ParsedTree tree = parser.parseTree(named(mail, "subject"), "com.apple.mail", {});
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_FALSE(parser.webArea());
    EXPECT_EQ(logLines("web area is nil > probably checking subject field"), 1u);

    // A following parse of the body finds its web area again.
    EXPECT_FALSE(parser.parseTree(focused(mail), "com.apple.mail", {}).isEmpty());
    EXPECT_EQ(parser.webArea(), named(mail, "body"));
}

TEST_F(MailParserTest, ItemsOfListsAreWalkedAndAGroupWithAValueIsUnknown) {
    const NodeId body = *simulated.find(mail, "body");
    const NodeId list = add(body, u"AXList");
    add(add(list, u"AXGroup"), u"AXStaticText", {{"AXValue", AttributeValue(u"one")}});
    const NodeId quotedItem = add(add(list, u"AXGroup"), u"AXGroup", {{"AXBlockQuoteLevel", AttributeValue(2)}});
    add(body, u"AXGroup", {{"AXValue", AttributeValue(u"stray")}});
    const ParsedTree tree = parser.parseTree(focused(mail), "com.apple.mail", {});
    EXPECT_EQ(tree.main().back().parsedText, u"one\n");
    // Document order: the link, the quote and the signature, then the quote inside the list.
    ASSERT_EQ(tree.ignored().size(), 4u);
    EXPECT_EQ(tree.ignored()[3].element, ax(quotedItem));
    EXPECT_EQ(logLines("Unknown element with role: AXGroup"), 1u);
}

TEST_F(MailParserTest, RecipientsAreTheTokensOfTheToAndCcFields) {
    EXPECT_EQ(AXContentParserMail::toFieldText(focused(mail)), u"Ann Lee, Carl Diaz");
    EXPECT_EQ(AXContentParserMail::ccFieldText(focused(mail)), u"Dora Eng");
    EXPECT_EQ(AXContentParserMail::recipientsText(focused(mail)), u"Ann Lee, Carl Diaz, Dora Eng");
    EXPECT_TRUE(AXContentParserMail::isMessageWindow(focused(mail)));

    simulated.removeElement(*simulated.find(mail, "toAnn"));
    simulated.removeElement(*simulated.find(mail, "toCarl"));
    EXPECT_FALSE(AXContentParserMail::toFieldText(focused(mail)));
    EXPECT_EQ(AXContentParserMail::recipientsText(focused(mail)), u"Dora Eng");
    EXPECT_FALSE(AXContentParserMail::toFieldText(ax(add(window, u"AXTextField"))));  // a window without the field

    platform::desktop::ElementSpec windowless;
    windowless.attributes["AXRole"] = u"AXTextField";
    windowless.unsupported = {"AXWindow"};
    EXPECT_FALSE(AXContentParserMail::toFieldText(ax(add(window, std::move(windowless)))));
}

}  // namespace
}  // namespace ContentParser

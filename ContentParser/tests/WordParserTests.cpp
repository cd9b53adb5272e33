#include "ContentParser/AXContentParserMSWord.hpp"
#include "ContentParser/tests/ParserTestSupport.hpp"
#include "platform/foundation/Bundle.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <fstream>

namespace ContentParser {
namespace {

using namespace ::ContentParser::test;
using platform::foundation::Bundle;
using Edit = TextPart::Edit;

// The application's string tables, which name the page field "Page", while it lives.
struct ApplicationStrings {
    ApplicationStrings() { Bundle::setMain(Bundle::open(SCRIBORA_APP_RESOURCES)); }
    ~ApplicationStrings() { Bundle::setMain(std::nullopt); }
};

class WordParserTest : public ParserTest {
protected:
    // A page group of `containers` groups, each holding one text area.
    NodeId pageGroup(NodeId parent, const std::vector<std::u16string>& containers) {
        const NodeId page = add(parent, u"AXGroup");
        for (const auto& text : containers) add(add(page, u"AXGroup"), u"AXTextArea", {{"AXValue", AttributeValue(text)}});
        return page;
    }

    ApplicationStrings strings;
    ProcessId word = loadFixture("word-document.json");
    AXContentParserMSWord parser{kSeparators};
};

// Three pages: header, main and footer on the first (with a text box, a table
// holding a nested table, a footnote and a table of contents); four
// containers on the second, of which the third is not read; one on the last.
// Shared character ranges place each main text in the document.
TEST_F(WordParserTest, ADocumentIsOneMainTextWithItsPagesAuxiliariesNumberedAfterIt) {
    const ParsedTree tree = parser.parseTree(focused(word), "com.microsoft.Word", {});
    ASSERT_EQ(tree.pages().size(), 3u);
    expectParts(word, tree.main(),
                {
                    // Cut: both tables' descriptions (one from page 3), the
                    // contents entries in any case and accent, the footnote number.
                    {"body1", TextPartType::inline_, {0, 101}, {0, 60},
                     u"Contents \nThe survey found strong growth.\n\nSee  for details.",
                     {Edit{{71, 17}, 0, -17}, Edit{{55, 11}, 0, -11}, Edit{{9, 5}, 0, -5}, Edit{{9, 6}, 0, -6},
                      Edit{{20, 2}, 0, -2}}},
                    // " 2" occurs twice and stays; the add-in footnote's " 3" is cut.
                    {"body2", TextPartType::inline_, {101, 33}, {60, 31}, u"Results 2 and 2 more, see note.",
                     {Edit{{30, 2}, 0, -2}}},
                    {"body3", TextPartType::block, {134, 14}, {91, 15}, u"Closing words.\n"},
                });
    expectParts(word, tree.auxiliaries()[0], {{"header1Text", TextPartType::block, {0, 6}, {106, 1}, u"\n",
                                               {Edit{{0, 6}, 0, -6}}}});
    std::vector<std::string> order;
    for (const auto& group : tree.pages()[0].auxiliaries) {
        ASSERT_EQ(group.size(), 1u);
        order.push_back(platform::foundation::toUtf8(group[0].elementText));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Page 1", "Call-out", "North", "12", "", "South", "Source: survey.",
                                               "Confidential"}));
    EXPECT_EQ(tree.pages()[1].auxiliaries.size(), 3u);  // header, footnote text, footer: no sidebar, no add-in note
    EXPECT_TRUE(tree.pages()[0].auxiliaries[1][0].useAbsoluteBoundsSelectionRange);  // the text box
    EXPECT_FALSE(tree.pages()[0].auxiliaries[2][0].useAbsoluteBoundsSelectionRange);  // a cell
    EXPECT_TRUE(tree.main()[0].useAbsoluteBoundsSelectionRange);
    EXPECT_EQ(parser.tableDescriptions(), (std::set<std::u16string>{u"Quarterly figures", u"Sales table"}));

    // "found" in the checked text is "found" in the document, past every cut before it.
    const NSRange found = tree.main()[0].elementRangeForParsedRange({21, 5});
    EXPECT_EQ(found, (NSRange{34, 5}));
    EXPECT_EQ(tree.main()[0].elementText.substr(34, 5), u"found");
}

TEST_F(WordParserTest, TheLayoutAreaIsFoundUpOrDownAndItsAbsenceIsLogged) {
    EXPECT_EQ(parser.parseTree(named(word, "scroll")).size(), 3u);
    EXPECT_EQ(parser.parseTree(named(word, "cellSouth")).size(), 3u);

    EXPECT_TRUE(parser.parseTree(ax(add(window, u"AXTextArea")), "com.microsoft.Word", {}).isEmpty());
    EXPECT_EQ(logLines("could not find AXLayoutArea for AXTextArea"), 1u);
    EXPECT_TRUE(parser.parseTree(ax(add(window, u"AXLayoutArea")), "com.microsoft.Word", {}).isEmpty());
    EXPECT_EQ(logLines("no page groups found"), 1u);
}

TEST_F(WordParserTest, ContainersOfAPageGroupAreHeaderMainAndFooterByTheirNumber) {
    const NodeId none = add(add(window, u"AXGroup"), u"AXGroup");  // a container without a text area
    EXPECT_FALSE(AXContentParserMSWord::headerMainFooterFromPageGroup(ax(simulated.node(none)->parent)));
    EXPECT_EQ(logLines("encountered empty page"), 1u);

    const NodeId two = pageGroup(window, {u"first", u"second"});
    const auto twoGroups = AXContentParserMSWord::headerMainFooterFromPageGroup(ax(two));
    ASSERT_TRUE(twoGroups);
    EXPECT_FALSE(twoGroups->headerGroup);
    EXPECT_FALSE(twoGroups->footerGroup);
    EXPECT_EQ(twoGroups->mainGroup, ax(simulated.node(two)->children[0]));

    const auto four = AXContentParserMSWord::headerMainFooterFromPageGroup(named(word, "page2"));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->headerGroup, named(word, "header2"));
    EXPECT_EQ(four->mainGroup, named(word, "main2"));
    EXPECT_EQ(four->footerGroup, named(word, "footer2"));

    EXPECT_EQ(AXContentParserMSWord::documentContainer(named(word, "cellNorth")), named(word, "page1"));
    EXPECT_FALSE(AXContentParserMSWord::documentContainer(ax(window)));
}

// The checker also parses the focused page on its own.
TEST_F(WordParserTest, APageAloneTakesTheGivenTextTypeAndPreviousPage) {
    const AXUIElement page = named(word, "page3");
    ParsedTree::Page previous;
    previous.main.push_back(TextPart(ax(window), std::u16string(20, u'x'), std::nullopt, 0, 480, "AXWindow",
                                     TextPartType::inline_, kSeparators));

    const auto shared = parser.parseSingle(page, previous, std::nullopt, std::nullopt);
    EXPECT_EQ(shared.main[0].type, TextPartType::inline_);
    EXPECT_EQ(shared.main[0].elementRange, (NSRange{134, 14}));
    EXPECT_EQ(shared.main[0].parsedRange, (NSRange{500, 14}));
    EXPECT_EQ(parser.parseSingle(page, std::nullopt, u"Given", TextPartType::block).main[0].parsedText, u"Given\n");
    EXPECT_TRUE(parser.parseSingle(page, std::nullopt, u"", std::nullopt).isEmpty());

    simulated.injectFault(*simulated.find(word, "body3"), "AXSharedCharacterRange", {desktop::FaultKind::noValue, {}});
    const auto unshared = parser.parseSingle(page, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(unshared.main[0].type, TextPartType::block);
    EXPECT_EQ(unshared.main[0].elementRange, (NSRange{0, 14}));
    EXPECT_EQ(parser.parseSingle(page, std::nullopt, std::nullopt, TextPartType::inline_).main[0].type,
              TextPartType::inline_);

    EXPECT_TRUE(parser.parseSingle(ax(window), std::nullopt, std::nullopt, std::nullopt).isEmpty());
    EXPECT_EQ(logLines("no main content found"), 1u);
}

// The field name comes from the string table and is taken literally, so a
// name that is no valid pattern still works.
TEST_F(WordParserTest, TheLocalizedFieldNameIsCutLiterally) {
    test_support::TemporaryDirectory resources;
    std::filesystem::create_directories(resources.path() / "en.lproj");
    std::ofstream(resources.path() / "en.lproj" / "Parsing.strings") << "\"wordPageField\" = \"Seite(\";\n";
    Bundle::setMain(Bundle::open(resources.path()));
    const AXContentParserMSWord german(kSeparators);
    EXPECT_EQ(german.localizedDynamicFieldName(), u"Seite(");

    const NodeId header = add(window, u"AXGroup");
    add(header, u"AXTextArea", {{"AXValue", AttributeValue(u"Seite( 3 of 9, Seite 4")}});
    const auto part = german.headerFooterPart(ax(header));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->parsedText, u" of 9, Seite 4\n");
    EXPECT_EQ(part->editLog, (std::vector<Edit>{Edit{{0, 8}, 0, -8}}));

    Bundle::setMain(std::nullopt);  // no table: the key itself
    EXPECT_EQ(AXContentParserMSWord(kSeparators).localizedDynamicFieldName(), u"wordPageField");
}

TEST_F(WordParserTest, CancellingTheTaskAtTheSecondPageGroupGivesAnEmptyTree) {
    const ParsedTree tree = parseCancelledAt(*simulated.find(word, "page2"), [&] {
        return parser.parseTree(focused(word), "com.microsoft.Word", {});
    });
    EXPECT_TRUE(tree.isEmpty());
    // The same parse, not cancelled, reads the whole document.
    EXPECT_EQ(parser.parseTree(focused(word), "com.microsoft.Word", {}).pages().size(), 3u);
}

}  // namespace
}  // namespace ContentParser

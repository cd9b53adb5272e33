#include "ContentParser/AXContentParserGeneral.hpp"
#include "accessibility-extensions/tests/SimulatedDesktop.hpp"

namespace ContentParser {
namespace {

using namespace AccessibilityExtensions::test;

const TextPartSeparators kSeparators{u"", u"\n", invisibleSeparator, invisibleSeparator};

struct ExpectedPart {
    std::string role;
    TextPartType type;
    NSRange elementRange;
    NSRange parsedRange;
    std::u16string parsedText;
};

class GeneralParserTest : public SimulatedDesktopTest {
protected:
    ParsedTree parseFocused(ProcessId application, std::string_view bundleIdentifier) {
        const auto focused = simulated.focusedElement(application);
        EXPECT_TRUE(focused);
        return parser.parseTree(ax(focused.value_or(0)), bundleIdentifier, {});
    }

    static void expectParts(const std::vector<TextPart>& parts, const std::vector<ExpectedPart>& expected) {
        ASSERT_EQ(parts.size(), expected.size());
        for (std::size_t index = 0; index < parts.size(); ++index) {
            SCOPED_TRACE("part " + std::to_string(index));
            EXPECT_EQ(parts[index].elementRole, expected[index].role);
            EXPECT_EQ(parts[index].type, expected[index].type);
            EXPECT_EQ(parts[index].elementRange, expected[index].elementRange);
            EXPECT_EQ(parts[index].parsedRange, expected[index].parsedRange);
            EXPECT_EQ(parts[index].parsedText, expected[index].parsedText);
        }
    }

    AXContentParserGeneral parser{kSeparators};
};

TEST_F(GeneralParserTest, APlainTextEditorIsOneInlinePartWithLineSeparatorsAsLineFeeds) {
    const ProcessId editor = loadFixture("textedit.json");
    simulated.resetRequestCount();
    const ParsedTree tree = parseFocused(editor, "com.apple.TextEdit");
    const std::u16string value = u"Their is a mistake here.\nSecond line\u2028with a line separator.";
    expectParts(tree.main(), {{"AXTextArea", TextPartType::inline_, {0, 59}, {0, 59},
                               u"Their is a mistake here.\nSecond line\nwith a line separator."}});
    EXPECT_EQ(tree.main()[0].elementText, value);
    EXPECT_EQ(tree.main()[0].element, named(editor, "body"));
    EXPECT_TRUE(tree.auxiliaries().empty());
    // Role and children in one request, then the value.
    EXPECT_EQ(simulated.requestCount(), 2u);

    // A range found in the checked text maps back onto the other application's text.
    const NSRange mistake = tree.main()[0].elementRangeForParsedRange({0, 5});
    EXPECT_EQ(value.substr(static_cast<std::size_t>(mistake.location), static_cast<std::size_t>(mistake.length)), u"Their");
}

TEST_F(GeneralParserTest, AWebEditorBecomesStaticTextsBlocksAndPlaceholders) {
    const ProcessId web = loadFixture("web-editor.json");
    const ParsedTree tree = parseFocused(web, "com.example.WebNotes");
    expectParts(tree.main(), {
                                 {"AXStaticText", TextPartType::inline_, {0, 6}, {0, 6}, u"Hello "},
                                 {"AXStaticText", TextPartType::block, {6, 5}, {6, 6}, u"world\n"},
                                 {"AXGroup", TextPartType::block, {11, 0}, {12, 1}, u"\n"},
                                 {"AXStaticText", TextPartType::inline_, {11, 4}, {13, 4}, u"docs"},
                                 {"AXImage", TextPartType::placeholder, {15, 7}, {17, 8}, u":smile:\u2063"},
                                 {"AXStaticText", TextPartType::block, {22, 4}, {25, 5}, u" end\n"},
                             });
    EXPECT_EQ(tree.parsedText(), u"Hello world\n\ndocs:smile:\u2063 end\n");
    EXPECT_EQ(logLines("parseTree > unsupported"), 0u);  // the button is skipped as a child

    const ParsedTree button = parser.parseTree(named(web, "button"), "com.example.WebNotes", {});
    EXPECT_TRUE(button.isEmpty());
    EXPECT_EQ(logLines("parseTree > unsupported"), 1u);
}

TEST_F(GeneralParserTest, TeamsListItemsCarryTheirBulletInTheElementOffset) {
    const ProcessId teams = loadFixture("teams.json");
    const ParsedTree tree = parseFocused(teams, "com.microsoft.teams");
    expectParts(tree.main(), {
                                 {"AXStaticText", TextPartType::block, {2, 11}, {0, 12}, u"first point\n"},
                                 {"AXStaticText", TextPartType::block, {13, 6}, {12, 7}, u"Thanks\n"},
                             });
    // Elsewhere the same tree has no offset.
    const ParsedTree elsewhere = parseFocused(teams, "com.example.Chat");
    EXPECT_EQ(elsewhere.main()[0].elementRange, (NSRange{0, 11}));
}

TEST_F(GeneralParserTest, NotesTablesAreReadColumnByColumn) {
    const ProcessId notes = loadFixture("notes.json");
    const ParsedTree table = parseFocused(notes, "com.apple.Notes");
    expectParts(table.main(), {
                                  {"AXTextArea", TextPartType::block, {0, 1}, {0, 2}, u"a\n"},
                                  {"AXTextArea", TextPartType::block, {2, 2}, {2, 3}, u"bc\n"},
                                  {"AXTextArea", TextPartType::block, {0, 1}, {5, 2}, u"d\n"},
                              });
    EXPECT_EQ(table.main()[1].element, named(notes, "cellBC"));

    // The note itself is read by the general walk, which leaves the table out.
    const ParsedTree note = parser.parseTree(named(notes, "note"), "com.apple.Notes", {});
    expectParts(note.main(), {{"AXTextArea", TextPartType::inline_, {0, 9}, {0, 9}, u"Shopping\n"}});
}

TEST_F(GeneralParserTest, AContainerThatLoopsBackOnItselfIsWalkedOnce) {
    const NodeId editor = add(window, u"AXGroup");
    add(editor, u"AXStaticText", {{"AXValue", AttributeValue(u"once")}});
    const NodeId inner = add(editor, u"AXGroup");
    // An application that reports the editor again among the inner group's children.
    simulated.injectFault(inner, "AXChildren",
                          {desktop::FaultKind::wrongType,
                           AttributeValue(AttributeValue::List{AttributeValue(desktop::ElementLink{pid, editor})})});
    const ParsedTree tree = parser.parseTree(ax(editor), "com.example.Editor", {});
    EXPECT_EQ(tree.parsedText(), u"once");
    EXPECT_EQ(logLines("parseTree > tree loops back on itself"), 1u);
}

// A tree some 16,000 levels deep: the walk stops at its depth bound instead of
// running out of stack.
TEST_F(GeneralParserTest, AVeryDeepTreeIsWalkedDownToTheBoundOnly) {
    const NodeId editor = add(window, u"AXGroup");
    add(editor, u"AXStaticText", {{"AXValue", AttributeValue(u"top")}});
    NodeId deepest = editor;
    for (int level = 0; level < 16000; ++level) deepest = add(deepest, u"AXGroup");
    add(deepest, u"AXStaticText", {{"AXValue", AttributeValue(u"bottom")}});
    const ParsedTree tree = parser.parseTree(ax(editor), "com.example.Editor", {});
    EXPECT_EQ(tree.main().front().parsedText, u"top");
    EXPECT_EQ(tree.parsedText().find(u"bottom"), std::u16string::npos);
    EXPECT_EQ(logLines("parseTree > tree deeper than 256 levels"), 1u);
}

}  // namespace
}  // namespace ContentParser

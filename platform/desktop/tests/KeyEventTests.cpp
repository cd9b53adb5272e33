// Synthetic keyboard events posted to the HID tap: recorded, and applied to
// the focused element of the frontmost simulated application as a text view
// would.
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/ComposedEditorFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::desktop {
namespace {

// Tests start with the caret at 2 in a text of 12 UTF-16 units: a and b at 0 and 1, the family
// emoji over 2 to 10 (three surrogate pairs and two joiners), c at 10 and d at 11. The offsets
// expected below follow from this count.
class KeyEventTest : public ::testing::Test {
protected:
    KeyEventTest() {
        // The application and the event record are static state, so both are reset before the
        // fixture is loaded into them.
        appkit::Application::shared().resetForTesting();
        EventPosting::resetForTesting();
        pid = loadFixture(desktop, nlohmann::json{
            {"bundleIdentifier", "com.example.editor"},
            {"windows", {{{"frame", {0, 0, 400, 300}},
                          {"children", {{{"id", "field"}, {"role", "AXTextArea"}, {"value", "ab👨‍👩‍👧cd"},
                                         {"selectedRange", {2, 0}}, {"focused", true}}}}}}}});
        field = *desktop.find(pid, "field");
    }
    // FailedEventsAreNone leaves its failure switches on and relies on this reset to keep them
    // from the next test.
    ~KeyEventTest() override { EventPosting::resetForTesting(); }

    // One stroke: a key down, then a key up. Flags and text are put on the key down alone, so that
    // is the event an edit must come from.
    static void press(CGKeyCode key, CGEventFlags flags = 0, std::u16string text = {}) {
        const auto source = CGEventSourceCreate(CGEventSourceStateID::privateState);
        const auto down = CGEventCreateKeyboardEvent(source, key, true);
        CGEventSetFlags(down, flags);
        // Without text the string is left as creation made it, and keys such as Delete and the
        // arrows act by their key code. The size counts UTF-16 units, so half a surrogate pair can
        // be sent.
        if (!text.empty()) CGEventKeyboardSetUnicodeString(down, text.size(), text.data());
        CGEventPost(CGEventTapLocation::hidEventTap, down);
        CGEventPost(CGEventTapLocation::hidEventTap, CGEventCreateKeyboardEvent(source, key, false));
    }

    // Declared before the desktop, so the loop is built first and destroyed after it.
    runtime::TestLoop loop;
    Desktop desktop;
    ProcessId pid = 0;
    NodeId field = 0;
};

// The range {0, 2} holds "ab". Two units are typed, but the high surrogate has no partner, so the
// text gains just X and the caret stands at 1.
TEST_F(KeyEventTest, UnicodeStringGoesOverTheSelectionAndLoneSurrogatesAreDropped) {
    desktop.setSelectedRange(field, {0, 2});
    press(49, 0, u"X\xD83D");  // a chunk cut inside a pair loses the half
    EXPECT_EQ(desktop.text(field), u"X👨‍👩‍👧cd");
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{1, 0}));

    const auto posted = EventPosting::posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].type, kCGEventKeyDown);
    // The record keeps the string as it was posted; the lone half is dropped when the text is
    // applied.
    EXPECT_EQ(posted[0].unicodeString, u"X\xD83D");
    EXPECT_EQ(posted[1].type, kCGEventKeyUp);
}

// From a caret at 10 one press goes back to 2, eight units at once, since a shorter step would
// leave a broken emoji. With {1, 2} selected in "abcd" the press takes "bc" and nothing before it.
TEST_F(KeyEventTest, DeleteRemovesTheSelectionOrTheWholeCharacterBeforeTheCaret) {
    desktop.setSelectedRange(field, {10, 0});  // after the family emoji
    press(51);
    EXPECT_EQ(desktop.text(field), u"abcd");
    desktop.setSelectedRange(field, {1, 2});
    press(51);
    EXPECT_EQ(desktop.text(field), u"ad");
}

TEST_F(KeyEventTest, ArrowsMoveByCharactersAndShiftExtends) {
    press(124, kCGEventFlagMaskShift);
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{2, 8}));
    // Without Shift an arrow collapses the selection to its end on that side, 2 + 8 = 10, and does
    // not step on over c.
    press(124);
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{10, 0}));
    // The first press goes from 10 back over the emoji to 2, the second over b to 1.
    press(123);
    press(123);
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{1, 0}));
    // The selection grows to the left of its fixed end at 1, so the location drops to 0 and the
    // length becomes 1.
    press(123, kCGEventFlagMaskShift);
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{0, 1}));
}

TEST_F(KeyEventTest, CommandVPastesThePlainTextAndOtherKeysChangeNothing) {
    appkit::Pasteboard::general().clearContents();
    appkit::Pasteboard::general().setString("pasted ");
    // No text is attached: key 9 with Command is enough to paste, at the caret at 2.
    press(9, kCGEventFlagMaskCommand);
    press(116);  // Page Up
    EXPECT_EQ(desktop.text(field), u"abpasted 👨‍👩‍👧cd");
}

TEST_F(KeyEventTest, AKeyHeldWithControlTypesNothingWhileShiftAndOptionStillType) {
    constexpr CGEventFlags option = 0x80000;
    // Control suppresses the text that the event carries, even with Option held as well. The next
    // two strokes insert theirs one after the other, at 2 and at 3.
    press(8, kCGEventFlagMaskControl, u"c");
    press(8, kCGEventFlagMaskControl | option, u"c");
    press(0, option, u"å");
    press(0, kCGEventFlagMaskShift, u"A");
    EXPECT_EQ(desktop.text(field), u"abåA👨‍👩‍👧cd");
}

TEST_F(KeyEventTest, CommandASelectsTheWholeTextWhichTypingReplaces) {
    press(0, 0, u"a");  // a plain "a" is typed, not a selection
    EXPECT_EQ(desktop.text(field), u"aba👨‍👩‍👧cd");
    // The same key and text as the first stroke; the Command flag alone turns typing into
    // selecting. The range is the 12 units of the fixture plus the "a" just typed.
    press(0, kCGEventFlagMaskCommand, u"a");
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{0, 13}));
    press(49, 0, u"new");
    EXPECT_EQ(desktop.text(field), u"new");
}

TEST_F(KeyEventTest, FailedEventsAreNone) {
    EventPosting::setEventCreationFails(true);
    // Quartz accepts a null source, so the null result comes from the switch and not from the
    // argument.
    EXPECT_EQ(CGEventCreateKeyboardEvent(nullptr, 49, true), nullptr);
    EventPosting::setSourceCreationFails(true);
    EXPECT_EQ(CGEventSourceCreate(CGEventSourceStateID::privateState), nullptr);
}

// Marker offsets run through both texts with nothing counted between them: "Hi Ann," fills 0 to 7,
// so 3 to 10 is "Ann," and "see". The first text takes the replacement, the second just loses its
// part.
TEST_F(KeyEventTest, WebAreaEditsTheStaticTextsUnderItsMarkerSelection) {
    const ProcessId mail = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "mail.json");
    const NodeId body = *desktop.find(mail, "body");
    desktop.focus(body);
    // "Hi Ann," + "see you at noon.": select "Ann,see" across both texts.
    ASSERT_EQ(desktop.write({mail, body}, "AXSelectedTextMarkerRange",
                            AttributeValue(TextSpan{{body, 3}, {body, 10}})),
              Status::success);
    press(49, 0, u"Bo, ");
    EXPECT_EQ(desktop.text(*desktop.find(mail, "greeting")), u"Hi Bo, ");
    EXPECT_EQ(desktop.text(*desktop.find(mail, "line")), u" you at noon.");
    // Typing left the caret at 7, behind "Bo, ", so Delete takes that blank from the greeting and
    // leaves the second text alone.
    press(51);
    EXPECT_EQ(desktop.text(*desktop.find(mail, "greeting")), u"Hi Bo,");
}

// Offsets at the start: "Hello" 0 to 5, the line feed at 5, "world" 6 to 11, "See " 11 to 15, "the
// docs" 15 to 23. "earth" is as long as "world", so the later offsets still hold after the first
// edit.
TEST_F(KeyEventTest, EditorEditsTheStaticTextsUnderItsSelectedRange) {
    const ProcessId slack = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "slack.json");
    const NodeId composer = *desktop.find(slack, "composer");
    auto text = [&](std::string_view name) { return desktop.text(*desktop.find(slack, name)); };
    // ASSERT_EQ returns from the lambda alone: a failed write is reported, but the test goes on.
    auto select = [&](TextRange range) {
        ASSERT_EQ(desktop.write({slack, composer}, "AXSelectedTextRange", AttributeValue(range)), Status::success);
    };
    std::vector<Notification> notices;
    // The listener writes to a local vector while the desktop is a member that outlives it, so it
    // must be removed before the test ends.
    const auto listening = desktop.addListener([&](const Notification& notice) { notices.push_back(notice); });

    // "Hello", a blank line (one line feed), "world", "See ", "the docs": the
    // composer's range space. No selection is answered before one is made.
    EXPECT_EQ(desktop.read({slack, composer}, "AXSelectedTextRange").status, Status::noValue);
    select({6, 5});
    EXPECT_EQ(desktop.read({slack, composer}, "AXSelectedTextRange").value.get<TextRange>()->length, 5);
    // Drops what the selection itself announced, so the counts below belong to the typing.
    notices.clear();
    press(49, 0, u"earth");
    EXPECT_EQ(text("world"), u"earth");
    EXPECT_EQ(desktop.selectedRange(composer), (TextRange{11, 0}));
    auto announced = [&](std::string_view name, NodeId node) {
        return std::count_if(notices.begin(), notices.end(), [&](const Notification& notice) {
            return notice.name == name && notice.element.node == node;
        });
    };
    // One edit is announced on the static text that changed and again on the editor around it,
    // once for each.
    EXPECT_EQ(announced("AXValueChanged", *desktop.find(slack, "world")), 1);
    EXPECT_EQ(announced("AXValueChanged", composer), 1);
    EXPECT_EQ(announced("AXSelectedTextChanged", composer), 1);

    // Across two static texts: the first takes the replacement, the second loses its selected part.
    select({11, 8});
    // The eight units are "See " and "the ", which leaves "docs" in the second text.
    press(49, 0, u"Read ");
    EXPECT_EQ(text("seeText"), u"Read ");
    EXPECT_EQ(text("docsText"), u"docs");

    // Delete at the start of "earth" takes the blank line's line feed: the paragraph goes.
    select({6, 0});
    press(51);
    EXPECT_FALSE(desktop.find(slack, "emptyParagraph"));
    EXPECT_EQ(desktop.selectedRange(composer), (TextRange{5, 0}));
    // With the line feed gone "earth" starts at 5, so ten units cover both words. The emptied
    // second text stays in the tree as an element with no characters.
    select({0, 10});
    appkit::Pasteboard::general().clearContents();
    appkit::Pasteboard::general().setString("Hi", appkit::PasteboardType::string);
    press(9, kCGEventFlagMaskCommand);
    EXPECT_EQ(text("hello"), u"Hi");
    EXPECT_EQ(text("world"), u"");
    desktop.removeListener(listening);

    // A notes block of two static texts, "Book " and "the train", numbered in the block.
    const ProcessId notion = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "notion.json");
    const NodeId block = *desktop.find(notion, "bookBlock");
    desktop.focus(block);
    // Offset 5 is both the end of "Book " and the start of "the train". The replacement goes to
    // the text that holds the selected "the", not to the one that ends there.
    ASSERT_EQ(desktop.write({notion, block}, "AXSelectedTextRange", AttributeValue(TextRange{5, 3})), Status::success);
    press(49, 0, u"a");
    EXPECT_EQ(desktop.text(*desktop.find(notion, "book")), u"Book ");
    EXPECT_EQ(desktop.text(*desktop.find(notion, "train")), u"a train");
}

TEST_F(KeyEventTest, TypingIntoABlankLineOrAnEmptyEditorKeepsTheText) {
    const ProcessId editor = loadFixture(
        desktop, nlohmann::json{{"bundleIdentifier", "com.example.chat"},
                                {"windows", {{{"frame", {0, 0, 400, 300}}, {"children", {{{"id", "composer"}, {"role", "AXTextArea"}, {"focused", true},
                                                             {"children", {{{"id", "blank"}, {"role", "AXGroup"}}}}}}}}}}});
    const NodeId composer = *desktop.find(editor, "composer");
    // The group has no text element yet, so there is nothing at offset 0 to edit: typing must
    // create a static text inside the blank line.
    desktop.setSelectedRange(composer, {0, 0});
    press(49, 0, u"Hi");
    // A copy of the node, taken after the press so that its children include the new text.
    const Node blank = *desktop.node(*desktop.find(editor, "blank"));
    ASSERT_EQ(blank.children.size(), 1u);
    EXPECT_EQ(desktop.text(blank.children.front()), u"Hi");
    EXPECT_EQ(desktop.selectedRange(composer), (TextRange{2, 0}));

    // Now the editor has no children at all, and the new text is put directly under it.
    desktop.removeElement(blank.id);
    press(49, 0, u"again");
    const Node emptied = *desktop.node(composer);
    ASSERT_EQ(emptied.children.size(), 1u);
    EXPECT_EQ(desktop.text(emptied.children.front()), u"again");
}

TEST_F(KeyEventTest, AnEditorsImagesAreCaretStopsThatTheSelectionTakesAlong) {
    // "See the docs and ", a thumbs-up image, " now": the image counts
    // nothing in the range space but takes one press of the arrows.
    const ProcessId slack = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "slack.json");
    const NodeId composer = *desktop.find(slack, "composer");
    auto selectedText = [&] {
        const Answer answer = desktop.read({slack, composer}, "AXSelectedText");
        // The placeholder tells an answer without text from an empty string.
        return answer.value.text() ? *answer.value.text() : std::u16string(u"(none)");
    };
    // "See the docs and " ends at 28, where the image stands, and " now" fills 28 to 32.
    desktop.setSelectedRange(composer, {28, 4});
    EXPECT_EQ(selectedText(), u" now") << "a selected range holds only the images strictly inside it";

    desktop.setSelectedRange(composer, {28, 0});  // a caret stands before the images at its offset
    press(124, kCGEventFlagMaskShift);
    EXPECT_EQ(selectedText(), u"\uFFFC");
    // The range is the same as before the press although the image is now selected, so the
    // selected text has to be read to see the difference.
    EXPECT_EQ(desktop.selectedRange(composer), (TextRange{28, 0}));
    // Four more presses take the four units of " now", and just these add to the length.
    for (int i = 0; i < 4; ++i) press(124, kCGEventFlagMaskShift);
    EXPECT_EQ(selectedText(), u"\uFFFC now");
    EXPECT_EQ(desktop.selectedRange(composer), (TextRange{28, 4}));
    press(49, 0, u"👍 later");
    EXPECT_FALSE(desktop.find(slack, "thumbsUp")) << "the selected image went with the text";
    EXPECT_EQ(desktop.text(*desktop.find(slack, "nowText")), u"👍 later");
    EXPECT_TRUE(desktop.find(slack, "blobby"));
}

TEST_F(KeyEventTest, AnEditorCountsTheMarkupItHidesBehindAWidget) {
    // A heading's "# " is drawn as a marker: the text after it starts at 2.
    const ProcessId obsidian = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "obsidian.json");
    const NodeId note = *desktop.find(obsidian, "note");
    // The hidden "# " counts two units, so "Plan" is 2 to 6, although the heading's own text
    // starts with it.
    desktop.setSelectedRange(note, {2, 4});
    const Answer selected = desktop.read({obsidian, note}, "AXSelectedText");
    ASSERT_TRUE(selected.value.text());
    EXPECT_EQ(*selected.value.text(), u"Plan");
    press(49, 0, u"Plans");
    EXPECT_EQ(desktop.text(*desktop.find(obsidian, "heading")), u"Plans");
    // The marker keeps its zero-width space: the edit goes to the heading text alone.
    EXPECT_EQ(desktop.text(*desktop.find(obsidian, "headingMarker")), u"\u200b");
}

TEST_F(KeyEventTest, DeleteOverSelectedBlanksInAnEditorTakesTwoPresses) {
    const ProcessId chat = loadFixture(desktop, test_support::composedEditorFixture("com.example.chat", u"a  b"));
    const NodeId composer = *desktop.find(chat, "field");
    // The two blanks are at 1 and 2, so the collapsed caret stands at 3, and the second press
    // takes the blank at 2.
    desktop.setSelectedRange(composer, {1, 2});
    press(51);
    EXPECT_EQ(desktop.text(*desktop.find(chat, "line")), u"a  b") << "the first press collapses the selection";
    EXPECT_EQ(desktop.selectedRange(composer), (TextRange{3, 0}));
    press(51);
    EXPECT_EQ(desktop.text(*desktop.find(chat, "line")), u"a b");
}

}  // namespace
}  // namespace platform::desktop

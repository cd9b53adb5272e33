/*
 * Checks text layout by itself first, then a simulated desktop that is filled from JSON fixtures.
 * The layout tests derive their wrap widths from measured text, so they hold for whatever widths
 * the font has. The desktop tests load an application, look its elements up by their fixture ids,
 * and then read, edit or move them through one Desktop object. What they compare is the answers,
 * the order of the announcements and the number of requests, since hooks, listeners and faults can
 * all step in between a request and its answer.
 */
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/desktop/WindowServer.hpp"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

using nlohmann::json;

// How wide `text` is set on one line, in the default style.
double textLayoutTestWidthOf(std::u16string_view text) {
    // A width of 0 has to mean "do not wrap" here. If the text were broken into lines, the bounds
    // would give the width of the widest line instead of that of the whole run.
    const TextLayout unwrapped(text, Rect(0, 0, 0, 100));
    return unwrapped.boundsForRange({0, static_cast<std::int64_t>(text.size())})->width();
}

// A TextRange is a start and a length, so each line starts where the one before it ends: 0 + 8 =
// 8, 8 + 6 = 14. The lines cover the text without gaps, blanks and line breaks included.
TEST(TextLayoutTest, WrapsAtTheLastBlankThatFitsAndBreaksAtLineBreaks) {
    // Room for "one two t", not for "three".
    const TextLayout layout(u"one two three\nfour", Rect(0, 0, textLayoutTestWidthOf(u"one two t"), 100));
    // Fatal on purpose: the expectations below index the lines, which would read past the vector
    // if there were fewer.
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[0], (TextRange{0, 8}));   // "one two " (the blank hangs)
    EXPECT_EQ(layout.lines()[1], (TextRange{8, 6}));   // "three\n"
    EXPECT_EQ(layout.lines()[2], (TextRange{14, 4}));  // "four"
    // Index 13 is the "\n" itself (8 + 5). A break belongs to the line it ends, not to the one it
    // starts.
    EXPECT_EQ(layout.lineForIndex(13), 1);
    // 18 is the length of the text, where no character stands but a caret can, so it still has a
    // line. One further, 19, has none.
    EXPECT_EQ(layout.lineForIndex(18), 2);  // the end of the text
    EXPECT_FALSE(layout.lineForIndex(19));
    EXPECT_EQ(layout.characterRect(8)->minX(), 0) << "a wrapped line starts at the left edge";
    // "two three\nf": one rectangle for each line's part.
    EXPECT_EQ(layout.lineBoundsForRange({4, 11}), (std::vector<Rect>{*layout.boundsForRange({4, 4}),
                                                                      *layout.boundsForRange({8, 6}),
                                                                      *layout.boundsForRange({14, 1})}));
    // An empty range has no part on any line and so gives no rectangles, unlike boundsForRange,
    // which answers an empty range with a caret of no width.
    EXPECT_TRUE(layout.lineBoundsForRange({4, 0}).empty());

    // The extra 0.5 keeps a rounding difference from pushing the "e" to the next line, and is too
    // little to let the "f" in.
    const TextLayout unbroken(u"abcdefghijkl", Rect(0, 0, textLayoutTestWidthOf(u"abcde") + 0.5, 100));
    EXPECT_EQ(unbroken.lines()[0], (TextRange{0, 5}));  // no blank: cut mid-word

    const TextLayout endsInBreak(u"ab\n", Rect(0, 0, 80, 100));
    // A final break opens one more line, empty and starting at 3, so that a caret behind the break
    // has a line to stand on.
    EXPECT_EQ(endsInBreak.lines().back(), (TextRange{3, 0}));
    const TextLayout empty(u"", Rect(0, 0, 80, 100));
    // Even an empty text has one line; code that takes the first or last line needs no special
    // case for it.
    EXPECT_EQ(empty.lines(), std::vector<TextRange>{(TextRange{0, 0})});
}

TEST(TextLayoutTest, CharactersAdvanceByTheirFontsWidthsOnLinesOfTheLineHeight) {
    // The indices used below: 0 is a narrow "i", 8 the first "m", 14 the closing "h", 15 the line
    // break and 16 the "n" of "next".
    const std::u16string text = u"illicit mammoth\nnext";
    const TextLayout layout(text, Rect(10, 20, 400, 100));
    // A narrow letter and a wide one, each starting where the one before ends.
    EXPECT_LT(layout.characterRect(0)->width() * 2, layout.characterRect(8)->width());
    // Stops at 14, the last letter before the break. The tolerance is for positions that are added
    // up in floating point.
    for (std::int64_t index = 1; index < 15; ++index)
        EXPECT_NEAR(layout.characterRect(index)->minX(), layout.characterRect(index - 1)->maxX(), 1e-3) << index;
    EXPECT_EQ(layout.characterRect(0)->origin, (Point{10, 20}));
    // The second line starts one line height further down, 20 + 16 = 36, and back at the left
    // edge, 10.
    EXPECT_EQ(layout.characterRect(16)->origin, (Point{10, 36}));  // "n" of the second line
    EXPECT_EQ(layout.characterRect(16)->height(), 16);

    // Twice the size, twice the advance.
    TextLayoutStyle large;
    large.fontSize = 24;
    large.lineHeight = 32;
    // The rectangle is doubled along with the font, which leaves the larger text the same room to
    // be set in. Only the width of the "m" is compared, so its position does not matter.
    const double ratio = TextLayout(text, Rect(10, 20, 800, 200), large).characterRect(8)->width() /
                         layout.characterRect(8)->width();
    EXPECT_NEAR(ratio, 2, 0.1);

    // A character outside the Basic Multilingual Plane: both halves are the one glyph.
    const TextLayout pair(u"a\U0001F600b", Rect(0, 0, 200, 100));
    // The indices count UTF-16 units: "a" is 0, the two surrogates are 1 and 2, and "b" is 3.
    // Asking for either half has to give the whole glyph, and "b" follows that glyph once, not
    // twice.
    EXPECT_EQ(pair.characterRect(1), pair.characterRect(2));
    EXPECT_NEAR(pair.characterRect(3)->minX(), pair.characterRect(1)->maxX(), 1e-3);
}

TEST(TextLayoutTest, BoundsAreTheUnionOfCharacterRectanglesAndCaretsHaveNoWidth) {
    const TextLayout layout(u"abc\ndef", Rect(10, 20, 200, 100));
    // The break takes index 3, so "d" is 4 and the text is 7 long.
    const Rect b = *layout.characterRect(1), c = *layout.characterRect(2), d = *layout.characterRect(4);
    EXPECT_EQ(layout.boundsForRange({1, 1}), b);
    EXPECT_EQ(layout.boundsForRange({2, 3}), c.united(*layout.characterRect(3)).united(d));  // "c\nd" spans both lines
    EXPECT_GE(layout.characterRect(3)->minX(), c.maxX()) << "the break stands after the line's last character";
    // The caret before "d" stands at the start of the second line, 20 + 16 = 36, and not behind
    // the break on the first, though both places lie between the same two characters.
    EXPECT_EQ(layout.boundsForRange({4, 0}), Rect(10, 36, 0, 16));
    // No character stands at 7, so the caret takes its place from the right edge of the one before
    // it.
    const Rect end = *layout.boundsForRange({7, 0});  // after the last character
    EXPECT_NEAR(end.minX(), layout.characterRect(6)->maxX(), 1e-3);
    EXPECT_EQ(end.size, (Size{0, 16}));
    // A range that runs past the end is cut to what exists, here the characters 5 and 6.
    EXPECT_EQ(layout.boundsForRange({5, 99}), layout.characterRect(5)->united(*layout.characterRect(6)));  // cut
    // Starting at 8, beyond the end at 7, there is nothing to cut to and the answer is empty.
    // Index 7 is a valid caret place but not a character, so it has no character rectangle.
    EXPECT_FALSE(layout.boundsForRange({8, 1}));
    EXPECT_FALSE(layout.characterRect(7));

    TextLayoutStyle nextLine;
    nextLine.breakCharacterOnNextLine = true;
    const TextLayout moved(u"abc\ndef", Rect(10, 20, 200, 100), nextLine);
    // With this style the break's rectangle moves from the end of "abc" to the start of the line
    // below, the same origin that "d" has.
    EXPECT_EQ(moved.characterRect(3)->origin, (Point{10, 36}));
}

// GoogleTest builds a new object of this class for each test, so every test starts from an empty
// desktop and nothing loaded or injected leaks into the next.
class DesktopTest : public ::testing::Test {
protected:
    // Loads one window with a focused text field in which "hello" is selected, and returns the
    // process id that the lookups by fixture id need. The field refers to a label that comes after
    // it, so references can be resolved only once the whole tree is known.
    ProcessId loadEditor() {
        return loadFixture(desktop, json::parse(R"({
            "bundleIdentifier": "com.example.Editor", "name": "Editor",
            "windows": [{"id": "window", "title": "Doc", "frame": [100, 100, 400, 300], "children": [
                {"id": "field", "role": "AXTextField", "value": "hello world", "selectedRange": [0, 5],
                 "frame": [110, 120, 200, 20], "focused": true,
                 "attributes": {"AXTitleUIElement": {"ref": "label"}, "AXDescription": null}},
                {"id": "label", "role": "AXStaticText", "value": "Name"}
            ]}]})"));
    }

    Desktop desktop;
};

TEST_F(DesktopTest, FixtureBuildsTheTreeWithReferencesFocusAndEmptyAttributes) {
    const ProcessId pid = loadEditor();
    const NodeId field = *desktop.find(pid, "field");
    EXPECT_EQ(desktop.focusedElement(), field);
    EXPECT_EQ(desktop.frontmostApplication(), pid);
    EXPECT_EQ(desktop.read({pid, field}, "AXTitleUIElement").value.get<ElementLink>()->node, *desktop.find(pid, "label"));
    // An attribute given as null exists but has no value; one the fixture leaves out is not
    // supported at all. The two statuses must stay apart.
    EXPECT_EQ(desktop.read({pid, field}, "AXDescription").status, Status::noValue);
    EXPECT_EQ(desktop.read({pid, field}, "AXHelp").status, Status::attributeUnsupported);
    // The fixture gives no selected text: it is worked out from the value and the selected range,
    // five characters from 0.
    EXPECT_EQ(desktop.read({pid, field}, "AXSelectedText").value, AttributeValue(u"hello"));
    // Node 0 of a process stands for the application itself rather than for an element in its
    // tree.
    EXPECT_EQ(desktop.read({pid, 0}, "AXFocusedUIElement").value, AttributeValue(ElementLink{pid, field}));

    // A selection left past a text that has since shrunk reads as empty.
    desktop.setSelectedRange(field, {11, 0});
    // 11 was the end of "hello world", but the new text is 2 long. Cutting the selected text out
    // at 11 without a check would reach outside the string.
    desktop.setAttribute(field, "AXValue", AttributeValue(u"hi"));
    EXPECT_EQ(desktop.read({pid, field}, "AXSelectedText").value, AttributeValue(u""));
}

TEST_F(DesktopTest, ASharedTextIsGivenOnceAndShownByEveryElementThatNamesIt) {
    // The pieces are joined into one text of 12 + 11 = 23 characters. The range [12, 11] of the
    // second element marks the second piece as its share.
    const ProcessId pid = loadFixture(desktop, json::parse(R"({
        "bundleIdentifier": "com.example.Pages", "sharedTexts": {"body": ["first page, ", "second page"]},
        "windows": [{"children": [
            {"id": "one", "role": "AXTextArea", "value": {"sharedText": "body"}},
            {"id": "two", "role": "AXTextArea", "value": {"sharedText": "body"},
             "attributes": {"AXSharedCharacterRange": {"range": [12, 11]}}}]}]})"));
    // Both elements give the whole text, also the one whose shared range covers just the second
    // page: that range does not cut the value.
    for (const char* name : {"one", "two"}) {
        EXPECT_EQ(desktop.text(*desktop.find(pid, name)), u"first page, second page") << name;
    }
    EXPECT_THROW(loadFixture(desktop, json::parse(R"({"bundleIdentifier": "a", "windows": [{"children": [
                     {"role": "AXTextArea", "value": {"sharedText": "missing"}}]}]})")),
                 FixtureError);
}

// A hook runs before the request is answered, so what it changes is what the
// request sees; a hook's own requests do not run hooks again.
TEST_F(DesktopTest, RequestHooksRunWhenTheirElementOrAttributeIsAskedFor) {
    const ProcessId pid = loadEditor();
    const NodeId field = *desktop.find(pid, "field");
    const NodeId label = *desktop.find(pid, "label");
    int anyRequest = 0;
    int valueRequests = 0;
    // Without an attribute name the hook runs for any request on the field. It reads the field
    // itself, which would recurse without end if a hook's own requests ran hooks.
    desktop.onRequest(field, std::nullopt, [&] {
        ++anyRequest;
        desktop.read({pid, field}, "AXValue");
    });
    // The returned handle is kept because it is what removes this hook again further down.
    const auto hook = desktop.onRequest(label, "AXValue", [&] {
        ++valueRequests;
        desktop.setAttribute(label, "AXValue", AttributeValue(u"Changed"));
    });

    desktop.read({pid, field}, "AXRole");
    desktop.readMultiple({pid, field}, {"AXRole", "AXChildren"});
    // One run for the single read and one for the multiple read, though that one names two
    // attributes. The hook's own reads add nothing.
    EXPECT_EQ(anyRequest, 2);
    desktop.read({pid, label}, "AXRole");
    EXPECT_EQ(valueRequests, 0);
    // The answers come in the order the names were given, so index 1 is the value, already changed
    // by the hook that this request set off.
    EXPECT_EQ(desktop.readMultiple({pid, label}, {"AXRole", "AXValue"}).answers[1].value, AttributeValue(u"Changed"));
    EXPECT_EQ(valueRequests, 1);
    desktop.removeRequestHook(hook);
    desktop.read({pid, label}, "AXValue");
    EXPECT_EQ(valueRequests, 1);
}

TEST_F(DesktopTest, MalformedFixturesAreRejectedWithTheirPlace) {
    // The first four break the structure: a missing identifier, a misspelt key, a reference to an
    // id that no element has, and a frame of three numbers. The others are valid JSON whose
    // numbers do not fit: 1e300 is beyond any integer type and -1e19 is below the smallest signed
    // 64-bit value, about -9.2e18. Such values must be refused before they are converted, as
    // casting an out-of-range double to an integer is undefined in C++.
    const std::vector<std::string> fixtures = {
        R"({"name": "no identifier"})",
        R"({"bundleIdentifier": "a", "windows": [{"children": [{"rol": "AXGroup"}]}]})",
        R"({"bundleIdentifier": "a", "windows": [{"children": [{"role": "AXGroup", "attributes": {"AXTitleUIElement": {"ref": "nobody"}}}]}]})",
        R"({"bundleIdentifier": "a", "windows": [{"frame": [1, 2, 3]}]})",
        // Numbers past their type.
        R"({"bundleIdentifier": "a", "windows": [{"number": 1e300}]})",
        R"({"bundleIdentifier": "a", "windows": [{"number": -1}]})",
        R"({"bundleIdentifier": "a", "windows": [{"layer": 1e300}]})",
        R"({"bundleIdentifier": "a", "windows": [{"selectedRange": [1e300, 0]}]})",
        R"({"bundleIdentifier": "a", "windows": [{"attributes": {"AXRange": {"range": [0, -1e19]}}}]})",
    };
    for (const auto& fixture : fixtures) {
        EXPECT_THROW(loadFixture(desktop, json::parse(fixture)), FixtureError) << fixture;
    }

    // Built in code, past the depth the parser lets through: element and value nesting.
    json tree = {{"role", "AXGroup"}};
    json values = json::array();
    // Each round wraps both values once more, so one ends as 601 groups inside each other and the
    // other as 601 nested arrays.
    for (int level = 0; level < 600; ++level) {
        // json::array is spelled out because brace lists are ambiguous in nlohmann::json: a list
        // of pairs becomes an object, and one value in braces may be copied instead of wrapped,
        // which would add no level.
        tree = {{"role", "AXGroup"}, {"children", json::array({tree})}};
        values = json::array({values});
    }
    // Elements and attribute values nest independently, so each needs its own limit on depth. The
    // wanted result is an error that can be caught, not an exhausted stack.
    EXPECT_THROW(loadFixture(desktop, json{{"bundleIdentifier", "deep"}, {"windows", json::array({tree})}}), FixtureError);
    EXPECT_THROW(loadFixture(desktop, json{{"bundleIdentifier", "deep"}, {"attributes", {{"AXList", values}}}}),
                 FixtureError);
}

TEST_F(DesktopTest, TypingReplacesTheSelectionAndAnnouncesValueThenSelection) {
    const ProcessId pid = loadEditor();
    const NodeId field = *desktop.find(pid, "field");
    std::vector<std::string> announced;
    desktop.addListener([&](const Notification& notification) {
        EXPECT_EQ(notification.element, (ElementLink{pid, field}));
        announced.push_back(notification.name);
    });

    // The fixture selects "hello", so "Hi" takes the place of those five characters and the caret
    // ends up behind it, at 2.
    ASSERT_TRUE(desktop.insertText(u"Hi"));
    EXPECT_EQ(desktop.text(field), u"Hi world");
    EXPECT_EQ(desktop.selectedRange(field), (TextRange{2, 0}));
    // With nothing selected, the one character before the caret goes: "Hi world" becomes "H
    // world".
    ASSERT_TRUE(desktop.deleteBackward());
    EXPECT_EQ(desktop.text(field), u"H world");
    EXPECT_EQ(announced, (std::vector<std::string>{"AXValueChanged", "AXSelectedTextChanged", "AXValueChanged",
                                                   "AXSelectedTextChanged"}));
}

// A listener may close the element it is told about; the edit still
// announces the rest for that element, not for freed memory.
TEST_F(DesktopTest, ListenerMayRemoveTheElementBeingEdited) {
    const ProcessId pid = loadEditor();
    const NodeId field = *desktop.find(pid, "field");
    std::vector<std::pair<std::string, ElementLink>> announced;
    desktop.addListener([&](const Notification& notification) {
        announced.emplace_back(notification.name, notification.element);
        // The removal happens while the edit is still in the middle of its announcements, so the
        // edit cannot hold on to the node across this call.
        if (notification.name == "AXValueChanged") desktop.removeElement(field);
    });

    ASSERT_TRUE(desktop.insertText(u"Hi"));
    EXPECT_FALSE(desktop.node(field));
    // The order shows the nesting. The listener removes the field during the first announcement,
    // so the removal announces its own changes before the edit goes on to the selection. The size
    // is checked fatally because index 2 is read next.
    ASSERT_EQ(announced.size(), 4u);
    EXPECT_EQ(announced[2], std::make_pair(std::string("AXLayoutChanged"), ElementLink{pid, *desktop.find(pid, "window")}));
    // The link is a plain pair of process and node id, so it can still name the field after the
    // node is gone.
    EXPECT_EQ(announced.back(), std::make_pair(std::string("AXSelectedTextChanged"), ElementLink{pid, field}));
}

TEST_F(DesktopTest, FaultsReplaceTheAnswerAndEveryRequestIsCounted) {
    const ProcessId pid = loadEditor();
    const NodeId field = *desktop.find(pid, "field");
    desktop.resetRequestCount();
    desktop.injectFault(field, "AXValue", {FaultKind::cannotComplete, std::nullopt});
    // A wrong type is a successful answer with an unexpected value: a number where a role is
    // normally a text.
    desktop.injectFault(field, "AXRole", {FaultKind::wrongType, AttributeValue(std::int64_t{7})});
    EXPECT_EQ(desktop.read({pid, field}, "AXValue").status, Status::cannotComplete);
    EXPECT_EQ(desktop.read({pid, field}, "AXRole").value, AttributeValue(std::int64_t{7}));
    // A hanging application fails a multiple read as a whole.
    EXPECT_EQ(desktop.readMultiple({pid, field}, {"AXRole", "AXValue"}).status, Status::cannotComplete);
    // Two single reads and one multiple read, which counts once however many attributes it names.
    EXPECT_EQ(desktop.requestCount(), 3u);
    // The count by name covers the single read alone; the multiple read that also asked for the
    // value is not added to it.
    EXPECT_EQ(desktop.requestCount("AXValue"), 1u);
    desktop.clearFaults();
    // A fault covers the answer and leaves the stored value as it was.
    EXPECT_EQ(desktop.read({pid, field}, "AXValue").value, AttributeValue(u"hello world"));
}

TEST_F(DesktopTest, WindowListFollowsTheWindowsAndServesExtraEntriesAsGiven) {
    const ProcessId pid = loadEditor();
    const NodeId window = *desktop.find(pid, "window");
    // The window goes from (100, 100) to (200, 150), so its content shifts by (100, 50) and the
    // field from (110, 120) to (210, 170).
    desktop.moveWindow(window, {200, 150});
    EXPECT_EQ(desktop.node(*desktop.find(pid, "field"))->frame, Rect(210, 170, 200, 20));  // content moves along

    desktop.addWindowListEntry(json{{"kCGWindowOwnerName", "Dock"}, {"kCGWindowLayer", 20}});
    auto list = CGWindowListCopyWindowInfo(kCGWindowListOptionOnScreenOnly | kCGWindowListExcludeDesktopElements,
                                           kCGNullWindowID);
    ASSERT_TRUE(list && list->size() == 2);
    // The windows of the desktop come first and the added entry after them, which the indices here
    // rely on.
    const json& entry = (*list)[0];
    EXPECT_EQ(entry["kCGWindowOwnerName"], "Editor");
    EXPECT_EQ(entry["kCGWindowOwnerPID"], pid);
    EXPECT_EQ(entry["kCGWindowLayer"], 0);
    EXPECT_EQ(entry["kCGWindowBounds"], (json{{"X", 200.0}, {"Y", 150.0}, {"Width", 400.0}, {"Height", 300.0}}));
    EXPECT_EQ(entry["kCGWindowName"], "Doc");
    // The added entry had no bounds and none are filled in, so readers of the list have to cope
    // with missing keys.
    EXPECT_FALSE((*list)[1].contains("kCGWindowBounds"));

    // Minimizing takes the window off the list of what is on screen, leaving the added entry alone
    // there. The list of all windows still has both.
    desktop.setMinimized(window, true);
    EXPECT_EQ(CGWindowListCopyWindowInfo(kCGWindowListOptionOnScreenOnly, kCGNullWindowID)->size(), 1u);
    EXPECT_EQ(CGWindowListCopyWindowInfo(kCGWindowListOptionAll, kCGNullWindowID)->size(), 2u);
    // An unavailable list is no list at all, which callers must tell apart from an empty one.
    desktop.setWindowListAvailable(false);
    EXPECT_FALSE(CGWindowListCopyWindowInfo(kCGWindowListOptionAll, kCGNullWindowID));
}

TEST_F(DesktopTest, WebAreasNumberTheirStaticTextsEndToEnd) {
    const ProcessId pid = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "mail.json");
    const ElementLink body{pid, *desktop.find(pid, "body")};
    const ElementLink line{pid, *desktop.find(pid, "line")};
    EXPECT_EQ(desktop.read(body, "AXEndTextMarker").value, AttributeValue(TextPosition{body.node, 23}));
    // The line's 16 characters run from 7 to 23, so the texts before it take up the first 7. Both
    // ends are counted from the web area, not from the line's own start, and the result can be
    // passed straight on to ask for the string.
    const auto span = desktop.readParameterized(body, "AXTextMarkerRangeForUIElement", line).value;
    EXPECT_EQ(span, AttributeValue(TextSpan{{body.node, 7}, {body.node, 23}}));
    EXPECT_EQ(desktop.readParameterized(body, "AXStringForTextMarkerRange", span).value, AttributeValue(u"see you at noon."));
}

}  // namespace
}  // namespace platform::desktop

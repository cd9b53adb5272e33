// The AI cursor's controller in the checked editor and in the fixture
// applications' own editors: when the cursor may be offered, where the
// selection's last character lies, and that each appearance is counted once.

#include "AICursorFixture.hpp"

#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/menu-bar/CheckingPauseState.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

namespace Scribora::testing {
namespace ai_cursor_controller_tests {

using platform::foundation::TextRange;
namespace AX = AccessibilityExtensions;

class AICursorControllerTest : public AICursorTest {
protected:
    // The editor's own rectangle of one character, in screen coordinates.
    platform::ui::Rect characterCell(std::int64_t index) const {
        // The index must be one that the layout has a cell for, as the result is used without a
        // test.
        const auto cell = simulated.layout(node("editor"))->characterRect(index);
        return {cell->minX(), cell->minY(), cell->width(), cell->height()};
    }
    std::optional<platform::ui::Rect> lastCharacterFrame() {
        // Strips the frame of its coordinate system, so that the tests can compare bare rectangles
        // or the lack of one.
        const auto& frame = cursor->position().selectionLastCharacterFrame();
        if (!frame) return std::nullopt;
        return frame->rect();
    }
    // Counts evaluations by the line each one logs. The log keeps growing through a test, so
    // compare with a count taken earlier.
    std::size_t evaluations() const { return logLines("> frame:"); }
};

TEST_F(AICursorControllerTest, EachTestOfTheRuleAloneMakesTheCursorIneligible) {
    auto& settings = SettingsStore::shared();
    auto& checker = Checker::shared();
    auto& monitor = AXMonitor::shared();
    auto& userEvents = UserEventHandler::shared();
    // Kept so that the rows below can put back the very focus and language the fixture set up.
    const auto focus = monitor.focus.get();
    const auto language = checker.language.get();
    ASSERT_TRUE(language.has_value()) << "the checker names the editor's language";
    const std::string excluded = *AppInfo::builtInExcludedBundleIDs().begin();
    // One condition of the rule: `fail` breaks it and `restore` mends it. A restore must leave the
    // fixture's state behind, because the next row starts from it.
    struct Row {
        const char* name;
        std::function<void()> fail;
        std::function<void()> restore;
    };
    // The lambdas capture the locals above by reference, which is sound because the table is used
    // only within this test. A new condition of the rule needs a row here.
    const Row rows[] = {
        {"setting off", [&] { settings.setHasAICursorEnabled(false); }, [&] { settings.setHasAICursorEnabled(true); }},
        {"local server", [&] { settings.setServerType("local"); }, [&] { settings.setServerType("cloud"); }},
        {"paused until a date",
         [&] { checker.checkingPauseState = CheckingPauseState::pausedUntil(platform::runtime::wallNow() + std::chrono::hours(1)); },
         [&] { checker.checkingPauseState = CheckingPauseState::notPaused(); }},
        {"paused indefinitely", [&] { checker.checkingPauseState = CheckingPauseState::pausedIndefinitely(); },
         [&] { checker.checkingPauseState = CheckingPauseState::notPaused(); }},
        {"no focus", [&] { monitor.focus = std::nullopt; }, [&] { monitor.focus = focus; }},
        {"blocked application", [&] { settings.setBlockedAppInfos(std::vector<AppInfo>{AppInfo(kEditorApp)}); },
         [&] { settings.setBlockedAppInfos(std::vector<AppInfo>{}); }},
        {"excluded application", [&] { monitor.focus = focusRecord("editor", excluded); }, [&] { monitor.focus = focus; }},
        {"no language", [&] { checker.language = std::nullopt; }, [&] { checker.language = language; }},
        {"ignored application", [&] { monitor.isIgnoredAppFocused = true; }, [&] { monitor.isIgnoredAppFocused = false; }},
        {"dragging a window", [&] { userEvents.isDraggingWindow = true; }, [&] { userEvents.isDraggingWindow = false; }},
        {"scrolling", [&] { userEvents.isScrolling = true; }, [&] { userEvents.isScrolling = false; }},
    };
    // Without this starting point, a row could pass because something else already made the cursor
    // ineligible.
    ASSERT_TRUE(cursor->isEligible());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.fail();
        settleCursor();
        EXPECT_FALSE(cursor->isEligible());
        row.restore();
        settleCursor();
        // Being eligible again shows that the row's own condition was the cause, and that nothing
        // is carried into the next row.
        EXPECT_TRUE(cursor->isEligible());
    }
}

TEST_F(AICursorControllerTest, AGestureTurnsEligibilityOffOnTheNextFrameAndBackOnTheFrameAfterItEnds) {
    auto& userEvents = UserEventHandler::shared();
    // Both flags go through the same sequence. The single frames() calls matter: settling the
    // cursor instead would hide a change that comes later than the next frame.
    for (auto* gesture : {&userEvents.isScrolling, &userEvents.isDraggingWindow}) {
        *gesture = true;
        frames();
        EXPECT_FALSE(cursor->isEligible());
        *gesture = false;
        frames();
        EXPECT_TRUE(cursor->isEligible());
    }
}

TEST_F(AICursorControllerTest, ABurstOfSelectionChangesInOneFrameIsEvaluatedOnce) {
    select(4, 5);
    // Taken after the first selection has settled, so that only the burst is counted.
    const auto before = evaluations();
    auto& range = selection.range;
    range = TextRange{4, 6};
    range = TextRange{4, 7};
    range = TextRange{4, 8};
    // The three assignments come before any frame runs, so they must add one evaluation and not
    // three. The second frame would reveal one that had been put off.
    frames(2);
    EXPECT_EQ(evaluations(), before + 1);
}

// One selection in one application's editor, and where its last character
// lies: in which static text (or the editor itself) and at which of its
// characters, or nowhere.
struct LastCharacterCase {
    const char* name;
    const char* fixture;  // in the accessibility fixtures; none: the checked editor
    const char* editor;   // focused, holds the selection
    // Keys given to the fixture's elements by id: what these queries need and
    // the fixture leaves out (frames, a Slack composer's description).
    const char* additions;
    // The selection in the editor's own range space: the first occurrence of
    // `selected` (empty: a caret at the start).
    std::u16string selected;
    // The expected cell is worked out from this element's own text, so `selected` must occur there
    // as well as in the editor's text.
    const char* endElement;  // holds the last character; none: no frame
    // How the application's rectangle differs from the layout's cell.
    enum class Kind { plain, mailShiftedLeft, mailLineBreak, webRuntimeTaller } kind = Kind::plain;
};

// The fixture with `additions` merged into its elements of those ids.
nlohmann::json withAdditions(nlohmann::json fixture, const nlohmann::json& additions) {
    // A stack of pointers into the copy walks the tree without recursion. An element is updated
    // before its children are pushed, so an addition may even replace them without leaving stale
    // pointers on the stack.
    std::vector<nlohmann::json*> pending;
    for (auto& window : fixture["windows"]) pending.push_back(&window);
    while (!pending.empty()) {
        nlohmann::json& element = *pending.back();
        pending.pop_back();
        // Keys of the same name are overwritten and the others kept: "greeting" in the Mail row
        // gets the value "Hi Ann,\n" and keeps its role. Elements without an id stay as they are,
        // but their children are still visited.
        if (element.contains("id") && additions.contains(element["id"].get<std::string>()))
            element.update(additions[element["id"].get<std::string>()]);
        if (element.contains("children"))
            for (auto& child : element["children"]) pending.push_back(&child);
    }
    return fixture;
}

TEST_F(AICursorControllerTest, TheFrameIsThatOfTheLastSelectedCharacterInEachApplicationsEditor) {
    using Kind = LastCharacterCase::Kind;
    const LastCharacterCase cases[] = {
        {"a caret", nullptr, "editor", "{}", u"", nullptr},
        {"one character", nullptr, "editor", "{}", u"f", "editor"},
        {"a phrase", nullptr, "editor", "{}", u"first sentence", "editor"},
        {"Mail", "mail.json", "body", "{}", u"you at", "line", Kind::mailShiftedLeft},
        {"Mail's line break", "mail.json", "body", R"({"greeting": {"value": "Hi Ann,\n"}})", u"Ann,\n", "greeting",
         Kind::mailLineBreak},
        {"Obsidian", "obsidian.json", "note",
         R"({"bulletLine": {"frame": [200, 104, 700, 28]}, "item": {"frame": [226, 112, 664, 16]}})", u"milk", "item",
         Kind::webRuntimeTaller},
        // Its parse ends the selection in the composer's own text.
        {"Signal", "signal.json", "composer", "{}", u"my way", "composer", Kind::webRuntimeTaller},
        {"Slack", "slack.json", "composer",
         R"({"composer": {"description": "Message general"}, "world": {"frame": [310, 650, 880, 16]}})", u"orl", "world",
         Kind::webRuntimeTaller},
        {"Teams", "teams.json", "composer", R"({"after": {"frame": [310, 640, 600, 16]}})", u"Than", "after",
         Kind::webRuntimeTaller},
        // The page's editor, whose range space is the one its parse numbers.
        {"Notion", "notion.json", "root", R"({"root": {"frame": [190, 90, 800, 600]}})", u"the bag", "pack",
         Kind::webRuntimeTaller},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Rows without a fixture use the application that is already being checked; the others
        // replace this with the one they focus.
        platform::desktop::ProcessId app = pid;
        if (row.fixture) {
            std::ifstream file(std::filesystem::path(AX_FIXTURES_DIR) / row.fixture);
            app = focusApplication(withAdditions(nlohmann::json::parse(file), nlohmann::json::parse(row.additions)).dump(),
                                   row.editor);
        }
        const auto named = [&](const char* id) { return simulated.find(app, id).value_or(0); };
        const auto editor = AXUIElement::forNode(named(row.editor));
        // A web area's text is read through its text markers, since its selection is counted in
        // the text that spans its descendants. Other editors use their own node's text. Offsets
        // here are UTF-16 units.
        const std::u16string editorText = AX::role(editor) == AX::AXRoles::webArea ? AX::fullTextViaTextMarkers(editor)
                                                                                    : simulated.text(named(row.editor));
        // A string that is not found gives npos, which turns into -1 as a signed number and fails
        // the next check before a selection is set.
        const auto at = static_cast<std::int64_t>(editorText.find(row.selected));
        ASSERT_GE(at, 0) << "the editor holds the selection";
        simulated.setSelectedRange(named(row.editor), {at, static_cast<std::int64_t>(row.selected.size())});
        settleCursor();
        // With no end element there is no cell to compare with, so the row ends here.
        if (!row.endElement) {
            EXPECT_EQ(lastCharacterFrame(), std::nullopt);
            continue;
        }
        // The last character's cell as the application lays its text out.
        const std::u16string endText = simulated.text(named(row.endElement));
        // The same phrase is searched again because offsets in the end element differ from those
        // in the editor. In "Hi Ann,\n" the selection "Ann,\n" starts at 3 and has 5 units, so its
        // last one is 3 + 5 - 1 = 7, the line break. For that row the bounds are asked for the
        // empty range {7, 0} instead of one character.
        const auto last = static_cast<std::int64_t>(endText.find(row.selected) + row.selected.size() - 1);
        const auto cell = *simulated.layout(named(row.endElement))->boundsForRange({last, row.kind == Kind::mailLineBreak ? 0 : 1});
        platform::ui::Rect expected{cell.minX(), cell.minY(), cell.width(), cell.height()};
        if (row.kind == Kind::mailShiftedLeft || row.kind == Kind::mailLineBreak) expected.x -= 2;
        // The top moves up by as much as the height grows, so the bottom edge stays put: a cell at
        // y 112 and 16 high becomes y 108 and 20 high, ending at 128 both times.
        if (row.kind == Kind::webRuntimeTaller) {
            expected.y -= 4;
            expected.height += 4;
        }
        EXPECT_EQ(lastCharacterFrame(), expected);
        // Guards the dereference only; a missing frame has already failed the comparison above.
        if (const auto& frame = cursor->position().selectionLastCharacterFrame()) {
            EXPECT_EQ(frame->coordinateSystem().yDirection, CoordinateSystem::YDirection::topDown);
        }
    }
}

TEST_F(AICursorControllerTest, SlackAdjustedToNothingGivesNoFrame) {
    // Three emoji between two letters: the selection "b...c" holds two of
    // Slack's units and the parsed selection three emoji fewer.
    const auto app = focusApplication(R"({
      "bundleIdentifier": "com.tinyspeck.slackmacgap",
      "windows": [{"title": "general", "frame": [0, 25, 1280, 820], "children": [
        {"id": "composer", "role": "AXTextArea", "domClassList": ["ql-editor"], "description": "Message general",
         "focused": true,
         "frame": [300, 600, 900, 200], "children": [
          {"role": "AXGroup", "children": [
            {"role": "AXStaticText", "value": "ab", "frame": [310, 610, 40, 16]},
            {"role": "AXImage", "domClassList": ["c-emoji", "emoji"], "description": "Thumbs up emoji"},
            {"role": "AXImage", "domClassList": ["c-emoji", "emoji"], "description": "Thumbs up emoji"},
            {"role": "AXImage", "domClassList": ["c-emoji", "emoji"], "description": "Thumbs up emoji"},
            {"role": "AXStaticText", "value": "cd", "frame": [350, 610, 40, 16]}]}]}]}]})",
                                      "composer");
    const auto composer = *simulated.find(app, "composer");
    // Counted without the emoji the text is "abcd", so {1, 2} is "bc". Taking three emoji from a
    // length of two would give -1, and the log line checked below shows that the length stops at
    // 0.
    simulated.setSelectedRange(composer, {1, 2});
    settleCursor();
    EXPECT_GE(logLines("changing range from {1, 2}\n  to {1, 0}"), 1u);
    // With the range {1, 0}, start + length - 1 is 0, the letter "a", which was not selected. An
    // empty adjusted range must therefore give no frame at all.
    EXPECT_EQ(lastCharacterFrame(), std::nullopt) << "the character before the selection is not its last";
}

TEST_F(AICursorControllerTest, ACharacterOutsideTheEditorsFrameOrABlankEditorGivesNoFrame) {
    select(4, 14);
    ASSERT_TRUE(lastCharacterFrame());
    // The window shrunk to the selection's first characters: its end is out of view.
    const auto window = *simulated.node(node("window"))->frame;
    // The new right edge is the left edge of character 10, measured before the window shrinks,
    // while {4, 13} ends at character 4 + 13 - 1 = 16.
    simulated.setFrame(node("window"), {window.minX(), window.minY(), characterCell(10).minX() - window.minX(), window.height()});
    select(4, 13);
    EXPECT_EQ(lastCharacterFrame(), std::nullopt);
    simulated.setFrame(node("window"), window);
    // The same range has a frame again in the restored window, so the missing one was due to the
    // geometry and not to the range.
    select(4, 13);
    EXPECT_TRUE(lastCharacterFrame());
    checkEditor(u" \n  ");
    select(0, 0);
    EXPECT_EQ(lastCharacterFrame(), std::nullopt);
}

TEST_F(AICursorControllerTest, EachAppearanceSendsOneShownEventWithTheProcesssSubmissionId) {
    // An open card would hide the cursor and so keep the appearances from happening.
    ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
    for (int appearance = 0; appearance < 2; ++appearance) {
        select(0, 0);
        EXPECT_FALSE(isShown());
        select(4, 5);
        EXPECT_TRUE(isShown());
        // The selection changes while the cursor is already shown, which must not count as another
        // appearance: two passes with two selections each still give two events, not four.
        select(4, 6);
    }
    const auto shown = eventsNamed(TrackerEvent::ai_cursor_interaction);
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& event : shown) {
        EXPECT_EQ(event.context, TrackerEventContext::aiCursor);
        EXPECT_EQ(event.type, TrackerEventType::system);
        EXPECT_EQ(event.appID, kEditorApp);
        EXPECT_EQ(event.properties->at("action"), "shown-ai-cursor");
        EXPECT_EQ(event.properties->at("actionSource"), "selected-text");
        // Both events carry the same id, since it belongs to the process and not to a single
        // appearance.
        EXPECT_EQ(event.properties->at("submissionId"), AICursor::submissionId().uuidString());
    }
}

}  // namespace ai_cursor_controller_tests
}  // namespace Scribora::testing

// The AI cursor's controller in the checked editor: when the cursor may be
// offered, where the selection's last character lies, and that each
// appearance is counted once.

#include "AICursorFixture.hpp"

#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/menu-bar/CheckingPauseState.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <functional>

namespace Scribora::testing {
namespace ai_cursor_controller_tests {

using platform::foundation::TextRange;

class AICursorControllerTest : public AICursorTest {
protected:
    // The editor's own rectangle of one character, in screen coordinates.
    platform::ui::Rect characterCell(std::int64_t index) const {
        const auto cell = simulated.layout(node("editor"))->characterRect(index);
        return {cell->minX(), cell->minY(), cell->width(), cell->height()};
    }
    std::optional<platform::ui::Rect> lastCharacterFrame() {
        const auto& frame = cursor->position().selectionLastCharacterFrame();
        if (!frame) return std::nullopt;
        return frame->rect();
    }
    std::size_t evaluations() const { return logLines("> frame:"); }
};

TEST_F(AICursorControllerTest, EachTestOfTheRuleAloneMakesTheCursorIneligible) {
    auto& settings = SettingsStore::shared();
    auto& checker = Checker::shared();
    auto& monitor = AXMonitor::shared();
    auto& userEvents = UserEventHandler::shared();
    const auto focus = monitor.focus.get();
    const auto language = checker.language.get();
    ASSERT_TRUE(language.has_value()) << "the checker names the editor's language";
    const std::string excluded = *AppInfo::builtInExcludedBundleIDs().begin();
    struct Row {
        const char* name;
        std::function<void()> fail;
        std::function<void()> restore;
    };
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
    ASSERT_TRUE(cursor->isEligible());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.fail();
        settleCursor();
        EXPECT_FALSE(cursor->isEligible());
        row.restore();
        settleCursor();
        EXPECT_TRUE(cursor->isEligible());
    }
}

TEST_F(AICursorControllerTest, AGestureTurnsEligibilityOffOnTheNextFrameAndBackOnTheFrameAfterItEnds) {
    auto& userEvents = UserEventHandler::shared();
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
    const auto before = evaluations();
    auto& range = selection.range;
    range = TextRange{4, 6};
    range = TextRange{4, 7};
    range = TextRange{4, 8};
    frames(2);
    EXPECT_EQ(evaluations(), before + 1);
}

TEST_F(AICursorControllerTest, TheFrameIsThatOfTheLastSelectedCharacter) {
    select(4, 0);
    EXPECT_EQ(lastCharacterFrame(), std::nullopt) << "a caret shows no cursor";
    select(4, 1);
    EXPECT_EQ(lastCharacterFrame(), characterCell(4));
    select(4, 14);
    EXPECT_EQ(lastCharacterFrame(), characterCell(17));
    EXPECT_EQ(cursor->position().selectionLastCharacterFrame()->coordinateSystem().yDirection,
              CoordinateSystem::YDirection::topDown);
}

TEST_F(AICursorControllerTest, ACharacterOutsideTheEditorsFrameOrABlankEditorGivesNoFrame) {
    select(4, 14);
    ASSERT_TRUE(lastCharacterFrame());
    // The window shrunk to the selection's first characters: its end is out of view.
    const auto window = *simulated.node(node("window"))->frame;
    simulated.setFrame(node("window"), {window.minX(), window.minY(), characterCell(10).minX() - window.minX(), window.height()});
    select(4, 13);
    EXPECT_EQ(lastCharacterFrame(), std::nullopt);
    simulated.setFrame(node("window"), window);
    select(4, 13);
    EXPECT_TRUE(lastCharacterFrame());
    checkEditor(u" \n  ");
    select(0, 0);
    EXPECT_EQ(lastCharacterFrame(), std::nullopt);
}

TEST_F(AICursorControllerTest, EachAppearanceSendsOneShownEventWithTheProcesssSubmissionId) {
    ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
    for (int appearance = 0; appearance < 2; ++appearance) {
        select(0, 0);
        EXPECT_FALSE(isShown());
        select(4, 5);
        EXPECT_TRUE(isShown());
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
        EXPECT_EQ(event.properties->at("submissionId"), AICursor::submissionId().uuidString());
    }
}

}  // namespace ai_cursor_controller_tests
}  // namespace Scribora::testing

// The sidebar's controller and panel: who may open it, what it reports, how it
// follows the focus on the simulated desktop, its window, its frame across a
// restart and its key behaviour.

#include "Scribora/web-editor/tests/EditorAssistantTest.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/UserDefaults.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using platform::appkit::Alert;
using platform::appkit::WindowCollectionBehavior;
using Source = EditorAssistantController::OpenSource;

// Drives the fixture's controller through its public calls and reads the outcome from the panel,
// the tracker and the shared monitors.
class EditorAssistantControllerTest : public EditorAssistantTest {
protected:
    void open(Source source) { completed(loop, controller.open(source)); }
    // Looks the panel's window number up in the set of panel IDs the monitor keeps; the cast
    // matches the set's key type.
    bool panelRegistered() const {
        return AXMonitor::shared().nonActivatingPanelWindowIDs.contains(
            static_cast<AXMonitor::CGWindowID>(panel.windowNumber()));
    }
};

TEST_F(EditorAssistantControllerTest, OpeningNeedsASignedInUserAndReportsEachOpeningWithItsTabAndSource) {
    struct Case {
        bool signedIn;
        EditorAssistantTab tab;
        Source source;
        const char* action;  // none: no event
        const char* actionSource;
    };
    // The signed-out case comes first and adds no event; the three others add one each, which
    // makes the count before the last opening 3.
    const Case cases[] = {
        {false, EditorAssistantTab::writing, Source::widget, nullptr, nullptr},
        {true, EditorAssistantTab::writing, Source::correctionCard, "opened-gc", "correction-card"},
        {true, EditorAssistantTab::aiChat, Source::widget, "opened-chat", "clicked-widget"},
        {true, EditorAssistantTab::writing, Source::menuBar, "opened-gc", "clicked-menu-bar"},
    };
    focusEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(EditorAssistantController::analyticsText(c.source));
        controller.resetForTesting();
        Alert::resetForTesting();
        // The recorded events pile up over the cases, so those already there are cut off below: in
        // the third case one of two is dropped and the new one is left.
        const std::size_t before = events(TrackerEvent::sidebar_interaction).size();
        signIn(c.signedIn);
        // Set before opening, since the tab decides both the reported action and whether the panel
        // becomes key.
        controller.assistantState().selectedTab.set(c.tab);
        open(c.source);
        auto opened = events(TrackerEvent::sidebar_interaction);
        opened.erase(opened.begin(), opened.begin() + static_cast<std::ptrdiff_t>(before));
        if (!c.action) {
            ASSERT_EQ(Alert::history().size(), 1u);
            EXPECT_EQ(Alert::history()[0].informativeText, Strings::AlertSidebarLoginDescription());
            EXPECT_FALSE(panel.isVisible());
            EXPECT_FALSE(controller.isActive());
            EXPECT_TRUE(opened.empty());
            continue;
        }
        EXPECT_TRUE(Alert::history().empty());
        EXPECT_TRUE(panel.isVisible());
        EXPECT_EQ(platform::appkit::Application::shared().orderedWindows().front(), &panel);
        EXPECT_EQ(panel.isKeyWindow(), c.tab == EditorAssistantTab::aiChat) << "only the chat takes the keyboard";
        EXPECT_TRUE(panelRegistered());
        EXPECT_TRUE(controller.isActive());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].context, TrackerEventContext::floating_sidebar);
        EXPECT_EQ(opened[0].appID, kEditorApp);
        // Compares the whole map, so an extra property fails too.
        EXPECT_EQ(*opened[0].properties,
                  (Tracker::Properties{{"action", c.action}, {"actionSource", c.actionSource}}));
    }
    // No reset here: the sidebar is still open from the last case, and its three events become
    // four.
    open(Source::menuBar);
    EXPECT_EQ(events(TrackerEvent::sidebar_interaction).size(), 4u) << "an open sidebar reports a second opening";
}

TEST_F(EditorAssistantControllerTest, TheOpenSidebarFollowsTheFocusUntilItIsClosed) {
    focusEditor();
    open(Source::widget);
    auto& state = controller.assistantState();
    MXCore::TextError picked;
    picked.id = "E1";
    // The setting covers the second application alone; Finder hides the panel without one being
    // set here.
    SettingsStore::shared().setAppBlocked("com.example.Blocked", true);
    const char* hidingApps[] = {"com.apple.finder", "com.example.Blocked"};
    for (const char* app : hidingApps) {
        SCOPED_TRACE(app);
        // Set again in each round, because hiding the panel clears it.
        state.selectedProposal.set(picked);
        focusOtherApplication(app);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_FALSE(state.selectedProposal.get());
        // Hidden is not closed: the controller stays active, and that is what lets focusEditor()
        // bring the panel back.
        EXPECT_TRUE(controller.isActive());
        focusEditor();
        EXPECT_TRUE(panel.isVisible()) << "an allowed application brings it back";
    }
    EXPECT_EQ(events(TrackerEvent::sidebar_interaction).size(), 1u) << "coming back is no opening";

    panel.performClose();
    EXPECT_FALSE(controller.isActive());
    EXPECT_FALSE(panelRegistered());
    // Neither application is blocked, so the panel would show again if the controller still
    // followed the focus.
    focusOtherApplication("com.example.Allowed");
    focusEditor();
    EXPECT_FALSE(panel.isVisible()) << "a closed sidebar stays closed";
}

TEST_F(EditorAssistantControllerTest, ThePanelIsANonActivatingFloatingUtilityPanel) {
    EXPECT_EQ(panel.styleMask().rawValue, 37019u);
    EXPECT_EQ(panel.level().rawValue, 8);
    EXPECT_EQ(panel.minSize(), (platform::appkit::Size{320, 400}));
    EXPECT_EQ(panel.maxSize(), (platform::appkit::Size{400, 560}));
    EXPECT_TRUE(panel.collectionBehavior().contains(WindowCollectionBehavior::fullScreenAuxiliary));
    EXPECT_FALSE(panel.canBecomeMainWindow());
    EXPECT_FALSE(panel.hidesOnDeactivate);
    EXPECT_FALSE(panel.isReleasedWhenClosed);
    EXPECT_TRUE(panel.isMovableByWindowBackground);
    EXPECT_EQ(panel.title, "Error Sidebar");
    EXPECT_EQ(panel.accessibility().identifier, "EditorAssistantWindow");
    bool listed = false;
    // Children come as a variant; the panel counts as listed when a weak window reference points
    // to this very object.
    for (const auto& child : platform::appkit::Application::shared().accessibilityChildren()) {
        const auto* window = std::get_if<platform::appkit::WeakRef<platform::appkit::Window>>(&child);
        if (window && window->get() == &panel) listed = true;
    }
    EXPECT_TRUE(listed);
}

TEST_F(EditorAssistantControllerTest, TheFirstOpeningIsCentredAndAMovedClosedFrameComesBackAfterARestart) {
    auto defaults = platform::foundation::UserDefaults::standard();
    // A stored frame would be restored instead of centring, so the key has to be absent before the
    // first controller is built.
    ASSERT_FALSE(defaults.string(EditorAssistantController::kFrameKey));
    EditorAssistantController first;
    const auto visible = platform::appkit::Screen::screens().front().visibleFrame;
    const auto frame = first.floatingWindow().frame();
    EXPECT_EQ(frame.size(), (platform::appkit::Size{320, 640})) << "the first frame lies above the maximum height";
    // One point of tolerance leaves room for rounding when the window is centred.
    EXPECT_NEAR(frame.midX(), visible.midX(), 1);
    EXPECT_NEAR(frame.midY(), visible.midY(), 1);

    completed(loop, first.open(Source::widget));
    // 360 by 500 lies within the panel's limits of 320 to 400 and 400 to 560, so the frame can
    // come back unchanged.
    first.floatingWindow().setFrame({40, 60, 360, 500});
    first.floatingWindow().performClose();
    EXPECT_TRUE(defaults.string(EditorAssistantController::kFrameKey));
    EXPECT_FALSE(SettingsStore::shared().defaults().object(EditorAssistantController::kFrameKey))
        << "the frame is the process's own, not the shared suite's";

    // Stands for the next launch: a new controller reads the stored frame when it is built, before
    // any opening.
    EditorAssistantController restarted;
    EXPECT_EQ(restarted.floatingWindow().frame(), (platform::appkit::Rect{40, 60, 360, 500}));
}

TEST_F(EditorAssistantControllerTest, TheChatTabTakesTheKeyboardWhileTheApplicationStaysInactive) {
    auto& application = platform::appkit::Application::shared();
    auto& userEvents = UserEventMonitor::shared();
    open(Source::widget);
    ASSERT_FALSE(application.isActive());
    EXPECT_FALSE(panel.isKeyWindow());

    // The tab change alone moves the key status, with no click and no activation of the
    // application.
    controller.assistantState().selectedTab.set(EditorAssistantTab::aiChat);
    EXPECT_TRUE(panel.isKeyWindow());
    EXPECT_FALSE(application.isActive());
    EXPECT_TRUE(userEvents.isEventProcessingDisabled) << "global clicks and keys pause while the panel is key";

    controller.assistantState().selectedTab.set(EditorAssistantTab::writing);
    EXPECT_FALSE(panel.isKeyWindow());
    EXPECT_FALSE(userEvents.isEventProcessingDisabled);

    // The pointer crossing the panel: in makes it key only for the chat.
    const auto frame = panel.frame();
    // AppKit counts y from the bottom and the simulated desktop from the top, so y is flipped: on
    // a 900-point screen a middle at 500 becomes 400.
    const double top = platform::appkit::Screen::screens().front().frame.height;
    const platform::desktop::Point inside{frame.midX(), top - frame.midY()};
    const platform::desktop::Point outside{frame.maxX() + 50, top - frame.midY()};
    simulated.postMouseMoved(inside);
    EXPECT_FALSE(panel.isKeyWindow());
    simulated.postMouseMoved(outside);
    // Switched while the pointer is outside, so that the next move is a new entry, now under the
    // chat tab.
    controller.assistantState().selectedTab.set(EditorAssistantTab::aiChat);
    simulated.postMouseMoved(inside);
    EXPECT_TRUE(panel.isKeyWindow());
    simulated.postMouseMoved(outside);
    EXPECT_FALSE(panel.isKeyWindow());
    EXPECT_FALSE(userEvents.isEventProcessingDisabled);
}

TEST_F(EditorAssistantControllerTest, BeforeMacOS14ThePanelNeverBecomesKey) {
    // The replaced system version lasts as long as this object, here to the end of the test.
    // Controller and panel exist before it, so the version has to be read when the panel is asked
    // to become key.
    platform::foundation::ProcessEnvironment::Override system({.operatingSystemVersion = {{13, 6, 0}}});
    open(Source::widget);
    controller.assistantState().selectedTab.set(EditorAssistantTab::aiChat);
    EXPECT_FALSE(panel.isKeyWindow());
    // Asking directly is refused as well, so the rule holds for the panel itself and not just for
    // the tab change.
    panel.makeKey();
    EXPECT_FALSE(panel.isKeyWindow());
}

TEST_F(EditorAssistantControllerTest, AClickIntoThePanelClosesThePopoverAndClosingThePanelClosesTheCard) {
    auto& menuBar = MenuBarExtraController::shared();
    menuBar.setupPopover();
    open(Source::widget);
    menuBar.showPopover();
    ASSERT_TRUE(menuBar.popover.isShown());
    panel.click({160, 300});
    EXPECT_FALSE(menuBar.popover.isShown());
    // Closing also drops the alignment task, which would otherwise outlast the popover.
    EXPECT_FALSE(menuBar.popoverAlignmentTask);

    CorrectionProposal shown;
    shown.id = "E1";
    auto& cardState = ProposalCardState::shared();
    // No card is on screen; the shared state is filled by hand, and closing the panel has to empty
    // it.
    cardState.activeProposal.set(ProposalCardState::ActiveProposal::correction(shown));
    panel.performClose();
    EXPECT_TRUE(cardState.activeProposal.get().isNone());
}

}  // namespace
}  // namespace Scribora::testing

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarPopoverHeaderView.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/Sleep.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using ::testing::ElementsAre;
using platform::appkit::ActivationPolicy;
using platform::appkit::Alert;
using platform::appkit::TerminateReply;
using namespace std::chrono_literals;

class TerminationTest : public ApplicationTest {
protected:
    TerminationTest() {
        application.setDelegate(&delegate);
        application.setTerminationHandler([this] { ++terminations; });
    }
    ~TerminationTest() override { application.setDelegate(nullptr); }

    AppDelegate delegate;
    platform::appkit::Application& application = platform::appkit::Application::shared();
    int terminations = 0;
};

TEST_F(TerminationTest, WithADockIconAQuitOnlyHidesItAndASecondQuitIsGranted) {
    application.setActivationPolicy(ActivationPolicy::regular);
    auto editorWindow = std::make_shared<platform::appkit::Window>();
    editorWindow->orderFront();
    EditorController::shared().editorWindow = editorWindow;
    EXPECT_EQ(delegate.applicationShouldTerminate(application), TerminateReply::cancel);
    loop.runUntilIdle();
    EXPECT_EQ(application.activationPolicy(), ActivationPolicy::accessory);
    EXPECT_TRUE(application.isActive());
    EXPECT_FALSE(editorWindow->isVisible());
    EditorController::shared().editorWindow.reset();

    EXPECT_EQ(delegate.applicationShouldTerminate(application), TerminateReply::now);
}

TEST_F(TerminationTest, ALogOutIsGrantedAtOnceEvenWithADockIcon) {
    application.setActivationPolicy(ActivationPolicy::regular);
    platform::appkit::Workspace::shared().notificationCenter().post(
        platform::appkit::notifications::kWorkspaceWillPowerOff);
    EXPECT_TRUE(delegate.isComputerShuttingDown);
    EXPECT_EQ(logLines("<private>"), 1u);
    EXPECT_EQ(delegate.applicationShouldTerminate(application), TerminateReply::now);
    loop.runUntilIdle();
    EXPECT_EQ(application.activationPolicy(), ActivationPolicy::regular);
}

TEST_F(TerminationTest, TheEndSendsTerminatedApp) {
    application.setActivationPolicy(ActivationPolicy::accessory);
    application.terminate();
    EXPECT_EQ(terminations, 1);
    const auto ended = eventsNamed("terminated_app");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].context, Tracker::EventContext::lifecycle);
    EXPECT_EQ(ended[0].type, Tracker::EventType::system);
    EXPECT_EQ(logLines("👋 Scribora 1.3.0 will terminate"), 1u);
}

TEST_F(TerminationTest, QuitConfirmationAnswers) {
    delegate.applicationDidFinishLaunching(application);
    const auto fromPopover = [] { MenuBarPopoverHeaderView::currentAppDelegate()(TrackerEventContext::menu_bar_popover); };

    // Keep running: only its event, in the caller's context.
    Alert::scriptAnswer(Alert::Answer::button(0));
    fromPopover();
    loop.runUntilIdle();
    EXPECT_THAT(eventNames(), ElementsAre("shown_quit_application_alert", "clicked_quit_confirmation_keep_running"));
    EXPECT_EQ(tracker->events()[1].context, Tracker::EventContext::menu_bar_popover);
    ASSERT_EQ(Alert::history().size(), 1u);
    EXPECT_EQ(Alert::history()[0].informativeText, "While Scribora is closed, your texts are not checked.");
    EXPECT_THAT(Alert::history()[0].buttonTitles, ElementsAre("Keep Scribora running", "Send feedback", "Quit Scribora"));
    EXPECT_EQ(terminations, 0);

    // Feedback: the form opens, nothing is sent.
    Alert::scriptAnswer(Alert::Answer::button(1));
    fromPopover();
    loop.runUntilIdle();
    EXPECT_EQ(eventNames().size(), 3u);
    if (AppConstants::feedbackFormURL()) {
        EXPECT_THAT(platform::appkit::Workspace::shared().openedURLs(), ElementsAre(*AppConstants::feedbackFormURL()));
    }
    EXPECT_EQ(terminations, 0);

    // Quit, even with a Dock icon: after the flush.
    application.setActivationPolicy(ActivationPolicy::regular);
    Alert::scriptAnswer(Alert::Answer::button(2));
    delegate.showQuitConfirmation(TrackerEventContext::launch_window);
    EXPECT_EQ(terminations, 0);
    loop.runUntilIdle();
    EXPECT_EQ(terminations, 1);
    const auto quit = eventsNamed("clicked_quit_confirmation_quit");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit[0].context, Tracker::EventContext::lifecycle);
    EXPECT_EQ(eventsNamed("terminated_app").size(), 1u);
    EXPECT_THAT(tracker->syncTimeouts(), ElementsAre(3s, 3s, 3s, 2s));
}

TEST_F(TerminationTest, ResigningActiveClosesThePopoverAndItsAlignment) {
    auto& menuBar = MenuBarExtraController::shared();
    menuBar.popoverAlignmentTask = platform::runtime::spawn([]() -> platform::runtime::Task<void> {
        co_await platform::runtime::sleep(1h);
    });
    const auto alignment = *menuBar.popoverAlignmentTask;
    delegate.applicationWillResignActive(application);
    EXPECT_FALSE(menuBar.popoverAlignmentTask);
    EXPECT_FALSE(menuBar.popover.isShown());
    loop.runUntilIdle();
    EXPECT_TRUE(alignment.isCancelled());
}

}  // namespace
}  // namespace Scribora::testing

/*
 * Draws the update button in a view host and checks what it shows and what a press sets off. The
 * fixture joins a real UpdateController to a scripted updater, a recording process runner and an
 * exit hook that only notes the status, so a restart shows up as one detached start plus one
 * recorded exit. Time moves only through the test loop, which lets the tests step past waits of
 * many seconds. A test sets state on the controller or the updater, calls shown() to redraw,
 * presses, and then advances the loop.
 */
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/installation/UpdateInstallButton.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/ScriptedSoftwareUpdater.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace ui = platform::ui;
using namespace std::chrono_literals;
using Scribora::UpdateController;
using Scribora::UpdateInstallButton;
using test_support::ScriptedSoftwareUpdater;

class UpdateInstallButtonTest : public testing::Test {
protected:
    // The bundle has to exist on disk before it can be opened and made the main bundle, so the
    // order of these calls matters.
    UpdateInstallButtonTest() : scopedRunner(runner) {
        installation_tests::makeAppBundle(home.root() / "Applications" / "Scribora.app");
        foundation::Bundle::setMain(foundation::Bundle::open(home.root() / "Applications" / "Scribora.app"));
        controller.setProcessExitForTesting([this](int status) { exits.push_back(status); });
    }
    // The main bundle is process-wide state and would otherwise still point into this test's
    // temporary home when the next test runs.
    ~UpdateInstallButtonTest() override { foundation::Bundle::setMain(std::nullopt); }

    // What the button shows: "progress" or its title.
    std::string shown() {
        // Pending loop work runs first, so that the redraw sees its results. The progress view is
        // looked for before the button and wins if both are present.
        loop.runUntilIdle();
        host.update();
        if (host.find(ui::Query::byKind(ui::ViewKind::progressView))) return "progress";
        const auto button = host.find(ui::Query::byKind(ui::ViewKind::button));
        return button ? button->text : "nothing";
    }
    void press() {
        // Searches the views as the last shown() left them, so call shown() before pressing. A
        // failed ASSERT here leaves only press(), not the calling test.
        const auto button = host.find(ui::Query::byKind(ui::ViewKind::button));
        ASSERT_TRUE(button);
        ASSERT_TRUE(host.activate(*button));
    }

    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
    std::vector<int> exits;
    // Declared before the controller, whose factory writes it: members initialise in order, and a
    // later initialiser would set the pointer back to null.
    ScriptedSoftwareUpdater* framework = nullptr;
    UpdateController controller{[this](auto& updater, auto& driver) {
        auto made = std::make_unique<ScriptedSoftwareUpdater>(updater, driver);
        framework = made.get();
        return made;
    }};
    ui::ViewHost host{[this] {
                          return ui::View(UpdateInstallButton{Scribora::appLogger("UpdateInstallButton"),
                                                              Scribora::ButtonSize::small, controller});
                      },
                      {160, 40}};
};

TEST_F(UpdateInstallButtonTest, ShowsProgressWhileDownloadingElseInstallWhenReadyElseDownload) {
    struct Case {
        bool downloading;
        bool ready;
        const char* shown;
    };
    // With both flags set the download wins: {true, true} gives "progress", not "Install".
    const std::vector<Case> cases = {
        {true, true, "progress"}, {true, false, "progress"}, {false, true, "Install"}, {false, false, "Download"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.shown);
        controller.isDownloadInProgress = row.downloading;
        controller.isReadyToInstallUpdateOnRelaunch = row.ready;
        EXPECT_EQ(shown(), row.shown);
    }
}

TEST_F(UpdateInstallButtonTest, InstallRestartsAtOnceWithoutAnotherCheck) {
    controller.isReadyToInstallUpdateOnRelaunch = true;
    ASSERT_EQ(shown(), "Install");
    press();
    loop.advance(100ms);
    EXPECT_TRUE(framework->requests().empty());
    EXPECT_EQ(runner.detachedStarts().size(), 1u);
    // A vector holding one element, the exit status 0, not an empty vector.
    EXPECT_EQ(exits, std::vector{0});
}

TEST_F(UpdateInstallButtonTest, DownloadRestartsOnlyOnceTheUpdateIsReadyToInstall) {
    // The framework stays busy: the immediate check answers false after 30 s
    // and the application keeps running with the button back.
    framework->setSessionInProgress(true);
    ASSERT_EQ(shown(), "Download");
    press();
    EXPECT_EQ(shown(), "progress");
    // One second past the 30 s limit, so the check has given up by now.
    loop.advance(31s);
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(runner.detachedStarts().empty());
    EXPECT_EQ(shown(), "Download");

    // Nothing found: the check ends and nothing restarts.
    framework->setSessionInProgress(false);
    press();
    loop.advance(5s);
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(shown(), "Download");

    // Found and downloaded within the window: installed, then restarted.
    platform::services::UpdateItem item;
    item.displayVersionString = "2.6.0";
    framework->offer(item);
    // The download takes 10 s: after 5 s it still shows progress, and after 5 + 6 = 11 s it is
    // complete and installed.
    framework->setDownload(10s);
    press();
    loop.advance(5s);
    EXPECT_EQ(shown(), "progress");
    EXPECT_TRUE(exits.empty());
    loop.advance(6s);
    EXPECT_EQ(framework->immediateInstallations(), 1);
    loop.advance(100ms);
    // Both counts cover the whole test, so one start and one exit also show that the two earlier
    // presses restarted nothing.
    EXPECT_EQ(runner.detachedStarts().size(), 1u);
    EXPECT_EQ(exits, std::vector{0});
}

}  // namespace

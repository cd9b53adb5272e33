/*
 * Runs the launch agent start-up once as system 12.7.0 and once as 13.7.0 and compares what each
 * leaves behind. Each pass has its own temporary home, tracker and process runner, and the main
 * bundle and the old agent file must be in place before the start-up is called. The results are
 * read from the file system and from the recorded process starts, so no real command runs.
 */
#include "Scribora/installation/LaunchAgentsStartup.hpp"
#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;

TEST(LaunchAgentsStartupTest, MacOS13AndLaterSetUpTheAgentsAndOlderSystemsTouchNothing) {
    for (const int major : {12, 13}) {
        SCOPED_TRACE(major);
        test_support::TemporaryHome home;
        test_support::ScopedTracker tracker;
        test_support::RecordingProcessRunner runner;
        test_support::ScopedProcessRunner scoped(runner);
        foundation::ProcessEnvironment::Override system({.operatingSystemVersion = foundation::OperatingSystemVersion{major, 7, 0}});
        // The helper's state belongs to the process, not to the temporary home, so without a reset
        // the second pass would meet what the first one left.
        Scribora::LaunchAgentHelper::resetForTesting();
        const auto app = home.root() / "Applications" / "Scribora.app";
        installation_tests::makeAppBundle(app);
        test_support::makeBundle(app / "Contents/Library/LaunchAgents/Scribora Uninstall Helper.app/Contents",
                                 {{"CFBundleVersion", "3"}});
        foundation::Bundle::setMain(foundation::Bundle::open(app));
        // Laid down for both versions: on 12 it must survive, which shows that nothing was
        // touched, and on 13 it must be gone.
        const auto legacy = home.root() / "Library/LaunchAgents/com.scribora.launcher.plist";
        test_support::writeFile(legacy, "<plist/>");

        Scribora::setUpLaunchAgentsAtStartup();

        const bool setUp = major >= 13;
        EXPECT_EQ(fs::exists(legacy), !setUp);
        EXPECT_EQ(fs::exists(home.root() / "Library/LaunchAgents/com.scribora.desktop.UninstallHelper.plist"), setUp);
        EXPECT_EQ(fs::exists(home.root() / "Library/Application Support/Scribora"), setUp);
        EXPECT_EQ(runner.detachedStarts().size(), setUp ? 1u : 0u);
        EXPECT_EQ(runner.runs().size(), setUp ? 1u : 0u) << "the quarantine of the fresh copy";
        // The main bundle lies in this pass's home, which is deleted at the end of the loop body.
        foundation::Bundle::setMain(std::nullopt);
        Scribora::LaunchAgentHelper::resetForTesting();
    }
}

}  // namespace

/*
 * Checks the setup of the launcher as a login item against a made-up main bundle, with the macOS
 * version and the launcher's running state as parameters. A run places an old launch agent file,
 * calls setupLoginItem once, and then looks at three results: the enabled login items, the
 * notifications sent to a running launcher, and whether the old file is still there. The main
 * bundle and the LaunchAgentHelper are state of the whole process, so the fixture puts both back
 * afterwards.
 */
#include "Scribora/app-shell/application/LoginItemSetup.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/DistributedNotificationCenter.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/services/LoginItems.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

// One run of the test. The name becomes the suffix of the test's name, so it has to be unique and
// made of characters that GoogleTest accepts there.
struct LoginItemCase {
    const char* name;
    bool launcherRunning;
    int macOSMajor;
};

class LoginItemSetupTest : public ApplicationTest, public ::testing::WithParamInterface<LoginItemCase> {
protected:
    LoginItemSetupTest() {
        // A main bundle that carries the launcher as its login item.
        const auto bundle = home.root() / "system/Applications/Scribora.app";
        test_support::makeBundle(bundle / "Contents", {{"CFBundleIdentifier", "com.scribora.desktop"}});
        test_support::makeBundle(bundle / "Contents/Library/LoginItems/Scribora Launcher.app/Contents",
                                 {{"CFBundleIdentifier", "com.scribora.desktop.launcher"}});
        // The main bundle is switched before LaunchAgentHelper is reset, so whatever the helper
        // works out next is based on the made-up bundle. The destructor keeps the same order for
        // the way back.
        foundation::Bundle::setMain(foundation::Bundle::open(bundle));
        LaunchAgentHelper::resetForTesting();
    }
    ~LoginItemSetupTest() override {
        foundation::Bundle::setMain(previousBundle);
        LaunchAgentHelper::resetForTesting();
    }

    // Member initialisers run before the constructor's body, so this holds the real main bundle
    // even though the body replaces it. Moving the assignment into the body after setMain would
    // save the wrong one.
    foundation::Bundle previousBundle = foundation::Bundle::main();
};

TEST_P(LoginItemSetupTest, EnablesTheLauncherAndTellsARunningOneToQuit) {
    const auto& run = GetParam();
    // Pretends to be the given macOS version, such as 14.4.0 for the first run, for as long as
    // this object lives. It has to stand before setupLoginItem, whose treatment of the old agent
    // depends on the version.
    foundation::ProcessEnvironment::Override system(
        {.operatingSystemVersion = foundation::OperatingSystemVersion{run.macOSMajor, 4, 0}});
    const auto legacyAgent = foundation::launchAgentsDirectory() / "com.scribora.launcher.plist";
    test_support::writeFile(legacyAgent, "<plist/>");
    if (run.launcherRunning) {
        platform::appkit::RunningApplication::Info launcher;
        launcher.bundleIdentifier = "com.scribora.desktop.launcher";
        platform::appkit::Workspace::shared().launchApplication(launcher);
    }
    // Declared ahead of the observers whose callbacks write to them. Locals are destroyed in
    // reverse order, so the observer handles go first.
    std::vector<std::optional<std::string>> kills;
    bool markerSeen = false;
    auto& centre = foundation::DistributedNotificationCenter::defaultCenter();
    auto killObserver = centre.addObserver("killLauncher", std::nullopt,
                                           [&](const auto& notification) { kills.push_back(notification.object); });
    auto markerObserver = centre.addObserver("loginItemTestMarker", std::nullopt, [&](const auto&) { markerSeen = true; });

    setupLoginItem();
    // Every notification posted before the marker has arrived once it has.
    centre.post("loginItemTestMarker");
    // Waiting for the marker is what gives the empty list below its meaning. Without it, a missing
    // quit notification could simply be one that has not been delivered yet.
    ASSERT_TRUE(loop.runUntil([&] { return markerSeen; }));

    EXPECT_THAT(platform::services::enabledLoginItems(), ElementsAre("com.scribora.desktop.launcher"));
    // The notification's object is the main app's bundle ID, not the launcher's. Exactly one is
    // expected, and none if no launcher runs.
    if (run.launcherRunning) EXPECT_THAT(kills, ElementsAre(std::optional<std::string>("com.scribora.desktop")));
    else EXPECT_TRUE(kills.empty());
    // The old agent file is removed from macOS 13 on. The runs on 14 and 13 expect it gone, while
    // the one on 12 expects it to be kept.
    EXPECT_EQ(fs::exists(legacyAgent), run.macOSMajor < 13);
}

// Covers both sides of the version limit, 12 and 13, and both launcher states. The 12 run also has
// a running launcher, so telling it to quit is shown not to depend on the version.
INSTANTIATE_TEST_SUITE_P(Runs, LoginItemSetupTest,
                         ::testing::Values(LoginItemCase{"LauncherRunning", true, 14},
                                           LoginItemCase{"LauncherNotRunning", false, 13},
                                           LoginItemCase{"Monterey", true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Scribora::testing

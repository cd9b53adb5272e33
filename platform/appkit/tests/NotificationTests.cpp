/*
 * Observes notifications and checks who is told, and how often, when a window becomes key, the
 * screens change or an application is activated.
 */
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"
#include "platform/foundation/NotificationCenter.hpp"

namespace platform::appkit {
namespace {

using foundation::Notification;
using foundation::NotificationCenter;
using NotificationTest = testing::AppKitTest;

TEST_F(NotificationTest, KeyChangesReachTheDefaultCentreWithTheWindowAsObject) {
    Application::shared().activate();
    Window window({0, 0, 100, 100}, WindowStyleMask::titled);
    std::vector<Window*> becameKey;
    // The null object accepts the notification from whichever window posts it, so a second window
    // becoming key would show up in the list as well.
    auto token = NotificationCenter::defaultCenter().addObserver(
        notifications::kWindowDidBecomeKey, nullptr, [&](const Notification& n) {
            becameKey.push_back(Application::shared().windowForObject(n.object));
        });
    window.makeKeyAndOrderFront();
    EXPECT_EQ(becameKey, (std::vector<Window*>{&window}));
    // An address that belongs to no window has to give null and not be taken for one.
    int notAWindow = 0;
    EXPECT_EQ(Application::shared().windowForObject(&notAWindow), nullptr);
}

TEST_F(NotificationTest, ScreenChangesAndWorkspaceActivationsAreAnnounced) {
    int screenChanges = 0;
    auto screens = NotificationCenter::defaultCenter().addObserver(
        notifications::kApplicationDidChangeScreenParameters, nullptr, [&](const Notification&) { ++screenChanges; });
    Screen::setScreens({Screen{{0, 0, 800, 600}, {0, 0, 800, 575}, 3}});
    Screen::setScreens({Screen{{0, 0, 800, 600}, {0, 0, 800, 575}, 3}});  // no change
    EXPECT_EQ(screenChanges, 1);

    auto& workspace = Workspace::shared();
    std::vector<std::string> activated;
    // Activations are observed on the workspace's own centre, unlike the two notifications above.
    auto token = workspace.notificationCenter().addObserver(
        notifications::kWorkspaceDidActivateApplication, nullptr, [&](const Notification& n) {
            // A missing key or a value of another type gives null here; nothing is then recorded
            // and the comparison below fails without a crash.
            if (const auto* app = n.value<std::shared_ptr<RunningApplication>>(notifications::kWorkspaceApplicationKey))
                activated.push_back((*app)->bundleIdentifier().value_or(""));
        });
    workspace.launchApplication({"com.apple.mail", 77, "Mail", {}, {}})->activate();
    EXPECT_EQ(activated, (std::vector<std::string>{"com.apple.mail"}));
}

}  // namespace
}  // namespace platform::appkit

/*
 * Gives the widget tests a known start by pointing the main bundle and the shared defaults at test
 * data and resetting the singletons the widget reads. The constructor and the destructor share
 * resetShared(), so a test neither inherits state nor leaves it behind. The helpers set a focus
 * and filter what the tracker and the log capture recorded.
 */
#include "Scribora/widget/tests/WidgetViewTest.hpp"

#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/appkit/Alert.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

namespace Scribora::testing {
namespace {

// The variable exists only for its initializer, which registers the environment before main() runs
// the tests; GoogleTest owns and deletes the object.
[[maybe_unused]] const auto* const kBundle =
    ::testing::AddGlobalTestEnvironment(new TestApplicationBundle("scribora-widget"));

void resetShared() {
    AXMonitor::shared().focus = std::nullopt;
    Checker::shared().correctionProposals = std::vector<CorrectionProposal>{};
    Checker::shared().status = CheckerStatus::blocked();
    MailSmartReplyController::shared().resetForTesting();
    SettingsController::shared().resetForTesting();
    EditorAssistantController::shared().resetForTesting();
    AccountController::shared().isLoggedIn.set(false);
    platform::appkit::Alert::resetForTesting();
}

}  // namespace

// The bundle and the defaults are set before resetShared() because that call is where the
// singletons may first be created.
WidgetViewTest::WidgetViewTest() {
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(TestApplicationBundle::path()));
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    resetShared();
    // The monitor made on first use starts up on the clock: let it, so that
    // it follows the desktop in the tests that come after.
    loop.advance(std::chrono::milliseconds(200));
}

WidgetViewTest::~WidgetViewTest() {
    // Work queued by the reset runs while the loop and the test defaults are still in place; only
    // then are the defaults withdrawn.
    resetShared();
    loop.runUntilIdle();
    SettingsStore::setSharedDefaults(std::nullopt);
}

AXMonitor::Focus WidgetViewTest::focusOn(const std::string& bundleID, const std::string& elementID) {
    AXMonitor::Focus focus;
    focus.app.appInfo = AppInfo(bundleID);
    focus.id = elementID;
    focus.supportsChecking = true;
    AXMonitor::shared().focus = focus;
    return focus;
}

std::vector<test_support::RecordingTracker::TrackedEvent> WidgetViewTest::eventsNamed(const std::string& name) const {
    std::vector<test_support::RecordingTracker::TrackedEvent> found;
    for (const auto& event : tracker->events())
        if (rawValue(event.event) == name) found.push_back(event);
    return found;
}

// Counts messages containing the text, so a message that holds it twice still counts once.
std::size_t WidgetViewTest::logLines(const std::string& containing) const {
    const auto messages = logs.messages();
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
        return message.find(containing) != std::string::npos;
    }));
}

}  // namespace Scribora::testing

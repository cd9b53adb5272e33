/*
 * Sets up and clears the shared state that the sidebar tests run on. Before the suite it installs
 * the app's resources; each test then starts with default screens, no alerts, a reset controller
 * and a signed-in user, and leaves the user signed out. The helpers filter recorded events and
 * move the focus between the editor and other simulated applications, giving the loop time to
 * react.
 */
#include "Scribora/web-editor/tests/EditorAssistantTest.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/foundation/Bundle.hpp"

namespace Scribora::testing {

void EditorAssistantTest::SetUpTestSuite() {
    platform::foundation::Bundle::setMain(*platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
    installAssetCatalogue();
    installLocalizedStringsInViewLayer();
}

EditorAssistantTest::EditorAssistantTest() {
    platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
    platform::appkit::Alert::resetForTesting();
    controller.resetForTesting();
    // The account's first status update publishes the stored (signed-out) user:
    // let it pass before signing in, or it signs the user out mid-test.
    AccountController::shared();
    loop.runUntilIdle();
    signIn(true);
}

EditorAssistantTest::~EditorAssistantTest() {
    // The shared objects outlive the test, so what it changed is undone by hand, ending with a
    // drained loop while the fixture's members still exist.
    controller.resetForTesting();
    // A panel that was key may have left the event processing switched off.
    UserEventMonitor::shared().isEventProcessingDisabled = false;
    signIn(false);
    platform::appkit::Alert::resetForTesting();
    loop.runUntilIdle();
}

void EditorAssistantTest::signIn(bool signedIn) { AccountController::shared().isLoggedIn.set(signedIn); }

std::vector<EditorAssistantTest::TrackedEvent> EditorAssistantTest::events(TrackerEvent event) const {
    // Copies in the order the tracker lists them, which the tests rely on when they cut off older
    // events or take the last.
    std::vector<TrackedEvent> found;
    for (auto& tracked : tracker->events())
        if (tracked.event == event) found.push_back(tracked);
    return found;
}

platform::desktop::ProcessId EditorAssistantTest::focusOtherApplication(const std::string& bundleID) {
    // The text area is marked as focused, so activating the application gives the focus a text
    // field to land on.
    const auto other = platform::desktop::loadFixture(
        simulated, nlohmann::json{{"bundleIdentifier", bundleID},
                                  {"windows",
                                   {{{"frame", {700, 100, 300, 200}},
                                     {"children",
                                      {{{"id", "field"},
                                        {"role", "AXTextArea"},
                                        {"frame", {700, 100, 300, 200}},
                                        {"value", "Other text."},
                                        {"focused", true}}}}}}}});
    simulated.activate(other);
    settle();
    return other;
}

void EditorAssistantTest::focusEditor() {
    simulated.activate(pid);
    settle();
}

void EditorAssistantTest::settle() {
    // Simulated time, not a real wait: it lets delayed reactions to the focus change run.
    loop.advance(700ms);
    loop.runUntilIdle();
}

}  // namespace Scribora::testing

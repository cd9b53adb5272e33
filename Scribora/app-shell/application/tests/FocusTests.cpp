/*
 * Drives focus changes through the app and checks what leaves it: usage events, the update
 * trigger, and the elements handed to the selection and overlay code. A Focus value is built by
 * hand, varied in one respect at a time, and passed to the function or delegate under test. The
 * last test also sets it on the shared AXMonitor, because the provider used at start-up reads the
 * focus from there. Settings and tracker events are shared within a test, so the checks compare
 * against counts taken earlier or restore what they changed.
 */
#include "Scribora/app-shell/application/FocusChangeEvents.hpp"
#include "Scribora/app-shell/application/FocusProviders.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/desktop/Fixture.hpp"

#include <gmock/gmock.h>

#include <filesystem>

namespace Scribora::testing {
namespace {

using ::testing::ElementsAre;
using platform::accessibility::AXUIElement;
using Focus = AXMonitor::Focus;

// Puts the same bundle ID in both the app info and the running application, so code that reads
// either one sees the same app. An app passed in is used as it is, even if its own ID differs.
// Element, role and supportsChecking keep their defaults, so a test that needs a checkable editor
// has to fill them in.
Focus focusIn(const std::string& bundleID, std::shared_ptr<platform::appkit::RunningApplication> app = nullptr) {
    Focus focus;
    focus.app.appInfo = AppInfo(bundleID);
    platform::appkit::RunningApplication::Info info;
    info.bundleIdentifier = bundleID;
    focus.app.runningApp = app ? app : std::make_shared<platform::appkit::RunningApplication>(info);
    return focus;
}

class FocusTest : public ApplicationTest {};

TEST_F(FocusTest, FocusChangesSendEventsForTrackedEditorsOnly) {
    struct Case {
        const char* name;
        std::optional<std::string> from;
        std::optional<std::string> to;
        std::vector<std::string> events;
    };
    // Entering an app that is not tracked sends no changed_active_app: Notes to Terminal gives
    // just the blur. Between two tracked apps the order is blur, app change, focus, and the
    // comparison below is sensitive to that order.
    const Case cases[] = {
        {"excluded app to an editor", "com.apple.Terminal", "com.apple.Notes", {"changed_active_app", "focused_editor"}},
        {"editor to excluded app", "com.apple.Notes", "com.apple.Terminal", {"blurred_editor_focus"}},
        {"to Keynote, excluded but always tracked", "com.apple.Notes", "com.apple.iWork.Keynote",
         {"blurred_editor_focus", "changed_active_app", "focused_editor"}},
        {"editor to no focus", "com.apple.Notes", std::nullopt, {"blurred_editor_focus"}},
        {"to the login window", std::nullopt, "com.apple.loginwindow", {}},
    };
    for (const auto& c : cases) {
        // The tracker keeps the events of earlier cases, so each case looks only at those added
        // after this count. The second case, for example, starts at 2 because the first one sent
        // two events.
        const auto before = tracker->events().size();
        trackFocusedAppChange(c.from ? std::optional(focusIn(*c.from)) : std::nullopt,
                              c.to ? std::optional(focusIn(*c.to)) : std::nullopt);
        std::vector<std::string> sent;
        const auto events = tracker->events();
        for (auto i = before; i < events.size(); ++i) {
            sent.emplace_back(rawValue(events[i].event));
            EXPECT_EQ(events[i].context, Tracker::EventContext::usage_monitoring) << c.name;
        }
        EXPECT_EQ(sent, c.events) << c.name;
    }
    // Index 0 is the event of the first case, Terminal to Notes; the later one for Keynote comes
    // after it.
    const auto focused = eventsNamed("focused_editor");
    EXPECT_EQ(focused[0].appID, "com.apple.Notes");
    EXPECT_EQ(focused[0].properties->at("editor_id"), "com.apple.Notes");
}

TEST_F(FocusTest, TheLoginWindowTriggersTheUpdateCheck) {
    // Checked an hour ago: the trigger reaches the throttle and stops there.
    SettingsStore::shared().setDate(SettingsKey::lastCheckedForAutoUpdateInstall,
                                    platform::runtime::wallNow() - std::chrono::hours(1));
    // The trigger is expected to leave exactly two log lines: one for the login window and one
    // from the 24-hour throttle, which an hour-old check does not pass.
    AppDelegate delegate;
    delegate.handleFocusedAppChange(focusIn("com.apple.loginwindow"));
    loop.runUntilIdle();
    EXPECT_EQ(logLines("💾 <private> > trigger update checking"), 1u);
    EXPECT_EQ(logLines("> Last auto update check is less than 24 hours ago > do nothing"), 1u);
    EXPECT_TRUE(eventsNamed("focused_editor").empty());
}

TEST_F(FocusTest, ProvidersAnswerOnlyForACheckedEditor) {
    const auto pid = platform::desktop::loadFixture(
        simulated, std::filesystem::path(AX_FIXTURES_DIR) / "plain-editor.json");
    const auto body = AXUIElement::forNode(*simulated.find(pid, "body"));
    SettingsStore::shared().setBlockedAppInfos(std::vector<AppInfo>{AppInfo("com.example.Blocked")});

    // The baseline that passes every condition. The variants below are copies with one thing
    // changed, so a differing answer can be put down to that one condition.
    auto checked = focusIn("com.example.PlainEditor");
    checked.element = body;
    checked.role = "AXTextArea";
    checked.supportsChecking = true;
    auto blocked = checked;
    blocked.app.appInfo = AppInfo("com.example.Blocked");
    auto excluded = checked;
    excluded.app.appInfo = AppInfo("com.apple.Terminal");
    auto noElement = checked;
    noElement.element.reset();
    auto unchecked = checked;
    unchecked.supportsChecking = false;

    struct Case {
        const char* name;
        std::optional<Focus> focus;
        bool selection;
        bool editor;
    };
    // The two answers differ on purpose. A blocked, excluded or unchecked app still yields a
    // focused element for the selection, but no overlay editor; without an element, or without a
    // focus, both are empty.
    const Case cases[] = {
        {"no focus", std::nullopt, false, false}, {"blocked", blocked, true, false},
        {"excluded", excluded, true, false},      {"no element", noElement, false, false},
        {"not checked", unchecked, true, false},  {"checked editor", checked, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(focusedElement(c.focus).has_value(), c.selection) << c.name;
        EXPECT_EQ(overlayEditorElement(c.focus).has_value(), c.editor) << c.name;
    }
    EXPECT_EQ(focusedElement(checked)->role, "AXTextArea");
    EXPECT_EQ(overlayEditorElement(checked), editorElement("com.example.PlainEditor", body));

    // The start-up's provider keeps the blocked list and follows its changes.
    const auto provider = editorElementProvider();
    // The provider was made before this focus was set and before the app was blocked, so its
    // answers show that it reads current state and not a copy from its creation.
    AXMonitor::shared().focus.set(checked);
    EXPECT_EQ(provider(), editorElement("com.example.PlainEditor", body));
    SettingsStore::shared().setAppBlocked("com.example.PlainEditor", true);
    // A change of the blocked list reaches the provider through the run loop, so the loop has to
    // run before the provider is asked again.
    loop.runUntilIdle();
    EXPECT_EQ(provider(), std::nullopt);
    SettingsStore::shared().setAppBlocked("com.example.PlainEditor", false);
    loop.runUntilIdle();
    EXPECT_EQ(provider(), editorElement("com.example.PlainEditor", body));
    // The monitor is shared by the process; clearing the focus keeps this editor from showing up
    // in a later test.
    AXMonitor::shared().focus.set(std::nullopt);
}

}  // namespace
}  // namespace Scribora::testing

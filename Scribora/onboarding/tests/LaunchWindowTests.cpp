// The launch window on the virtual clock: when it is built and shown, what it
// sends, how it closes, the set-up state it computes and follows, and the
// action of its button.

#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace appkit = platform::appkit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests run against the one shared controller. The base constructor has already reset it, along
// with the workspace, before anything in this class runs. The derived destructor runs before the
// base one, so the two test apps are unregistered while the workspace still holds them.
class LaunchWindowTest : public OnboardingTest {
protected:
    // The installed-app answers are cached outside any test, so they are dropped at both ends.
    // Otherwise an app found here would still count as installed in the next test.
    LaunchWindowTest() { AppInfo::resetInstalledCache(); }
    ~LaunchWindowTest() override {
        for (const auto* id : {"com.apple.mail", "org.example.editor"}) appkit::Workspace::shared().unregisterApplication(id);
        AppInfo::resetInstalledCache();
    }

    // Makes an app count as installed by registering it under a path built from its id, so
    // com.apple.mail becomes /Applications/com.apple.mail.app.
    static void install(const std::string& id) {
        appkit::Workspace::shared().registerApplication(
            id, platform::foundation::URL::fileURL("/Applications/" + id + ".app", true));
        // Must follow the registration, or an answer cached earlier could go on saying that the
        // app is absent.
        AppInfo::resetInstalledCache();
    }
    LaunchWindowController& controller = LaunchWindowController::shared();
    // Collects the value of each opened_launch_window event since the last mark, in sending order,
    // and checks each one's context on the way. An event without a value becomes nullopt, so the
    // first show reads as {nullopt, "automatic"}.
    std::vector<std::optional<std::string>> openedValues() const {
        std::vector<std::optional<std::string>> values;
        for (const auto& event : eventsNamed("opened_launch_window")) {
            EXPECT_EQ(event.context, Tracker::EventContext::launch_window);
            values.push_back(event.value ? std::optional(event.value->get<std::string>()) : std::nullopt);
        }
        return values;
    }
    // Needs an open launch window, since the pointer is dereferenced unchecked. The cast to a
    // reference throws std::bad_cast if the content view is of another kind, which fails the test
    // at once.
    platform::ui::ViewHost& content() {
        return dynamic_cast<appkit::HostingView&>(*controller.launchWindow->contentView()).host();
    }
};

TEST_F(LaunchWindowTest, TheFirstShowStaysHiddenThenShowsCentredKeyAndInFront) {
    controller.showWindow(true, "automatic");
    ASSERT_TRUE(controller.launchWindow);
    auto& window = *controller.launchWindow;
    EXPECT_FALSE(window.isVisible());
    // Building the window sends one event without a value, and the show itself sends a second one
    // with its reason. Both are out while the window is still hidden.
    EXPECT_THAT(openedValues(), ElementsAre(std::nullopt, std::optional<std::string>("automatic")));

    // The two steps pin the delay from both sides: still hidden at 0.19 s, visible at 0.19 + 0.01
    // = 0.20 s.
    advance(0.19);
    EXPECT_FALSE(window.isVisible());
    advance(0.01);
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isKeyWindow());
    EXPECT_TRUE(window.isMainWindow());
    const auto visible = appkit::Screen::main()->visibleFrame;
    // One point of tolerance allows for an origin rounded to whole points.
    EXPECT_NEAR(window.frame().midX(), visible.midX(), 1);
    EXPECT_NEAR(window.frame().midY(), visible.midY(), 1);

    EXPECT_EQ(window.title, "Welcome");
    EXPECT_EQ(window.styleMask().rawValue, 0x8007u);
    EXPECT_EQ(window.titleVisibility, appkit::WindowTitleVisibility::hidden);
    EXPECT_EQ(window.accessibility().title, "LaunchWindow");
    EXPECT_EQ(window.contentView()->accessibility().identifier, "LaunchWindowView");
    // 640 points of content and 12 of padding on either side.
    EXPECT_EQ(window.frame().width, 664);
}

TEST_F(LaunchWindowTest, AShowOfTheOpenWindowSendsOneEventAndMovesNothing) {
    controller.showWindow(true, "automatic");
    advance(0.2);
    auto* const shown = controller.launchWindow.get();
    // Moves the window off centre, so that a second centring would show up in its origin.
    shown->setFrameOrigin({30, 40});
    // Leaves the two events of the first show out of the count, so the list below holds the second
    // show's event alone.
    markEvents();

    controller.showWindow(true, "dock_icon");
    // Waits as long as a first show takes, so that a postponed move or rebuild would have happened
    // before the checks.
    advance(0.2);
    EXPECT_EQ(controller.launchWindow.get(), shown);
    EXPECT_EQ(shown->frame().origin(), (platform::ui::Point{30, 40}));
    EXPECT_THAT(openedValues(), ElementsAre(std::optional<std::string>("dock_icon")));
}

TEST_F(LaunchWindowTest, ClosingSendsItsEventAndTheNextShowBuildsAFreshWindow) {
    controller.showWindow(true, "automatic");
    advance(0.2);
    // A weak pointer, because a strong one would keep the window alive and the expiry check below
    // could not succeed.
    const std::weak_ptr<appkit::Window> first = controller.launchWindow;
    EXPECT_THAT(content().dump(), HasSubstr("Toggle"));
    EXPECT_EQ(content().find("LaunchWindowDontShowCheckbox")->value, "0");
    markEvents();

    controller.launchWindow->performClose();
    // The controller lets go of the window within the close itself, before the loop runs again. A
    // show straight afterwards therefore builds a new one.
    EXPECT_FALSE(controller.launchWindow);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"closed_launch_window"});
    EXPECT_FALSE(SettingsStore::shared().dontShowLaunchWindow()) << "closing writes no setting";
    // The window may still be held by work queued on the loop. One pass without moving the clock
    // is enough to release the last reference.
    advance(0);
    EXPECT_TRUE(first.expired());

    // Another part of the application turned the window off meanwhile.
    SettingsStore::shared().setDontShowLaunchWindow(true);
    markEvents();
    controller.showWindow(true, "dock_icon");
    // The event without a value comes again, which ties it to the building of a window and not to
    // the first show in the process. The stored setting does not hold this show back.
    EXPECT_THAT(openedValues(), ElementsAre(std::nullopt, std::optional<std::string>("dock_icon")));
    advance(0.2);
    EXPECT_TRUE(controller.launchWindow->isVisible());
    // The new content reads the setting as it stands now: "1" here, where the first window had
    // "0".
    EXPECT_EQ(content().find("LaunchWindowDontShowCheckbox")->value, "1");
}

TEST_F(LaunchWindowTest, TheOnboardingWindowsCloseIsNotTheLaunchWindows) {
    controller.showWindow(true, "automatic");
    markEvents();
    appkit::Window onboarding;
    onboarding.title = "Onboarding";
    // Calls the close handler directly with a window that is not the controller's own. The handler
    // has to tell them apart, or closing onboarding would drop the launch window and send its
    // closing event.
    controller.windowWillClose(onboarding);
    EXPECT_TRUE(controller.launchWindow);
    EXPECT_TRUE(eventNames().empty());
}

TEST_F(LaunchWindowTest, TheSetupStateComesFromTrustAndTheInstalledEnabledApps) {
    struct Case {
        const char* name;
        bool trusted;
        // nullopt means that no list is stored, while an empty vector is a stored list without
        // entries. Both lead to the same state, but only the first lets the test see whether a
        // read writes something.
        std::optional<std::vector<std::string>> enabled;
        LaunchSetupState expected;
    };
    install("com.apple.mail");
    install("org.example.editor");
    // Trust is decided first: the untrusted case has an installed, enabled app and still gives
    // axPermissionsPending. With trust, one installed app is enough: Word is never registered
    // here, so {Word, Mail} is complete through Mail alone, while {Word, missing} stays at
    // appSelectionPending.
    for (const auto& c : {
             Case{"untrusted with an installed app", false, std::vector<std::string>{"com.apple.mail"},
                  LaunchSetupState::axPermissionsPending},
             Case{"trusted, nothing stored", true, std::nullopt, LaunchSetupState::appSelectionPending},
             Case{"trusted, an empty list", true, std::vector<std::string>{}, LaunchSetupState::appSelectionPending},
             Case{"trusted, only apps not installed", true,
                  std::vector<std::string>{"com.microsoft.Word", "org.example.missing"},
                  LaunchSetupState::appSelectionPending},
             Case{"trusted, an installed catalogue app", true,
                  std::vector<std::string>{"com.microsoft.Word", "com.apple.mail"}, LaunchSetupState::complete},
             Case{"trusted, an installed app outside the catalogue", true, std::vector<std::string>{"org.example.editor"},
                  LaunchSetupState::complete},
         }) {
        SCOPED_TRACE(c.name);
        platform::accessibility::ProcessTrust::setTrusted(c.trusted);
        auto defaults = SettingsStore::shared().defaults();
        // Clears what the case before stored. Without this the nullopt case would not start from
        // an absent key.
        defaults.removeObject(SettingsKey::enabledApps);
        if (c.enabled) SettingsStore::shared().setEnabledApps(c.enabled);
        EXPECT_EQ(LaunchViewModel::computeSetupState(), c.expected);
        if (!c.enabled) {
            EXPECT_FALSE(defaults.object(SettingsKey::enabledApps)) << "the read wrote the default list";
        }
    }
    // A value of another kind counts as no list.
    platform::accessibility::ProcessTrust::setTrusted(true);
    // The same id inside a list gave complete above. As a bare string it is not searched for apps,
    // and the state falls back to appSelectionPending.
    SettingsStore::shared().defaults().set(SettingsKey::enabledApps, platform::foundation::PropertyValue(std::string("com.apple.mail")));
    EXPECT_EQ(LaunchViewModel::computeSetupState(), LaunchSetupState::appSelectionPending);
}

TEST_F(LaunchWindowTest, TheStateFollowsTheEnabledAppsAndKeyWindowsButNotTrustAlone) {
    install("com.apple.mail");
    platform::accessibility::ProcessTrust::setTrusted(true);
    SettingsStore::shared().setEnabledApps(std::vector<std::string>{});
    LaunchViewModel model;
    int announced = 0;
    auto counting = model.objectWillChange().sink([&](auto) { ++announced; });
    EXPECT_EQ(model.setupState.get(), LaunchSetupState::appSelectionPending);
    advance(0);
    // An announcement goes with each assignment, whether or not the value differs, so the count
    // reaches 1 although the state is still appSelectionPending.
    EXPECT_EQ(announced, 1) << "the first pass assigns once more, unchanged";

    SettingsStore::shared().setEnabledApps(std::vector<std::string>{"com.apple.mail"});
    // The model hears of a new list on the next pass of the loop, so right after the write it
    // still has the old state.
    EXPECT_EQ(model.setupState.get(), LaunchSetupState::appSelectionPending);
    advance(0);
    EXPECT_EQ(model.setupState.get(), LaunchSetupState::complete);

    platform::accessibility::ProcessTrust::setTrusted(false);
    advance(0);
    // Trust alone triggers no new computation, so the state stays stale until something else
    // prompts one.
    EXPECT_EQ(model.setupState.get(), LaunchSetupState::complete);
    // The application is made active before the window is ordered front. The window becoming key
    // makes the model compute again, and the lost trust then outweighs the enabled app.
    appkit::Application::shared().activate(true);
    appkit::Window other;
    other.makeKeyAndOrderFront();
    advance(0);
    EXPECT_EQ(model.setupState.get(), LaunchSetupState::axPermissionsPending);
}

TEST_F(LaunchWindowTest, TheSetupActionClosesTheWindowFirstThenOpensTheMissingStep) {
    installSettings();
    // At the launch window's close: whether the onboarding window stood already.
    std::vector<bool> onboardingAtClose;
    // Records each window close in the application, not just the launch window's. The subscription
    // has to stay in a variable, since dropping it would end the recording.
    auto closes = platform::foundation::NotificationCenter::defaultCenter()
                      .publisher(appkit::notifications::kWindowWillClose)
                      .sink([&](const auto&) { onboardingAtClose.push_back(OnboardingController::shared().onboardingWindow != nullptr); });

    controller.showWindow(true, "automatic");
    advance(0.2);
    markEvents();
    // The state is handed in, so neither trust nor the stored apps matter here. The model is a
    // temporary that is gone after this statement, yet the settings still open 0.1 s later.
    LaunchViewModel{LaunchSetupState::appSelectionPending}.performSetupAction();
    EXPECT_FALSE(controller.launchWindow);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"closed_launch_window", "opened_active_apps_settings"}));
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty()) << "the settings open after the action returns";
    advance(0.1);
    EXPECT_EQ(SettingsController::shared().requestedTabs(), std::vector{SettingsTab::apps});
    EXPECT_TRUE(SettingsController::shared().settingsWindow().isVisible());
    EXPECT_EQ(SettingsController::shared().viewModel().selectedTab.get(), SettingsTab::apps);

    controller.showWindow(true, "dock_icon");
    advance(0.2);
    markEvents();
    // The close caused by the first action was recorded too and would add an entry to the list
    // below.
    onboardingAtClose.clear();
    LaunchViewModel{LaunchSetupState::axPermissionsPending}.performSetupAction();
    // Exactly one close, with the onboarding window already built at that moment. The events still
    // run the other way round: the closing first, then the opened step.
    EXPECT_THAT(onboardingAtClose, ElementsAre(true));
    EXPECT_THAT(eventNames(), ElementsAre("closed_launch_window", "opened_onboarding_step_ax"));
    // The context names the launch window as the place the step was opened from. Events sent by
    // trackStepOpened carry the step's own context instead.
    EXPECT_EQ(eventsNamed("opened_onboarding_step_ax")[0].context, Tracker::EventContext::launch_window);
    advance(0.2);
    EXPECT_EQ(OnboardingController::shared().activeStep, SetupStep::accessibility_3);

    // An open onboarding window keeps its step on a further show, so without this reset the last
    // action would stay on accessibility_3 and not reach welcome_1.
    OnboardingController::shared().resetForTesting();
    controller.showWindow(true, "dock_icon");
    advance(0.2);
    markEvents();
    LaunchViewModel{LaunchSetupState::complete}.performSetupAction();
    EXPECT_FALSE(controller.launchWindow);
    advance(0.2);
    EXPECT_EQ(OnboardingController::shared().activeStep, SetupStep::welcome_1);
    EXPECT_EQ(eventsNamed("closed_launch_window").size(), 1u);

    // Without a launch window only the closing is skipped.
    markEvents();
    // The previous action has already closed the window. The list has no closed_launch_window, and
    // the settings event is sent all the same.
    LaunchViewModel{LaunchSetupState::appSelectionPending}.performSetupAction();
    EXPECT_EQ(eventNames(), std::vector<std::string>{"opened_active_apps_settings"});
}

}  // namespace
}  // namespace Scribora::testing

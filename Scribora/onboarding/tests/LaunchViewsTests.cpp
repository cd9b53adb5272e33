// The launch window's views as view trees: the step cards and the status
// line in each state, the account box signed out and in with its rows, and
// the whole view with its status text and start-up checkbox.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/application/AppDelegate.hpp"
#include "Scribora/onboarding/LaunchAccountView.hpp"
#include "Scribora/onboarding/LaunchSetupStateCard.hpp"
#include "Scribora/onboarding/LaunchSetupStatusView.hpp"
#include "Scribora/onboarding/LaunchView.hpp"
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/ui/Host.hpp"
#include "testing/LoopbackServer.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Values come in the order the host finds the elements, so a comparison also checks the order on
// screen. No match gives an empty list.
std::vector<std::string> launchViewValues(ui::ViewHost& host, const std::string& identifier) {
    std::vector<std::string> values;
    for (const auto& element : host.findAll(ui::Query::byIdentifier(identifier))) values.push_back(element.value);
    return values;
}

class LaunchViewsTest : public OnboardingTest {
protected:
    // The account controller is shared between tests, so a test that signed in must not leave its
    // user behind. This runs before the base fixture is taken down.
    ~LaunchViewsTest() override { signOut(); }

    // Sets the published fields directly, without a server. A missing username is allowed, for the
    // account that has none.
    static void signIn(std::optional<std::string> username, bool premium) {
        auto& account = AccountController::shared();
        account.isLoggedIn = true;
        account.isPremium = premium;
        account.username = std::move(username);
    }
    static void signOut() {
        auto& account = AccountController::shared();
        account.isLoggedIn = false;
        account.isPremium = false;
        account.username = std::nullopt;
    }
};

TEST_F(LaunchViewsTest, TheStateCardDrawsEachStepState) {
    // Apart from the state, the fields are pieces of text looked for in the dump of the view tree.
    struct Case {
        LaunchSetupStepState state;
        const char* iconOpacity;
        const char* border;
        const char* background;
        const char* shadow;
    };
    // The active card stands out by its full icon opacity, its border of 4 and its shadow of 8.
    // Completed and future cards differ in the background alone: sunken against default.
    for (const auto& c : {
             Case{LaunchSetupStepState::completed, ".opacity(0.8)", "stroke(asset(color-border-default), 1)",
                  "Color asset(color-bgnd-sunken)", ".shadow(#00000054, 0, 0,0)"},
             Case{LaunchSetupStepState::active, ".opacity(1)", "stroke(asset(color-icon-selected), 4)",
                  "Color asset(color-bgnd-default)", ".shadow(#00000054, 8, 0,0)"},
             Case{LaunchSetupStepState::future, ".opacity(0.8)", "stroke(asset(color-border-default), 1)",
                  "Color asset(color-bgnd-default)", ".shadow(#00000054, 0, 0,0)"},
         }) {
        SCOPED_TRACE(rawValue(c.state));
        // The closure reads the case by reference, which works because the host lives no longer
        // than this pass of the loop.
        ui::ViewHost host(
            [&] {
                return ui::View(LaunchSetupStateCard{"welcome_security", "A title long enough to wrap within the card", c.state,
                                                     [] { return ui::Text("Some content"); }});
            },
            {240, 200});
        const auto tree = host.dump();
        for (const char* part : {c.iconOpacity, c.border, c.background, c.shadow}) EXPECT_THAT(tree, HasSubstr(part));
        EXPECT_THAT(tree, HasSubstr("(Open Sans 18 semibold)"));
        // The content sets no font of its own, so this is the one it gets inside the card.
        EXPECT_THAT(tree, HasSubstr("\"Some content\" (Open Sans 14 regular)"));
        // The long title wraps inside the card, leading-aligned.
        const auto title = host.findText("A title long enough to wrap within the card");
        // One line of 18-point text is lower than 30, so a greater height means that the title
        // took a second line. The 16 is its distance from the left edge.
        EXPECT_GT(title->frame.height, 30);
        EXPECT_EQ(title->frame.x, 16);
    }
}

TEST_F(LaunchViewsTest, TheStatusViewMarksAGrantedPermissionAsDone) {
    struct Case {
        LaunchSetupState state;
        std::vector<std::string> steps;
        const char* connector;
    };
    // The connector follows the step before it: in the selected colour once that step is
    // completed, in the border colour until then.
    for (const auto& c : {
             Case{LaunchSetupState::axPermissionsPending, {"active", "future"}, "color-border-default"},
             Case{LaunchSetupState::appSelectionPending, {"completed", "active"}, "color-icon-selected"},
         }) {
        SCOPED_TRACE(rawValue(c.state));
        ui::ViewHost host([&] { return ui::View(LaunchSetupStatusView{c.state}); }, {640, 260});
        // Cards and markers are separate elements that have to agree on the state of each step, so
        // both are held against the same list. Two steps have one connector between them.
        EXPECT_EQ(launchViewValues(host, "LaunchSetupStateCard"), c.steps);
        EXPECT_EQ(launchViewValues(host, "LaunchSetupStepMarker"), c.steps);
        EXPECT_EQ(launchViewValues(host, "LaunchSetupStepConnector"), std::vector<std::string>{c.connector});
        // Both explanations stay visible in both states, also that of the step already done.
        EXPECT_TRUE(host.findText("Scribora needs it to read and correct your texts."));
        EXPECT_TRUE(host.findText("Open one of your apps and type away."));
        std::vector<std::string> icons;
        for (const auto& image : host.findAll(ui::Query::byKind(ui::ViewKind::image))) icons.push_back(image.imageName);
        // Whether the check mark is there is noted before it is taken out of the list. What
        // remains is the same in both states and can be compared with one fixed order.
        const bool checkMark = std::find(icons.begin(), icons.end(), "icon_check") != icons.end();
        icons.erase(std::remove(icons.begin(), icons.end(), "icon_check"), icons.end());
        EXPECT_THAT(icons, ElementsAre("welcome_security", "welcome_check", "Word", "Slack", "Pages", "WhatsApp", "Messages"));
        EXPECT_EQ(checkMark, c.steps[0] == "completed");
    }
}

TEST_F(LaunchViewsTest, TheAccountBoxNamesTheUserByTheFirstPieceOfTheirName) {
    struct Case {
        const char* username;
        const char* shown;
    };
    // The name is split at "@" and the first piece that isn't empty is shown. "@anna" starts with
    // an empty piece, which is passed over. "@@" has no other kind, so the whole name is kept.
    for (const auto& c : {Case{"anna@example.com", "anna"}, Case{"@anna", "anna"}, Case{"anna", "anna"}, Case{"@@", "@@"}}) {
        EXPECT_EQ(LaunchAccountView::displayName(c.username), c.shown) << c.username;
    }
    // Signed in without a username, the name element still exists and is empty; the view doesn't
    // fall back to the signed-out box.
    signIn(std::nullopt, false);
    ui::ViewHost host([] { return ui::View(LaunchAccountView{}); }, {200, 400});
    EXPECT_EQ(host.find("LaunchAccountName")->text, "");
}

TEST_F(LaunchViewsTest, SignedOutTheBoxInvitesToSignUpOrLogIn) {
    std::vector<std::string> opened;
    // Takes the place of opening a browser: the address is recorded, and true reports it as
    // opened.
    platform::appkit::Workspace::shared().setOpenHandler([&](const auto& url) {
        opened.push_back(url.absoluteString());
        return true;
    });
    ui::ViewHost host([] { return ui::View(LaunchAccountView{}); }, {200, 420});
    EXPECT_EQ(host.find("LaunchAccountTitle")->text, "Create your free account");
    for (const char* benefit : {"Distraction-free writing", "Your personal dictionary", "Settings stored securely"})
        EXPECT_TRUE(host.findText(benefit)) << benefit;
    EXPECT_FALSE(host.find("LaunchAccountViewShortcut"));

    ASSERT_TRUE(host.find("LaunchAccountSignUp")->tap());
    ASSERT_TRUE(host.find("LaunchAccountLogin")->tap());
    // The whole list is compared, so an extra event or a swapped order fails too. One address per
    // button is expected below.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"clicked_sign_up_button", "clicked_login_button"}));
    for (const auto& event : tracker->events()) EXPECT_EQ(event.context, Tracker::EventContext::launch_window);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(LaunchViewsTest, SignedInTheBoxShowsThePlanAndItsRowsAct) {
    test_support::LoopbackServer backend;
    // Logging out sends a request. With every host pointed at the loopback server it gets the
    // scripted answer there. Declared after the server, the override is undone before the server
    // goes away.
    SRNetworking::BackendHosts::Override loopbackHosts{SRNetworking::BackendHosts::allAt(backend.url("/"))};
    backend.respond("GET", "/api/auth/sign-out", test_support::ScriptedResponse::json("{}"));
    AppDelegate delegate;
    // The rows that act on the application reach it through this delegate, which lives on the
    // stack. It has to stay registered until the last tap has been dealt with.
    platform::appkit::Application::shared().setServicesProvider(&delegate);
    std::vector<std::string> opened;
    const auto recordURL = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    signIn("anna@example.com", false);
    ui::EnvironmentValues environment;
    // The account row opens its page through the view's environment, so the address is caught here
    // and not by the workspace.
    environment.openURL = recordURL;
    ui::ViewHost host([] { return ui::View(LaunchAccountView{}); }, {200, 420}, environment);
    EXPECT_EQ(host.find("LaunchAccountName")->text, "anna");
    EXPECT_THAT(host.dump(), HasSubstr("Basic"));
    // The view watches the controller: the next dump shows the new plan without an update being
    // asked for.
    AccountController::shared().isPremium = true;
    EXPECT_THAT(host.dump(), HasSubstr("Premium"));
    std::vector<std::string> rows;
    // Labels are gathered in the order of the rows, so this checks their order as well as their
    // wording.
    for (const auto& row : host.findAll(ui::Query::byIdentifier("LaunchAccountViewShortcut"))) rows.push_back(row.label);
    EXPECT_THAT(rows, ElementsAre("App settings", "Account details", "Feedback", "Log out", "Quit Scribora"));

    // Hovering a row lights it up with an animation, and leaving puts it out.
    const auto settingsRow = host.findLabel("App settings");
    settingsRow->hover();
    // Checked while the pointer is on the row, because the highlight fades in and is gone again
    // after the exit.
    EXPECT_TRUE(host.isAnimating());
    EXPECT_THAT(host.dump(), HasSubstr("gray"));
    host.mouseExited();
    EXPECT_THAT(host.dump(), Not(HasSubstr("gray")));

    ASSERT_TRUE(host.findLabel("Account details")->tap());
    EXPECT_THAT(opened, ElementsAre(HasSubstr("/settings")));
    // The tap leads to an alert, not straight to the end of the application, so the test can go
    // on.
    ASSERT_TRUE(host.findLabel("Quit Scribora")->tap());
    ASSERT_EQ(eventsNamed("shown_quit_application_alert").size(), 1u);
    EXPECT_EQ(eventsNamed("shown_quit_application_alert")[0].context, Tracker::EventContext::launch_window);

    // App settings: the event goes out before the window shows, on General.
    ASSERT_TRUE(host.findLabel("App settings")->tap());
    // Advancing by zero runs the work already due and leaves the clock where it is. That is the
    // moment between the event and the window; 0.1 seconds later the window is up.
    advance(0);
    EXPECT_EQ(eventsNamed("opened_settings").size(), 1u);
    EXPECT_EQ(eventsNamed("opened_settings")[0].context, Tracker::EventContext::launch_window);
    EXPECT_FALSE(SettingsController::shared().settingsWindow().isVisible());
    advance(0.1);
    EXPECT_TRUE(SettingsController::shared().settingsWindow().isVisible());
    EXPECT_EQ(SettingsController::shared().viewModel().selectedTab.get(), SettingsTab::general);
    // Still one: showing the window does not send the event a second time.
    EXPECT_EQ(eventsNamed("opened_settings").size(), 1u);

    // The clock moved on: an account refresh may have published meanwhile.
    signIn("anna@example.com", true);

    // Read before the tap, so that the wait below sees the change however soon it comes.
    const int propertyUpdates = tracker->userPropertyUpdates();
    ASSERT_TRUE(host.findLabel("Log out")->tap());
    EXPECT_TRUE(host.find("LaunchAccountSignUp")) << "signed out at once";
    // The view switches straight away, while the rest of the sign-out runs on. The changed count
    // marks its end, and the test waits for it with the server and delegate still in place.
    EXPECT_TRUE(loop.runUntil([&] { return tracker->userPropertyUpdates() > propertyUpdates; }));
    // The delegate is a local object, so its registration is taken back before it is destroyed.
    platform::appkit::Application::shared().setServicesProvider(nullptr);
}

TEST_F(LaunchViewsTest, TheLaunchViewShowsTheMissingStepOrTheAccountBox) {
    struct Case {
        LaunchSetupState state;
        const char* status;
        std::optional<std::string> button;
        bool accountBox;
    };
    // The two unfinished states share the status text and differ in the button, which names the
    // next thing to do. The complete state has no button.
    for (const auto& c : {
             Case{LaunchSetupState::appSelectionPending, "Finish setting up Scribora", "Choose apps", false},
             Case{LaunchSetupState::axPermissionsPending, "Finish setting up Scribora", "Finish setup", false},
             Case{LaunchSetupState::complete, "Scribora is set up and ready", std::nullopt, true},
         }) {
        SCOPED_TRACE(rawValue(c.state));
        auto model = std::make_shared<LaunchViewModel>(c.state);
        const AppSetting<bool> hide(StoreProperties::dontShowLaunchWindow);
        ui::ViewHost host([&] { return ui::View(LaunchView{hide, model}); }, {664, 420});
        // Not yet recomputed from the machine: the first pass comes later.
        EXPECT_EQ(host.find("LaunchWindowStatusText")->text, c.status);
        EXPECT_EQ(host.find("LaunchAccountView").has_value(), c.accountBox);
        // The account box and the step cards exclude each other: each state shows one of them.
        EXPECT_EQ(host.find("LaunchSetupStateCard").has_value(), !c.accountBox);
        const auto button = host.find("LaunchWindowSetupButton");
        // No button becomes an empty optional, so one comparison covers both its absence and its
        // title.
        EXPECT_EQ(button ? std::optional(button->text) : std::nullopt, c.button);
        EXPECT_THAT(host.dump(), HasSubstr(c.accountBox ? "green" : "color-accent1-default"));
        if (c.accountBox) {
            EXPECT_TRUE(host.findText("Scribora checks in these apps"));
            EXPECT_LE(host.find("LaunchAccountView")->frame.width, 200);
        }
        // The width is the same in all three states, so the window needn't change its width when
        // the setup moves on.
        EXPECT_EQ(host.fittingSize().width, 664);
    }
}

TEST_F(LaunchViewsTest, TheStatusTextReadsMarkdownAndFallsBackToItsPlainCharacters) {
    ui::ViewHost parsed([] { return LaunchView::statusText("Finish **setting up** now"); }, {400, 40});
    ui::ViewHost regular([] { return LaunchView::statusText("Finish setting up now"); }, {400, 40});
    EXPECT_EQ(parsed.find("LaunchWindowStatusText")->text, "Finish setting up now");
    // The same words are measured without the strong marks. Bold letters run wider, so the
    // difference shows that the marks were read as style and not merely removed.
    EXPECT_GT(parsed.find("LaunchWindowStatusText")->frame.width, regular.find("LaunchWindowStatusText")->frame.width)
        << "the strong words are drawn bold";
    // The byte 0xff cannot occur in UTF-8, so the text can't be read as Markdown. The fallback
    // drops the asterisks and keeps all else, the odd byte included.
    ui::ViewHost plain([] { return LaunchView::statusText("Finish **setting up** \xff"); }, {400, 40});
    EXPECT_EQ(plain.find("LaunchWindowStatusText")->text, "Finish setting up \xff");
}

TEST_F(LaunchViewsTest, TheCheckboxWritesTheSettingAndSendsItsEvent) {
    // A known start: the first tap then turns the setting on and the second turns it off again, in
    // step with the values of the loop.
    SettingsStore::shared().setDontShowLaunchWindow(false);
    const AppSetting<bool> hide(StoreProperties::dontShowLaunchWindow);
    auto model = std::make_shared<LaunchViewModel>(LaunchSetupState::axPermissionsPending);
    ui::ViewHost host([&] { return ui::View(LaunchView{hide, model}); }, {664, 420});
    for (const bool value : {true, false}) {
        // Sets the starting point for the event count, so that each pass finds the one event of
        // its own tap.
        markEvents();
        ASSERT_TRUE(host.find("LaunchWindowDontShowCheckbox")->tap());
        EXPECT_EQ(SettingsStore::shared().dontShowLaunchWindow(), value);
        // The box shows its state as text, "1" or "0". Checking it beside the stored value proves
        // that the tap changed both.
        EXPECT_EQ(host.find("LaunchWindowDontShowCheckbox")->value, value ? "1" : "0");
        const auto toggled = eventsNamed("toggled_hide_launch_window_on_start");
        ASSERT_EQ(toggled.size(), 1u);
        EXPECT_EQ(toggled[0].value, Tracker::Value(value));
        EXPECT_EQ(toggled[0].context, Tracker::EventContext::launch_window);
    }
}

}  // namespace
}  // namespace Scribora::testing

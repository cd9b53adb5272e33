#include "Scribora/account/Alerts.hpp"

#include "Scribora/account/tests/AccountTestEnvironment.hpp"
#include "platform/appkit/Window.hpp"

#include <algorithm>

namespace Scribora {
namespace {

namespace appkit = platform::appkit;
using appkit::Alert;
using Event = Tracker::Event;

class AlertsTest : public testing::AccountTest {
protected:
    std::vector<std::string> openedPages() const {
        std::vector<std::string> pages;
        for (const auto& url : appkit::Workspace::shared().openedURLs()) pages.push_back(url.absoluteString());
        return pages;
    }
};

TEST_F(AlertsTest, TheLoginRequiredAlertNamesTheFeatureAndRegistersItsContentView) {
    const std::pair<LoginRequiredFeature, const char*> cases[] = {
        {LoginRequiredFeature::dictionary, "Log in to add words to your personal dictionary."},
        {LoginRequiredFeature::editor, "Log in to use the editor."},
        {LoginRequiredFeature::sidebar, "Log in to use the sidebar."},
    };
    for (const auto& [feature, description] : cases) {
        SCOPED_TRACE(description);
        Alert::resetForTesting();
        bool registered = false, flagged = false;
        Alert::setResponder([&](const Alert& alert) {
            flagged = Alerts::isShowingAlert;
            for (const auto& child : appkit::Application::shared().accessibilityChildren()) {
                if (const auto* view = std::get_if<appkit::WeakRef<appkit::View>>(&child))
                    registered |= view->get() == alert.window().contentView();
            }
            return Alert::Answer::button(2);  // cancel
        });
        Alerts::showLoginRequired(feature);

        ASSERT_EQ(Alert::history().size(), 1u);
        const auto& shown = Alert::history()[0];
        EXPECT_EQ(shown.messageText, "Please log in");
        EXPECT_EQ(shown.informativeText, description);
        EXPECT_EQ(shown.alertStyle, appkit::AlertStyle::informational);
        EXPECT_EQ(shown.buttonTitles, (std::vector<std::string>{"Log in", "Sign up", "Cancel"}));
        EXPECT_TRUE(registered);
        EXPECT_TRUE(flagged);
        EXPECT_FALSE(Alerts::isShowingAlert);
    }
    EXPECT_TRUE(openedPages().empty());
    EXPECT_TRUE(tracker->events().empty());
}

TEST_F(AlertsTest, SignInAndSignUpTrackTheirPageAndOpenIt) {
    Alert::scriptAnswer(Alert::Answer::button(0));
    Alerts::showLoginRequired(LoginRequiredFeature::sidebar);
    Alert::scriptAnswer(Alert::Answer::button(1));
    Alerts::showLoginRequired(LoginRequiredFeature::dictionary);

    const std::string login = "https://scribora.com/desktop/login";
    const std::string signUp = "https://scribora.com/signup?returnUrl=%2Fdesktop%2Flogin";
    EXPECT_EQ(openedPages(), (std::vector<std::string>{login, signUp}));
    const auto events = tracker->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, Event::clicked_login_button);
    EXPECT_EQ(events[0].context, Tracker::EventContext::suggestion_card);
    EXPECT_EQ(events[0].properties, (Tracker::Properties{{"url", login}}));
    EXPECT_EQ(events[1].event, Event::clicked_sign_up_button);
    EXPECT_EQ(events[1].context, Tracker::EventContext::suggestion_card);
    EXPECT_EQ(events[1].properties, (Tracker::Properties{{"url", signUp}}));
}

TEST_F(AlertsTest, TheLoginErrorAlertOffersTheHelpCentre) {
    Alert::scriptAnswer(Alert::Answer::button(0));
    Alerts::showLoginError();
    EXPECT_TRUE(openedPages().empty());

    Alert::scriptAnswer(Alert::Answer::button(1));
    Alerts::showLoginError();
    EXPECT_EQ(openedPages(), std::vector<std::string>{"https://help.scribora.com/hc/en-us"});

    ASSERT_EQ(Alert::history().size(), 2u);
    const auto& shown = Alert::history()[0];
    EXPECT_EQ(shown.messageText, "Login failed");
    EXPECT_EQ(shown.informativeText, "We could not log you in. Please try again or contact our support team.");
    EXPECT_EQ(shown.alertStyle, appkit::AlertStyle::warning);
    EXPECT_EQ(shown.buttonTitles, (std::vector<std::string>{"OK", "Contact support"}));
    EXPECT_TRUE(tracker->events().empty());
    EXPECT_TRUE(appkit::Application::shared().accessibilityChildren().empty());
}

TEST_F(AlertsTest, OnlyOneModalPromptAtATime) {
    Alert::setResponder([](const Alert&) {
        Alerts::showLoginRequired(LoginRequiredFeature::dictionary);
        Alerts::showLoginError();
        return Alert::Answer::button(0);
    });
    Alerts::showLoginError();
    EXPECT_EQ(Alert::history().size(), 1u);
    EXPECT_EQ(Alert::history()[0].messageText, "Login failed");
    const auto messages = logs.messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "<private> > already showing modal alert"), 2);

    // Another prompt of the application (the emergency update) holds the flag.
    Alerts::isShowingAlert = true;
    Alerts::showLoginRequired(LoginRequiredFeature::editor);
    EXPECT_EQ(Alert::history().size(), 1u);
    EXPECT_TRUE(Alerts::isShowingAlert) << "not ours to clear";
    Alerts::isShowingAlert = false;
}

}  // namespace
}  // namespace Scribora

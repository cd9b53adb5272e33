/*
 * Covers the ways in which the app is asked to open something: deep links, files, the service
 * menu, a click on the Dock icon and login links. A request goes into the app delegate, and the
 * tests read where it ended up from the request lists of the settings, launch window and editor
 * controllers, the tracker and the log. Login links take an extra step, since they need a recent
 * opening of the login page or the user's consent before they reach the account. That opening is
 * used up by one link, so the order of calls in those tests matters.
 */
#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/Alerts.hpp"
#include "Scribora/app-shell/application/LoginLinkConsent.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Alert.hpp"

#include <fstream>
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Pasteboard.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace opening_tests {

using ::testing::ElementsAre;
using namespace std::chrono_literals;
using platform::foundation::URL;

// For addresses that are known to parse: the result is dereferenced without a check, so a
// malformed one must not be passed in.
URL url(const std::string& text) { return *URL::parse(text); }

class OpeningTest : public ApplicationTest {
protected:
    AppDelegate delegate;
    platform::appkit::Application& application = platform::appkit::Application::shared();
};

TEST_F(OpeningTest, SettingsRoutesOpenTheirTab) {
    // Only languages and apps have a tab of their own here. The account and shortcuts paths and a
    // missing path lead to the general tab.
    const std::pair<const char*, SettingsTab> cases[] = {
        {"scribora-mac-extension://settings/account", SettingsTab::general},
        {"scribora-mac-extension://settings/languages", SettingsTab::languages},
        {"scribora-mac-extension://settings/apps", SettingsTab::apps},
        {"scribora-mac-extension://settings/shortcuts", SettingsTab::general},
        {"scribora-mac-extension://settings", SettingsTab::general},
    };
    for (const auto& [address, tab] : cases) {
        // Each pass clears the requested tabs and deactivates the application, so both checks
        // below speak for this address and not for an earlier one.
        SettingsController::shared().resetForTesting();
        application.deactivate();
        delegate.applicationOpenURLs(application, {url(address)});
        loop.runUntilIdle();
        EXPECT_TRUE(application.isActive()) << address;
        EXPECT_THAT(SettingsController::shared().requestedTabs(), ElementsAre(tab)) << address;
    }
    EXPECT_EQ(logLines("appOpenURL > with deep link scheme"), 5u);
    // One of the five addresses has this path, hence the count of 1. The query appears in the log
    // as a masked hash and not as text.
    EXPECT_EQ(logLines("handleDeepLinkURL > host: settingspath: /languagesquery: <mask.hash: '"), 1u);
}

TEST_F(OpeningTest, EditorRouteOpensTheEditorWithTheQueryText) {
    delegate.handleDeepLinkURL(url("scribora-mac-extension://editor?text=Hello%20there"));
    // Without a query the editor still opens, with empty text. Both requests are there without a
    // run of the loop, and both send an event.
    delegate.handleDeepLinkURL(url("scribora-mac-extension://editor"));
    ASSERT_EQ(EditorController::shared().openRequests().size(), 2u);
    EXPECT_EQ(EditorController::shared().openRequests()[0].text, "Hello there");
    EXPECT_EQ(EditorController::shared().openRequests()[1].text, "");
    const auto opened = eventsNamed("opened_editor");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].context, Tracker::EventContext::share_extension);
    // The query's text never reaches the log.
    EXPECT_EQ(logLines("Hello"), 0u);
}

TEST_F(OpeningTest, OtherHostsOnlyActivateAndOtherSchemesDoNothing) {
    // An unknown host is not an error: the app comes to the front and does nothing more.
    delegate.handleDeepLinkURL(url("scribora-mac-extension://text/x"));
    EXPECT_TRUE(application.isActive());
    EXPECT_EQ(logLines("handleDeepLinkURL > unspecific host name: text > opening app"), 1u);

    // The first link made the application active. It is deactivated here so that the check below
    // can tell whether the unsupported addresses activate it again.
    application.deactivate();
    delegate.handleDeepLinkURL(url("https://scribora.com/settings"));
    delegate.applicationOpenURLs(application, {url("https://scribora.com/")});
    // An empty list is reported as having no valid URL and opens nothing.
    delegate.applicationOpenURLs(application, {});
    loop.runUntilIdle();
    EXPECT_FALSE(application.isActive());
    EXPECT_EQ(logLines("❌ handleDeepLinkURL > scheme not supported: https"), 1u);
    EXPECT_EQ(logLines("appOpenURL > scheme or file not supported: https"), 1u);
    EXPECT_EQ(logLines("❌ appOpenURL > no valid URL"), 1u);
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
    EXPECT_TRUE(EditorController::shared().openRequests().empty());
}

TEST_F(OpeningTest, OnlyTheFirstOfTwoFilesIsHandedOn) {
    const auto a = home.root() / "a.txt";
    const auto b = home.root() / "b.txt";
    std::ofstream(a) << "first file";
    std::ofstream(b) << "second file";
    // The files arrive in one call, and the text of the second must not appear in any editor
    // request. The log line keeps the path private.
    delegate.applicationOpenURLs(application, {URL::fileURL(a), URL::fileURL(b)});
    ASSERT_EQ(EditorController::shared().openRequests().size(), 1u);
    EXPECT_EQ(EditorController::shared().openRequests()[0].text, "first file");
    EXPECT_EQ(logLines("appOpenURL > file: <private>"), 1u);
}

TEST_F(OpeningTest, ServicesRequestOpensTheFirstPlainText) {
    auto& pasteboard = platform::appkit::Pasteboard::named("service-request");
    platform::appkit::PasteboardItem html, first, second;
    html.setString(platform::appkit::PasteboardType::html, "<b>x</b>");
    first.setString(platform::appkit::PasteboardType::string, "first");
    second.setString(platform::appkit::PasteboardType::string, "second");
    pasteboard.clearContents();
    // The HTML item comes first on purpose: the request must pass over it to the first item with a
    // plain string, and then stop before the second one.
    pasteboard.writeObjects({html, first, second});
    delegate.handleOpenInEditorServiceRequest(pasteboard, "", nullptr);

    pasteboard.clearContents();
    pasteboard.writeObjects({html});
    // With nothing but HTML on the pasteboard the request opens nothing and sends no event, so the
    // counts below stay at 1 from the first request.
    delegate.handleOpenInEditorServiceRequest(pasteboard, "", nullptr);

    ASSERT_EQ(EditorController::shared().openRequests().size(), 1u);
    EXPECT_EQ(EditorController::shared().openRequests()[0].text, "first");
    ASSERT_EQ(eventsNamed("opened_editor").size(), 1u);
    EXPECT_EQ(eventsNamed("opened_editor")[0].context, Tracker::EventContext::service);
}

TEST_F(OpeningTest, DockReopenArmsFirstThenOpensTheLaunchWindowOrTheEditor) {
    // The first reopen returns true but shows nothing; from the second one on the delegate acts. A
    // test that expects a window has to make this first call too.
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(application, false));
    EXPECT_TRUE(LaunchWindowController::shared().showRequests().empty());

    EXPECT_TRUE(delegate.applicationShouldHandleReopen(application, false));
    ASSERT_EQ(LaunchWindowController::shared().showRequests().size(), 1u);
    EXPECT_EQ(LaunchWindowController::shared().showRequests()[0].source, "dock_icon");
    EXPECT_TRUE(LaunchWindowController::shared().showRequests()[0].activate);

    // With the menu bar icon shown and the user logged in, the same click opens the editor. The
    // launch window's count therefore stays at 1 while the editor's goes up to 1.
    SettingsStore::shared().setShowMenuBarExtrasIcon(true);
    AccountController::shared().isLoggedIn.set(true);
    EXPECT_TRUE(delegate.applicationShouldHandleReopen(application, false));
    // The account controller is shared by the process, so the login state is put back before the
    // checks.
    AccountController::shared().isLoggedIn.set(false);
    EXPECT_EQ(LaunchWindowController::shared().showRequests().size(), 1u);
    EXPECT_EQ(EditorController::shared().openRequests().size(), 1u);
    ASSERT_EQ(eventsNamed("opened_editor").size(), 1u);
    EXPECT_EQ(eventsNamed("opened_editor")[0].context, Tracker::EventContext::lifecycle);
}

// Needs no fixture, because the function decides from the two instants alone. The limit is
// inclusive: opened at 100 s, a link at 700 s is expected and one at 701 s is not. Without an
// opening no link is expected.
TEST(LoginLinkConsentTest, ALinkIsExpectedWithinTenMinutesOfOpeningTheLoginPage) {
    const platform::runtime::Instant opened{100s};
    EXPECT_TRUE(isExpectedLoginLink(opened, opened + 9min + 59s));
    EXPECT_TRUE(isExpectedLoginLink(opened, opened + 10min));
    EXPECT_FALSE(isExpectedLoginLink(opened, opened + 10min + 1s));
    EXPECT_FALSE(isExpectedLoginLink(std::nullopt, opened));
}

TEST_F(OpeningTest, AnUnexpectedLoginLinkAsksFirstAndADeclinedOneSignsNothingIn) {
    using platform::appkit::Alert;
    // Opened moments ago: no question, and the opening is used up.
    openLoginPage(Tracker::EventContext::menu_bar_popover);
    // Moves the loop's clock and not real time, to one second inside the ten minutes.
    loop.advance(9min + 59s);
    EXPECT_EQ(consentToLoginLink(), LoginLinkConsent::expected);
    EXPECT_TRUE(Alert::history().empty());
    // A second link in the window is asked about; with nobody to answer, the alert is cancelled.
    EXPECT_EQ(consentToLoginLink(), LoginLinkConsent::declinedByUser);
    ASSERT_EQ(Alert::history().size(), 1u);
    EXPECT_EQ(Alert::history()[0].messageText, "Sign in to Scribora?");
    EXPECT_EQ(Alert::history()[0].buttonTitles.size(), 2u);
    EXPECT_EQ(Alert::history()[0].response,
              platform::appkit::ModalResponse(platform::appkit::ModalResponse::alertSecondButtonReturn));

    // Too long ago: the alert asks, and the user agrees.
    openLoginPage(Tracker::EventContext::menu_bar_popover);
    loop.advance(10min + 1s);
    // An answer has to be scripted before the alert is shown, otherwise the alert is cancelled as
    // it was above. Button 0 agrees and button 1 declines.
    Alert::scriptAnswer(Alert::Answer::button(0));
    EXPECT_EQ(consentToLoginLink(), LoginLinkConsent::confirmedByUser);
    ASSERT_EQ(Alert::history().size(), 2u);

    // A declined link and one while an alert shows never reach the account.
    forgetAccountPageOpening();
    platform::appkit::Alert::scriptAnswer(platform::appkit::Alert::Answer::button(1));
    delegate.handleDeepLinkURL(url("scribora-mac-extension://login?token=abc"));
    loop.runUntilIdle();
    EXPECT_EQ(logLines("handleDeepLinkURL > login link declined by the user"), 1u);

    // With an alert already marked as showing, the link is dropped without a question and without
    // being kept for later.
    Alerts::isShowingAlert = true;
    delegate.handleDeepLinkURL(url("scribora-mac-extension://login?token=abc"));
    loop.runUntilIdle();
    EXPECT_EQ(logLines("handleDeepLinkURL > login link ignored while an alert shows"), 1u);
    // Neither outcome of a sign-in was logged, which shows that both links stopped before the
    // login itself.
    EXPECT_EQ(logLines("invalid login credentials"), 0u);
    EXPECT_EQ(logLines("login successful"), 0u);
    // The history covers the whole test: one alert cancelled, one confirmed and one declined. The
    // expected link at the start and the ignored one at the end added none.
    EXPECT_EQ(platform::appkit::Alert::history().size(), 3u);
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
}

}  // namespace opening_tests
}  // namespace Scribora::testing

/*
 * Follows a login deep link from the app delegate to its visible result: the settings, the editor
 * or an error alert. The fixture scripts an identity user and the backend's account answer, then
 * opens the login page so that the first link counts as expected. A test passes the link to the
 * delegate, runs the loop until the outcome is logged, and reads the histories of the shared
 * controllers and alerts. Since the account state is shared by the process, the fixture clears it
 * on both sides of a test.
 */
#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/services/IdentityClient.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace login_flow_tests {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

// Starts signed out, with the token custom-ada known to the identity service and the login page
// just opened. A test that wants another account has to add its user first.
class LoginFlowTest : public ApplicationTest {
protected:
    // The stored profile and token are cleared, and the answers scripted, before the account
    // controller is fetched. It therefore finds no earlier user, and its requests meet a prepared
    // answer.
    LoginFlowTest() {
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
        identity().addUser("custom-ada", {"uid-ada", "ada@example.com", std::nullopt});
        backend().respond("POST", "/api/auth/get-account-details",
                          test_support::ScriptedResponse::json(
                              R"({"status":200,"data":{"uid":"uid-ada","email":"ada@example.com","full_name":"Ada",)"
                              R"("profile":{"premium":false}}})"));
        (void)AccountController::shared();
        // The user asked for the login page just now.
        openLoginPage(Tracker::EventContext::menu_bar_popover);
    }
    // Logging out leaves work on the loop, so the loop runs before the profile and token are
    // cleared. In the other order that work could still act on the state after it was reset.
    ~LoginFlowTest() override {
        AccountController::shared().logout();
        loop.runUntilIdle();
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
    }

    // Follows the link until the flow has logged its outcome.
    void follow(const std::string& link) {
        delegate.handleDeepLinkURL(*platform::foundation::URL::parse(link));
        // Waits for either outcome, so a failed sign-in ends the wait as quickly as a successful
        // one; 20 seconds is just the limit. The counts cover the whole test, so a second call
        // would be satisfied at once by the line of the first.
        EXPECT_TRUE(loop.runUntil(
            [&] { return logLines("handleDeepLinkURL > login successful") + logLines("invalid login credentials") > 0; },
            20s));
        // The outcome is logged before all of its follow-up work is done, so the rest of the queue
        // runs before a test looks at windows and alerts.
        loop.runUntilIdle();
    }

    AppDelegate delegate;
};

TEST_F(LoginFlowTest, ASuccessfulSignInOpensTheGeneralSettings) {
    follow("scribora-mac-extension://login?token=custom-ada");
    EXPECT_TRUE(AccountController::shared().isLoggedIn.get());
    EXPECT_THAT(SettingsController::shared().requestedTabs(), ElementsAre(SettingsTab::general));
    EXPECT_TRUE(EditorController::shared().openRequests().empty());
    EXPECT_TRUE(platform::appkit::Alert::history().empty()) << "an expected link asks nothing";
}

TEST_F(LoginFlowTest, OnePageOpeningVouchesForOneLinkAndNobodyThereDeclinesTheNext) {
    using Kind = test_support::FakeIdentityService::Request::Kind;
    identity().addUser("custom-mallory", {"uid-mallory", "mallory@example.com", std::nullopt});
    // A baseline, so that the check at the end counts the sign-ins of this test alone: one for the
    // first link and none for the declined one.
    const auto signIns = identity().count(Kind::signIn);
    follow("scribora-mac-extension://login?token=custom-ada");
    ASSERT_TRUE(AccountController::shared().isLoggedIn.get());

    // Still inside the ten minutes, a link of someone else's account.
    delegate.handleDeepLinkURL(*platform::foundation::URL::parse("scribora-mac-extension://login?token=custom-mallory"));
    // Runs the loop directly and not through follow, which waits for a login outcome; a declined
    // link logs neither of the two lines it looks for.
    loop.runUntilIdle();
    EXPECT_EQ(logLines("handleDeepLinkURL > login link declined by the user"), 1u);
    ASSERT_EQ(platform::appkit::Alert::history().size(), 1u) << "the second link is asked about";
    EXPECT_EQ(platform::appkit::Alert::history()[0].response,
              platform::appkit::ModalResponse(platform::appkit::ModalResponse::alertSecondButtonReturn))
        << "nobody there: the alert is cancelled";
    EXPECT_EQ(identity().count(Kind::signIn), signIns + 1);
    // The declined link must also leave the signed-in account alone: the user is still the one
    // from the first link.
    EXPECT_EQ(AccountController::shared().username.get(), "ada@example.com");
}

TEST_F(LoginFlowTest, ASignInThatKeptTheEditorFromOpeningOpensItNow) {
    auto& editor = EditorController::shared();
    // An attempt to open the editor 299 seconds ago was held up by the missing login, and its text
    // was kept. At that age it still counts, so the sign-in opens the editor with the draft, marks
    // onboarding as completed, and does not open the settings.
    editor.loginPreventedOpenAt = platform::runtime::wallNow() - 299s;
    editor.tempHTMLText = "<p>draft</p>";
    follow("scribora-mac-extension://login?token=custom-ada");
    ASSERT_EQ(editor.openRequests().size(), 1u);
    EXPECT_EQ(editor.openRequests()[0].text, "<p>draft</p>");
    EXPECT_TRUE(SettingsStore::shared().onboardingCompleted());
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
}

TEST_F(LoginFlowTest, AFailedSignInShowsTheLoginError) {
    follow("scribora-mac-extension://login?token=unknown-token");
    EXPECT_FALSE(AccountController::shared().isLoggedIn.get());
    // The link is expected, so no consent question is asked. The single alert in the history is
    // the login error itself.
    ASSERT_EQ(platform::appkit::Alert::history().size(), 1u);
    EXPECT_EQ(platform::appkit::Alert::history()[0].messageText, "Login failed");
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
}

}  // namespace login_flow_tests
}  // namespace Scribora::testing

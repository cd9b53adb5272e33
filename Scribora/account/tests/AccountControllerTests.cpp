#include "Scribora/account/AccountController.hpp"

#include "Scribora/account/tests/AccountTestEnvironment.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "platform/foundation/SecretStore.hpp"

#include <algorithm>

namespace Scribora {
namespace account_controller_tests {

namespace foundation = platform::foundation;
using namespace std::chrono_literals;
using platform::services::IdentityClient;
using test_support::FakeIdentityService;
using test_support::ScriptedResponse;
using Event = Tracker::Event;

constexpr const char* kLoginLink = "scribora-mac-extension://login?token=custom-ada";

class AccountControllerTest : public testing::AccountTest {
protected:
    ~AccountControllerTest() override { loop.runUntilIdle(); }

    AccountController& start(bool testing = true) {
        variables = environment(testing);
        controller = std::make_unique<AccountController>();
        return *controller;
    }
    bool followLink(const char* link) {
        auto following = controller->handleLoginTokenDeepLink(*foundation::URL::parse(link));
        return finish(following).result();
    }
    void update() {
        auto updating = controller->updateAccountStatus();
        finish(updating);
    }
    // An identity sign-in an earlier run left in the keychain.
    void signedInBefore() {
        configureIdentity();
        signInIdentity();
    }

    std::vector<Event> events() const {
        std::vector<Event> names;
        for (const auto& event : tracker->events()) names.push_back(event.event);
        return names;
    }
    // The named reports ("NoEmail", ...) and error reports' messages, in order.
    std::vector<std::string> reports() const {
        std::vector<std::string> messages;
        for (const auto& report : tracker->errorReports()) messages.push_back(report.message);
        return messages;
    }
    std::size_t signOuts() const { return backend.requests("GET", testing::kSignOutPath).size(); }

    std::unique_ptr<foundation::ProcessEnvironment::Override> variables;
    std::unique_ptr<AccountController> controller;
};

TEST_F(AccountControllerTest, ALoginLinkSignsInLoadsTheAccountAndTracksTheSuccess) {
    answerAccountDetails(accountDetails("ada@example.com", true));
    auto& account = start();
    std::vector<std::optional<std::string>> usernames;
    auto watching = account.username.sink([&](const std::optional<std::string>& name) { usernames.push_back(name); });

    EXPECT_TRUE(followLink(kLoginLink));
    EXPECT_TRUE(account.isLoggedIn);
    EXPECT_TRUE(account.isPremium);
    EXPECT_EQ(*account.username, "ada@example.com");
    EXPECT_EQ(currentIDToken(), identity.lastIDToken());
    EXPECT_EQ(SettingsStore::shared().userPhotoURL(), foundation::URL::parse("https://photos.example.com/ada.png"));
    ASSERT_EQ(accountDetailsRequests().size(), 1u);
    EXPECT_EQ(accountDetailsRequests()[0].header("useridtoken"), identity.lastIDToken());

    EXPECT_EQ(events(), std::vector<Event>{Event::login_success});
    EXPECT_EQ(tracker->events()[0].context, Tracker::EventContext::user);
    EXPECT_EQ(tracker->events()[0].type, Tracker::EventType::user);
    EXPECT_EQ(tracker->userPropertyUpdates(), 1);
    EXPECT_TRUE(reports().empty()) << "a refresh within four seconds reports nothing";
    EXPECT_TRUE(logs.contains("🔑 <private> > authentication successful for <private>"));

    account.refreshPublishedState();
    EXPECT_EQ(usernames, (std::vector<std::optional<std::string>>{std::nullopt, "ada@example.com", "ada@example.com"}));
}

TEST_F(AccountControllerTest, ARefreshAwaitedFromAnotherExecutorPublishesOnTheMainThread) {
    signedInBefore();
    answerAccountDetails(accountDetails("ada@example.com", true));
    auto& account = start();
    std::vector<bool> onMain;
    auto watching = account.isLoggedIn.sink(
        [&](bool) { onMain.push_back(platform::runtime::Executor::main().isCurrent()); });
    onMain.clear();

    platform::runtime::Executor worker("worker");
    bool resumedOnWorker = false;
    auto refreshing = platform::runtime::spawn(worker, [&]() -> platform::runtime::Task<void> {
        auto updating = account.updateAccountStatus();
        co_await updating;
        resumedOnWorker = worker.isCurrent();
    });
    finish(refreshing);
    EXPECT_TRUE(account.isLoggedIn);
    EXPECT_EQ(onMain, std::vector<bool>{true});
    EXPECT_TRUE(resumedOnWorker);
}

TEST_F(AccountControllerTest, AKeychainGroupThatCannotBeSetIsReportedAndStartUpGoesOn) {
    {
        foundation::SecretStore::ScopedFailure failure;
        start();
    }
    EXPECT_EQ(reports(),
              std::vector<std::string>{"🔑 the identity client could not be set up: its keychain access group was refused"});
    EXPECT_EQ(tracker->useDateUpdates(), 1);
    answerAccountDetails(accountDetails("ada@example.com", false));
    EXPECT_TRUE(followLink(kLoginLink)) << "signing in still works, in the group the client started with";
}

TEST_F(AccountControllerTest, ALinkWithoutAUsableTokenReportsItAndSendsNothing) {
    start();
    for (const char* link : {"scribora-mac-extension://login", "scribora-mac-extension://login?other=custom-ada",
                             "scribora-mac-extension://login?token"}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(followLink(link));
    }
    EXPECT_EQ(reports(), std::vector<std::string>(3, "IncompleteLoginParameters"));
    EXPECT_EQ(tracker->errorReports()[0].summary, "token parameter missing");
    EXPECT_EQ(tracker->errorReports()[0].location.file, "Scribora/SRAccountController");
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(identity.requests().size(), 0u);
}

TEST_F(AccountControllerTest, AnEmptyTokenThatTheServiceRefusesIsAFailedLogin) {
    auto& account = start();
    EXPECT_FALSE(followLink("scribora-mac-extension://login?token="));
    ASSERT_EQ(identity.requests().size(), 1u);
    EXPECT_EQ(identity.requests()[0].token, "");
    EXPECT_EQ(reports(), (std::vector<std::string>{"🔑 the custom-token sign-in failed", "InvalidLoginParameters"}));
    EXPECT_EQ(tracker->errorReports()[1].summary, "handleAuth(userToken:) failed");
    EXPECT_EQ(events(), std::vector<Event>{Event::login_failed});
    EXPECT_FALSE(account.isLoggedIn);
}

TEST_F(AccountControllerTest, TheTokenIsPercentDecodedOnce) {
    identity.addUser("%41", {"uid-ada", "ada@example.com", std::nullopt});
    answerAccountDetails(accountDetails("ada@example.com", false));
    auto& account = start();
    EXPECT_TRUE(followLink("scribora-mac-extension://login?token=%2541"));
    EXPECT_TRUE(account.isLoggedIn);
    EXPECT_FALSE(followLink("scribora-mac-extension://login?token=%25zz")) << "sent as it reads, and refused";
    ASSERT_EQ(identity.requests().size(), 2u);
    EXPECT_EQ(identity.requests()[0].token, "%41");
    EXPECT_EQ(identity.requests()[1].token, "%zz");
}

TEST_F(AccountControllerTest, AUserWithoutAnEmailEndsSignedOutHereOnly) {
    auto& account = start();
    UserProfile stale;
    stale.email = "someone@example.com";
    UserProfile::store(stale);

    EXPECT_FALSE(followLink("scribora-mac-extension://login?token=custom-noemail"));
    EXPECT_EQ(reports(), (std::vector<std::string>{"NoEmail", "InvalidLoginParameters"}));
    EXPECT_EQ(tracker->errorReports()[0].summary, "🔑 user.email is nil > clear session");
    EXPECT_FALSE(account.isLoggedIn);
    EXPECT_EQ(*account.username, std::nullopt);
    EXPECT_EQ(UserProfile::stored(), std::nullopt);
    EXPECT_EQ(currentIDToken(), std::nullopt);
    EXPECT_EQ(IdentityClient::shared().currentUser()->uid, "uid-anon") << "the identity service keeps its user";
    EXPECT_TRUE(accountDetailsRequests().empty());
}

TEST_F(AccountControllerTest, AProfileCachedByAnEarlierRunSignsInOnlyAtTheFirstRefresh) {
    signedInBefore();
    UserProfile cached;
    cached.email = "ada@example.com";
    cached.isPremium = true;
    UserProfile::store(cached);
    answerAccountDetails(accountDetails("ada@example.com", false));

    auto& account = start();
    loop.runUntilIdle();
    EXPECT_FALSE(account.isLoggedIn);
    EXPECT_FALSE(account.isPremium);
    EXPECT_EQ(*account.username, std::nullopt);

    update();
    EXPECT_TRUE(account.isLoggedIn);
    EXPECT_FALSE(account.isPremium) << "the account's current flag";
}

TEST_F(AccountControllerTest, OutsideTestModeTheListenerRefreshesAtOnceAndTheTimerHourly) {
    signedInBefore();
    identity.setTokenLifetime(100h);
    answerAccountDetails(accountDetails("ada@example.com", false));
    auto& account = start(false);
    EXPECT_EQ(tracker->useDateUpdates(), 1);

    ASSERT_TRUE(loop.runUntil([&] { return account.isLoggedIn.get(); })) << "the listener's refresh";
    loop.runUntilIdle();
    EXPECT_EQ(accountDetailsRequests().size(), 1u);

    loop.advance(3599s);
    loop.runUntilIdle();
    EXPECT_EQ(accountDetailsRequests().size(), 1u);
    loop.advance(1s);
    ASSERT_TRUE(loop.runUntil([&] { return accountDetailsRequests().size() == 2; })) << "the timer's refresh";
    EXPECT_EQ(tracker->useDateUpdates(), 2);
    ASSERT_TRUE(loop.runUntil([&] {
        const auto messages = logs.messages();
        return std::count(messages.begin(), messages.end(), "<private> > loaded") == 2;
    })) << "the second refresh winds down before the controller goes";
    loop.runUntilIdle();
}

TEST_F(AccountControllerTest, TestModeHasNoTimerOrListenerYetShouldLogoutSignsOut) {
    signedInBefore();
    answerAccountDetails(accountDetails("ada@example.com", false));
    backend.respond("GET", testing::kSignOutPath, ScriptedResponse::json("{}"));
    auto& account = start(true);
    EXPECT_TRUE(logs.contains("UI-test mode"));
    loop.advance(3600s);
    loop.runUntilIdle();
    EXPECT_TRUE(accountDetailsRequests().empty());
    EXPECT_EQ(tracker->useDateUpdates(), 1);

    update();
    ASSERT_TRUE(account.isLoggedIn);
    AccountController::clearStoredUserAndPostShouldLogout();
    EXPECT_FALSE(account.isLoggedIn) << "signed out while the notification was posted";
    ASSERT_TRUE(loop.runUntil([&] { return !IdentityClient::shared().currentUser(); }));
    loop.runUntilIdle();
    EXPECT_EQ(events(), std::vector<Event>{Event::logout_success});
    EXPECT_EQ(signOuts(), 1u);

    // In test mode a refresh without a user keeps what the test put in place.
    UserProfile placed;
    placed.email = "ui-test@example.com";
    UserProfile::store(placed);
    update();
    EXPECT_EQ(UserProfile::stored(), placed);
}

TEST_F(AccountControllerTest, ARefreshHeldLongerThanFourSecondsIsReportedOnceAndCancelled) {
    signedInBefore();
    ScriptedResponse slow = ScriptedResponse::json(accountDetails("ada@example.com", true));
    slow.delay = 30s;  // real time; the cancelled request does not wait for it
    backend.respond("POST", testing::kAccountDetailsPath, slow);
    auto& account = start();

    auto updating = account.updateAccountStatus();
    ASSERT_TRUE(loop.runUntil([&] { return accountDetailsRequests().size() == 1; }));
    loop.advance(3999ms);
    EXPECT_TRUE(reports().empty());
    loop.advance(1ms);
    finish(updating);
    loop.advance(10s);
    EXPECT_EQ(reports(), std::vector<std::string>{"UpdateAccountStatusTimeout"});
    EXPECT_EQ(tracker->errorReports()[0].summary, "Refreshing the account status and token timed out after 4 seconds");
    EXPECT_TRUE(logs.contains("<private> > failed: cancelled"));
    EXPECT_EQ(UserProfile::stored(), std::nullopt) << "the cancelled answer stored nothing";
}

TEST_F(AccountControllerTest, ASignOutWhileTheBackendIsDownStaysSignedOut) {
    answerAccountDetails(accountDetails("ada@example.com", true));
    backend.respond("GET", testing::kSignOutPath, ScriptedResponse::json("{}", 503));
    auto& account = start();
    ASSERT_TRUE(followLink(kLoginLink));

    account.logout();
    EXPECT_FALSE(account.isLoggedIn) << "at once";
    EXPECT_EQ(UserProfile::stored(), std::nullopt);
    EXPECT_EQ(SettingsStore::shared().userPhotoURL(), std::nullopt);
    EXPECT_EQ(currentIDToken(), std::nullopt);

    ASSERT_TRUE(loop.runUntil([&] { return !IdentityClient::shared().currentUser(); }))
        << "signed out of the identity service although the backend failed";
    loop.runUntilIdle();
    EXPECT_TRUE(logs.contains("🔑 <private> > User logged out successfully"));
    EXPECT_EQ(events(), (std::vector<Event>{Event::login_success, Event::logout_success}));
    EXPECT_EQ(tracker->userPropertyUpdates(), 2);
    ASSERT_EQ(signOuts(), 1u);
    const auto signOut = backend.requests("GET", testing::kSignOutPath)[0];
    EXPECT_EQ(signOut.header("useridtoken"), identity.lastIDToken());
    EXPECT_EQ(signOut.header("premium"), std::nullopt);
    EXPECT_EQ(reports(), std::vector<std::string>{
                             "🔑 the backend sign-out failed > signing out of the identity service all the same"});

    update();
    EXPECT_FALSE(account.isLoggedIn);
    EXPECT_EQ(accountDetailsRequests().size(), 1u);
}

TEST_F(AccountControllerTest, ASignOutTheSecretStoreRefusesIsAFailureAndNoRefreshUndoesIt) {
    answerAccountDetails(accountDetails("ada@example.com", true));
    backend.respond("GET", testing::kSignOutPath, ScriptedResponse::json("{}"));
    auto& account = start(false);
    ASSERT_TRUE(followLink(kLoginLink));
    loop.runUntilIdle();
    ASSERT_TRUE(account.isLoggedIn);
    {
        foundation::SecretStore::ScopedFailure failure;
        account.logout();
        ASSERT_TRUE(loop.runUntil([&] { return !IdentityClient::shared().currentUser(); }));
    }
    loop.runUntilIdle();
    EXPECT_EQ(signOuts(), 1u);
    EXPECT_EQ(reports(), std::vector<std::string>{"🔑 logout failed > only clearing local data"});
    EXPECT_FALSE(logs.contains("User logged out successfully"));
    const auto tracked = events();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), Event::logout_success), 0);

    // The listener's refresh has run; the timer's and an on-demand one find nobody either.
    const auto loaded = accountDetailsRequests().size();
    loop.advance(3600s);
    update();
    EXPECT_FALSE(account.isLoggedIn);
    EXPECT_EQ(IdentityClient::shared().currentUser(), std::nullopt);
    EXPECT_EQ(accountDetailsRequests().size(), loaded);
}

TEST_F(AccountControllerTest, NoTokenReachesTheLogsOrTheReports) {
    identity.setTokenLifetime(600s);
    answerAccountDetails(accountDetails("ada@example.com", true));
    backend.respond("GET", testing::kSignOutPath, ScriptedResponse::json("{}"));
    auto& account = start();
    ASSERT_TRUE(followLink(kLoginLink));

    loop.advance(400s);  // within five minutes of its end: refreshed
    update();
    EXPECT_EQ(identity.count(FakeIdentityService::Request::Kind::refresh), 1u);

    answerAccountDetails("{}", 403);
    update();
    EXPECT_FALSE(account.isLoggedIn);

    answerAccountDetails(accountDetails("ada@example.com", true));
    ASSERT_TRUE(followLink(kLoginLink));
    account.logout();
    ASSERT_TRUE(loop.runUntil([&] { return !IdentityClient::shared().currentUser(); }));
    loop.runUntilIdle();

    const auto tokens = identity.tokens();
    ASSERT_GE(tokens.size(), 5u);
    for (const auto& token : tokens) {
        SCOPED_TRACE(token);
        for (const auto& entry : logs.entries()) EXPECT_EQ(entry.message.find(token), std::string::npos);
        for (const auto& report : tracker->errorReports()) {
            EXPECT_EQ(report.message.find(token), std::string::npos);
            EXPECT_EQ(report.error.find(token), std::string::npos);
            EXPECT_EQ(report.summary.find(token), std::string::npos);
        }
    }
}

}  // namespace account_controller_tests
}  // namespace Scribora

/*
 * Runs the identity client against a fake service on a loopback port and checks sign-in, token
 * refresh, the stored record and sign-out. Client calls return tasks, which a test drives with the
 * fixture's loop through finish before it reads a result. Time passes by advancing that loop, not
 * by waiting. Clients of one access group read the same stored record, so making a second client
 * stands for a restart. Listener calls gather in one list, compared after the loop has run until
 * idle.
 */
#include "platform/services/IdentityClient.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SecretStore.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/FakeIdentityService.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace platform::services {
namespace identity_client_tests {

namespace fs = std::filesystem;
namespace foundation = platform::foundation;
using namespace std::chrono_literals;
using test_support::FakeIdentityService;
using Kind = FakeIdentityService::Request::Kind;

// Names the folder under Library/Keychains and is spelled out again in an expected log line below,
// so change both.
constexpr const char* kGroup = "TEAM.com.example.app";

class IdentityClientTest : public ::testing::Test {
protected:
    // The custom token is the key to a user. One user has every field and the other only a uid, so
    // absent e-mail and photo are covered too.
    IdentityClientTest() {
        service.addUser("custom-ada", {"uid-ada", "ada@example.com", "https://photos.example.com/ada.png"});
        service.addUser("custom-noemail", {"uid-anon", std::nullopt, std::nullopt});
    }

    IdentityConfiguration configuration() const {
        return IdentityConfiguration{*foundation::URL::parse(service.url()), FakeIdentityService::kAPIKey};
    }
    // Each call builds a new client, which picks up whatever record its group has in the store.
    IdentityClient makeClient(std::string group = kGroup) const { return IdentityClient(configuration(), group); }

    // Returns the very reference it was given. With a temporary task, the result must be copied in
    // the same statement, because the task is gone after it.
    template <class T>
    const runtime::Task<T>& finish(const runtime::Task<T>& task) {
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task)) << "the call did not end";
        return task;
    }
    // Gives nothing when the task did not fail with an IdentityError, so comparing with a code
    // fails for a success as well.
    static std::optional<IdentityError::Code> failureCode(const runtime::Task<std::string>& task) {
        auto error = test_support::failureOf<IdentityError>(task);
        return error ? std::optional(error->code()) : std::nullopt;
    }

    // Every user the listener heard of, by uid ("-" for none).
    std::vector<std::string> heard;
    // The listener holds a pointer to the fixture, so a client that has it must not outlive the
    // test.
    IdentityClient::Listener recorder() {
        return [this](IdentityClient&, const std::optional<IdentityUser>& user) {
            heard.push_back(user ? user->uid : "-");
        };
    }

    // The home comes before the loop, the service and the log capture, and is therefore removed
    // after them.
    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    FakeIdentityService service;
    foundation::LogCapture logs;
};

TEST_F(IdentityClientTest, SignsInWithACustomTokenAndAFreshClientRestoresTheUser) {
    auto client = makeClient();
    client.addStateDidChangeListener(recorder());
    EXPECT_TRUE(heard.empty()) << "listeners hear on a later pass";
    loop.runUntilIdle();
    // A new listener is told the present state even when nobody is signed in.
    EXPECT_EQ(heard, std::vector<std::string>{"-"});

    const auto result = finish(client.signIn("custom-ada")).result();
    const IdentityUser ada{"uid-ada", "ada@example.com", foundation::URL::parse("https://photos.example.com/ada.png")};
    EXPECT_EQ(result.user, ada);
    EXPECT_EQ(client.currentUser(), ada);
    loop.runUntilIdle();
    EXPECT_EQ(heard, (std::vector<std::string>{"-", "uid-ada"}));
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].token, "custom-ada");
    EXPECT_EQ(service.requests()[0].apiKey, FakeIdentityService::kAPIKey);

    const fs::path folder = home.root() / "Library/Keychains" / kGroup;
    // The folder is open to its owner alone (0700) and the record is readable and writable by the
    // owner alone (0600).
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder / IdentityClient::kStoredUserItem).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // As after a restart: the stored user and its token, without asking the service.
    auto restarted = makeClient();
    // The user is there without a run of the loop, so the record is read while the client is
    // built.
    EXPECT_EQ(restarted.currentUser(), ada);
    EXPECT_EQ(finish(restarted.idToken(ada)).result(), service.lastIDToken());
    // Still the one sign-in request: the token came from the store.
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(makeClient("another.group").currentUser(), std::nullopt);
}

TEST_F(IdentityClientTest, ServesTheStoredTokenUntilFiveMinutesBeforeItsEndThenOneRefreshForAllWaiting) {
    service.setTokenLifetime(3600s);
    auto client = makeClient();
    const auto user = finish(client.signIn("custom-ada")).result().user;
    const auto first = service.lastIDToken();

    // One second before the refresh margin begins. With the five minutes of the test's name that
    // is 3299 of 3600 seconds, so the stored token still serves.
    loop.advance(3600s - IdentityClient::kRefreshMargin - 1s);
    EXPECT_EQ(finish(client.idToken(user)).result(), first);
    EXPECT_EQ(service.count(Kind::refresh), 0u);

    // Now one second inside the margin, 3301 seconds in the same example, although the token
    // itself has not ended yet.
    loop.advance(2s);
    // Both calls are made before the loop runs, so the second finds the first one's refresh under
    // way and has to share it. Finishing one before asking for the other would not test that.
    auto one = client.idToken(user);
    auto other = client.idToken(user);
    finish(one);
    finish(other);
    EXPECT_EQ(service.count(Kind::refresh), 1u);
    EXPECT_NE(one.result(), first);
    EXPECT_EQ(one.result(), service.lastIDToken());
    EXPECT_EQ(other.result(), one.result());

    // The refreshed token is good for another hour, also after a restart.
    EXPECT_EQ(finish(makeClient().idToken(user)).result(), one.result());
    // A new client needed no refresh of its own, so the new token and its end were written to the
    // store.
    EXPECT_EQ(service.count(Kind::refresh), 1u);
}

TEST_F(IdentityClientTest, ARevokedRefreshTokenSignsTheUserOutAndTellsTheListeners) {
    auto client = makeClient();
    client.addStateDidChangeListener(recorder());
    const auto user = finish(client.signIn("custom-ada")).result().user;
    service.revokeRefreshTokens("uid-ada");
    // Takes the ID token past its refresh point, so the next request has to use the revoked
    // refresh token.
    loop.advance(1h);

    auto asking = client.idToken(user);
    EXPECT_EQ(failureCode(finish(asking)), IdentityError::Code::userTokenExpired);
    EXPECT_EQ(client.currentUser(), std::nullopt);
    loop.runUntilIdle();
    // The first entry is the listener's opening call, made before the sign-in had finished. The
    // last one is the sign-out caused by the refused refresh.
    EXPECT_EQ(heard, (std::vector<std::string>{"-", "uid-ada", "-"}));
    EXPECT_EQ(makeClient().currentUser(), std::nullopt) << "forgotten in the store too";
}

TEST_F(IdentityClientTest, AFailedRefreshKeepsTheUserAndErrorsCarryNoToken) {
    auto client = makeClient();
    const auto user = finish(client.signIn("custom-ada")).result().user;
    loop.advance(1h);

    service.setOutage(503);
    // An outage says nothing about the refresh token. Unlike the refusal in the test before, it
    // must leave the user signed in, so that a later call can succeed.
    auto during = client.idToken(user);
    EXPECT_EQ(failureCode(finish(during)), IdentityError::Code::serverError);
    EXPECT_EQ(client.currentUser(), user);

    // With the server stopped there is no HTTP answer at all, so the error carries the cause from
    // the URL layer.
    service.server().stop();
    auto unreachable = client.idToken(user);
    const auto error = test_support::failureOf<IdentityError>(finish(unreachable));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), IdentityError::Code::networkError);
    EXPECT_EQ(error->urlErrorCode(), foundation::URLError::Code::cannotConnectToHost);

    auto signingIn = client.signIn("custom-ada");
    finish(signingIn);
    EXPECT_EQ(client.currentUser(), user) << "a sign-in that failed changes nothing";

    // The log capture has run since the fixture was built, so this covers the sign-in, the outage
    // and the failed connection alike.
    for (const auto& token : service.tokens()) {
        EXPECT_FALSE(logs.contains(token)) << token;
        EXPECT_EQ(std::string(error->what()).find(token), std::string::npos) << token;
    }
    // The server is stopped, yet the answer is a mismatch and not a network error: the user is
    // compared before anything is sent.
    EXPECT_EQ(failureCode(finish(client.idToken(IdentityUser{"uid-other", {}, {}}))),
              IdentityError::Code::userMismatch);
}

TEST_F(IdentityClientTest, AnUnknownCustomTokenIsRefusedAndNobodySignsIn) {
    auto client = makeClient();
    client.addStateDidChangeListener(recorder());
    auto signingIn = client.signIn("");
    const auto error = test_support::failureOf<IdentityError>(finish(signingIn));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), IdentityError::Code::invalidCustomToken);
    // The service did answer, so this is a refusal and not an outage.
    EXPECT_EQ(error->httpStatus(), 400);
    EXPECT_EQ(client.currentUser(), std::nullopt);
    loop.runUntilIdle();
    // Only the opening call. A refused sign-in changes no state, so the listener hears nothing
    // more.
    EXPECT_EQ(heard, std::vector<std::string>{"-"});

    // A user without an e-mail address is still a user.
    EXPECT_EQ(finish(client.signIn("custom-noemail")).result().user, (IdentityUser{"uid-anon", {}, {}}));
}

TEST_F(IdentityClientTest, SignOutForgetsTheUserEvenWhenTheStoreRefuses) {
    auto client = makeClient();
    client.addStateDidChangeListener(recorder());
    const auto user = finish(client.signIn("custom-ada")).result().user;
    {
        // The store fails for as long as this object lives. The inner block ends it before the
        // restarted client reads the store.
        foundation::SecretStore::ScopedFailure failure;
        try {
            client.signOut();
            ADD_FAILURE() << "a store that cannot be written reported success";
        } catch (const IdentityError& error) {
            EXPECT_EQ(error.code(), IdentityError::Code::secretStoreFailure);
        }
        EXPECT_EQ(client.currentUser(), std::nullopt) << "signed out here all the same";
        // The client no longer knows the user it just signed out, so even its still valid token is
        // withheld.
        EXPECT_EQ(failureCode(finish(client.idToken(user))), IdentityError::Code::userMismatch);
    }
    // The record the store kept comes back with the next start, which can then sign out for good.
    auto restarted = makeClient();
    EXPECT_EQ(restarted.currentUser(), user);
    restarted.signOut();
    restarted.signOut();  // nobody left: nothing to do
    EXPECT_EQ(makeClient().currentUser(), std::nullopt);
    loop.runUntilIdle();
    // Only the first client has the recorder, so the restarted client's sign-outs add nothing
    // here.
    EXPECT_EQ(heard, (std::vector<std::string>{"-", "uid-ada", "-"}));
    EXPECT_EQ(service.count(Kind::signIn), 1u) << "sign-out is local";
}

TEST_F(IdentityClientTest, NoTokenFollowsARedirectToAnotherOrigin) {
    // Both statuses keep method and body, so following either would resend the token in the
    // request.
    for (const int status : {307, 308}) {
        SCOPED_TRACE(status);
        test_support::LoopbackServer redirecting;
        test_support::LoopbackServer elsewhere;
        // The other server answers both paths as well, so a request that followed the redirect
        // would be recorded there and not just fail.
        for (const char* path : {"/v1/sign-in/custom-token", "/v1/token/refresh"}) {
            redirecting.respond("POST", path, test_support::ScriptedResponse::redirect(elsewhere.url(path), status));
            elsewhere.respond("POST", path, test_support::ScriptedResponse::json("{}"));
        }
        const IdentityConfiguration redirected{*foundation::URL::parse(redirecting.url("/")),
                                               FakeIdentityService::kAPIKey};
        IdentityClient client(redirected, kGroup);
        auto signingIn = client.signIn("custom-secret");
        const auto refused = test_support::failureOf<IdentityError>(finish(signingIn));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code(), IdentityError::Code::serverError);
        // The redirect's own status is kept in the error, which tells it apart from an outage such
        // as 503.
        EXPECT_EQ(refused->httpStatus(), status);

        // A stored sign-in whose ID token is due for a refresh.
        foundation::SecretStore(kGroup).write(
            IdentityClient::kStoredUserItem,
            R"({"uid":"uid-ada","idToken":"id-old","refreshToken":"refresh-secret","expiresAt":0})");
        // Built after the record was written, because a client reads the store when it is made. An
        // expiry of 0 is long past, so the first request for a token must refresh.
        IdentityClient restored(redirected, kGroup);
        ASSERT_TRUE(restored.currentUser());
        EXPECT_EQ(failureCode(finish(restored.idToken(*restored.currentUser()))), IdentityError::Code::serverError);

        // One sign-in and one refresh, neither of them tried again.
        ASSERT_EQ(redirecting.requests().size(), 2u);
        EXPECT_EQ(redirecting.requests()[0].header("X-API-Key"), FakeIdentityService::kAPIKey);
        EXPECT_TRUE(elsewhere.requests().empty()) << "a token or the API key went to the other port";
        // Both rounds use the same home and group. Without this the client of the 308 round would
        // start with a user already signed in.
        foundation::SecretStore(kGroup).remove(IdentityClient::kStoredUserItem);
    }
}

TEST_F(IdentityClientTest, AStoredExpiryOutsideTheClocksRangeIsNoSignIn) {
    // The expiry is pasted into the JSON as it stands, so a case can be a number or, with its own
    // quotes, a string.
    const auto store = [](const std::string& expiresAt) {
        foundation::SecretStore(kGroup).write(IdentityClient::kStoredUserItem,
                                              R"({"uid":"uid-ada","idToken":"id","refreshToken":"r","expiresAt":)" +
                                                  expiresAt + "}");
    };
    // A signed 64-bit count of nanoseconds ends near 9.22e9 seconds. So 9.3e9 is just outside it
    // and -1e10 just below its lower end, while 4e9 further down fits. The last case is valid JSON
    // of the wrong type.
    for (const char* expiresAt : {"1e300", "-1e10", "-1e300", "9.3e9", "\"soon\""}) {
        SCOPED_TRACE(expiresAt);
        store(expiresAt);
        EXPECT_EQ(makeClient().currentUser(), std::nullopt);
    }
    EXPECT_TRUE(logs.contains("The stored sign-in of access group TEAM.com.example.app does not read; signed out"));

    // Far out yet within range: signed in, and the token is refreshed within a year as any answer's would be.
    store("4e9");
    auto client = makeClient();
    ASSERT_TRUE(client.currentUser());
    // The stored token is returned as it is, so nothing was asked of the service yet.
    EXPECT_EQ(finish(client.idToken(*client.currentUser())).result(), "id");
    loop.advance(std::chrono::hours(365 * 24));
    // This error can only follow an attempt to refresh, so the far stored end did not keep the old
    // token in use for the whole year.
    EXPECT_EQ(failureCode(finish(client.idToken(*client.currentUser()))), IdentityError::Code::userTokenExpired)
        << "the refresh token the fake never issued is refused";
}

TEST_F(IdentityClientTest, TheAccessGroupDecidesWhichStoredUserIsCurrent) {
    // This client is gone at the end of the statement. What stays is its record in the shared
    // group, which the client of the other group must not see.
    finish(makeClient("shared.group").signIn("custom-ada"));
    auto client = makeClient("app.group");
    client.addStateDidChangeListener(recorder());

    // The group becomes a folder name, so a slash or a parent reference could lead out of the
    // group's own folder.
    for (const char* invalid : {"", "..", "../elsewhere", "a/b"}) {
        try {
            client.setAccessGroup(invalid);
            ADD_FAILURE() << invalid;
        } catch (const IdentityError& error) {
            EXPECT_EQ(error.code(), IdentityError::Code::invalidAccessGroup) << invalid;
        }
    }
    {
        // The name is valid this time and the store is what fails. The switch must then fail as a
        // whole.
        foundation::SecretStore::ScopedFailure failure;
        try {
            client.setAccessGroup("shared.group");
            ADD_FAILURE() << "set";
        } catch (const IdentityError& error) {
            EXPECT_EQ(error.code(), IdentityError::Code::secretStoreFailure);
        }
    }
    // After all the refused attempts the old group and its state still stand.
    EXPECT_EQ(client.accessGroup(), "app.group");
    EXPECT_EQ(client.currentUser(), std::nullopt);

    client.setAccessGroup("shared.group");
    EXPECT_EQ(client.accessGroup(), "shared.group");
    EXPECT_EQ(client.currentUser()->uid, "uid-ada");
    loop.runUntilIdle();
    // The loop has not run since the listener was added, so both calls come only now. The first
    // still reports nobody: a call carries the state from when it was due, not from when it is
    // delivered.
    EXPECT_EQ(heard, (std::vector<std::string>{"-", "uid-ada"}));
    EXPECT_FALSE(fs::exists(home.root() / "Library/Keychains/elsewhere"));
}

TEST_F(IdentityClientTest, TheSharedClientIsConfiguredFromTheApplicationsResource) {
    // A folder in the temporary home plays the application. Its bundle identifier becomes the
    // access group of the shared client, as checked below.
    const fs::path bundle = home.root() / "Example.app";
    fs::create_directories(bundle);
    foundation::atomicWriteFile(bundle / "Info.plist",
                                foundation::encodePropertyList(
                                    foundation::PropertyValue(foundation::PropertyValue::Dictionary{
                                        {"CFBundleIdentifier", "com.example.app"}}),
                                    foundation::PropertyListFormat::xml));
    foundation::Bundle::setMain(foundation::Bundle::open(bundle));

    // Without the resource file, configure does not throw. It logs the file's name and leaves a
    // client whose calls fail with notConfigured.
    IdentityClient::configure();
    EXPECT_FALSE(IdentityClient::shared().isConfigured());
    EXPECT_TRUE(logs.contains("IdentityService.plist"));
    auto unconfigured = IdentityClient::shared().signIn("custom-ada");
    EXPECT_EQ(test_support::failureOf<IdentityError>(finish(unconfigured))->code(), IdentityError::Code::notConfigured);

    foundation::atomicWriteFile(
        bundle / "IdentityService.plist",
        foundation::encodePropertyList(foundation::PropertyValue(foundation::PropertyValue::Dictionary{
                                           {"ServiceURL", "https://identity.example.invalid/"},
                                           {"APIKey", FakeIdentityService::kAPIKey}}),
                                       foundation::PropertyListFormat::xml));
    foundation::Bundle::setMain(foundation::Bundle::open(bundle));
    {
        // The variable wins over the address in the resource file. That address ends in .invalid,
        // which never resolves, so the sign-in below can only succeed through the variable. The
        // key still comes from the file.
        foundation::ProcessEnvironment::Override environment(
            {.environment = foundation::ProcessEnvironment::Variables{
                 {IdentityConfiguration::kServiceURLVariable, service.url()}}});
        IdentityClient::configure();
    }
    // The override has ended by now, yet the client keeps the address it was configured with.
    auto shared = IdentityClient::shared();
    EXPECT_EQ(shared.accessGroup(), "com.example.app");
    EXPECT_EQ(finish(shared.signIn("custom-ada")).result().user.uid, "uid-ada");
    EXPECT_EQ(IdentityClient::shared().currentUser()->uid, "uid-ada") << "copies share the client";

    // Tokens never travel in the clear to another machine.
    {
        foundation::ProcessEnvironment::Override environment(
            {.environment = foundation::ProcessEnvironment::Variables{
                 {IdentityConfiguration::kServiceURLVariable, "http://identity.example.com/"}}});
        IdentityClient::configure();
    }
    // A bad address does not leave the earlier, working configuration in place.
    EXPECT_FALSE(IdentityClient::shared().isConfigured());
    EXPECT_TRUE(logs.contains("is no https address (http only to localhost or 127.0.0.1)"));

    // The main bundle and the shared client belong to the whole process, so both are put back for
    // the tests that follow.
    foundation::Bundle::setMain(std::nullopt);
    IdentityClient::configure();
}

}  // namespace identity_client_tests
}  // namespace platform::services

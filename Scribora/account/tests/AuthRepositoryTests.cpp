#include "Scribora/account/ConnectivityError.hpp"
#include "Scribora/account/SRAuthRepository.hpp"

#include "Scribora/account/tests/AccountTestEnvironment.hpp"
#include "Scribora/backend-service/SRBackendService.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/runtime/Task.hpp"

#include <algorithm>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace runtime = platform::runtime;
using namespace std::chrono_literals;
using APIError = SRAuthRepository::APIError;
using platform::services::IdentityClient;
using SRNetworking::HTTPMethod;
using test_support::failureOf;
using test_support::ScriptedResponse;

constexpr const char* kCallPath = "/api/test/call";

class AuthRepositoryTest : public testing::AccountTest {
protected:
    AuthRepositoryTest() { configureIdentity(); }

    foundation::URL url(const char* path = kCallPath) const { return *foundation::URL::parse(backend.url(path)); }

    runtime::Task<std::string> call(HTTPMethod method = HTTPMethod::get,
                                    std::optional<SRAuthRepository::HTTPHeaders> headers = std::nullopt,
                                    std::optional<json::Json> payload = std::nullopt) const {
        return repository.call(url(), method, std::move(headers), std::move(payload));
    }
    std::optional<APIError> apiFailure(const runtime::Task<std::string>& task) {
        return failureOf<APIError>(finish(task));
    }

    void signIn() {
        signInIdentity();
        UserProfile profile;
        profile.email = "ada@example.com";
        UserProfile::store(profile);
        SettingsStore::shared().setUserPhotoURL(foundation::URL::parse("https://photos.example.com/ada.png"));
        setCurrentIDToken(identity.lastIDToken());
    }
    void storeProfile(std::optional<bool> premium) {
        UserProfile profile;
        profile.isPremium = premium;
        UserProfile::store(profile);
    }
    std::size_t calls() const { return backend.requests("GET", kCallPath).size(); }

    SRAuthRepository repository{appLogger("SRAuthRepository"),
                                foundation::URLSession(foundation::URLSessionConfiguration::ephemeral()), apiBaseURL()};
};

TEST_F(AuthRepositoryTest, SetsTheCommonHeadersItself) {
    struct Case {
        const char* name;
        HTTPMethod method;
        // None: no cached profile; a profile with or without a flag otherwise.
        std::optional<std::optional<bool>> profilePremium;
        bool signedIn;
        std::optional<SRAuthRepository::HTTPHeaders> headers;
        // As the wire carries it: the URL session sends "*/*" where the request names no Accept.
        std::optional<std::string> contentType, accept, premium;
    };
    const Case cases[] = {
        {"plain GET", HTTPMethod::get, std::nullopt, false, std::nullopt, std::nullopt, "*/*", std::nullopt},
        {"GET without a flag", HTTPMethod::get, std::optional<bool>(), true,
         SRAuthRepository::HTTPHeaders{{"Accept", "text/html"}}, std::nullopt, "text/html", std::nullopt},
        {"POST of a premium user", HTTPMethod::post, std::optional<bool>(true), true,
         SRAuthRepository::HTTPHeaders{{"Accept", "text/html"}, {"platform-type", "web"}, {"sr-product", "other"}},
         "application/json", "text/html, application/json", "true"},
        {"POST signed out", HTTPMethod::post, std::optional<bool>(false), false, std::nullopt, "application/json",
         "application/json", "false"},
        {"PUT is sent as a GET", HTTPMethod::put, std::nullopt, false, std::nullopt, std::nullopt, "*/*", std::nullopt},
    };
    backend.respond("GET", kCallPath, ScriptedResponse::json("{}"));
    backend.respond("POST", kCallPath, ScriptedResponse::json(R"({"done":true})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn && !IdentityClient::shared().currentUser()) signInIdentity();
        if (!c.signedIn) IdentityClient::shared().signOut();
        if (c.profilePremium) storeProfile(*c.profilePremium);
        else UserProfile::store(std::nullopt);

        const std::size_t before = backend.requestCount();
        auto calling = call(c.method, c.headers, json::Json{{"email", "ada@example.com"}, {"n", 1}});
        finish(calling);
        ASSERT_EQ(backend.requestCount(), before + 1);
        const auto sent = backend.requests().back();
        EXPECT_EQ(sent.method, c.method == HTTPMethod::post ? "POST" : "GET");
        EXPECT_EQ(sent.header("platform-type"), "desktop-active");
        EXPECT_EQ(sent.header("sr-product"), "ZUREZARUVAV");
        EXPECT_EQ(sent.header("premium"), c.premium);
        EXPECT_EQ(sent.header("useridtoken"), c.signedIn ? identity.lastIDToken() : std::nullopt);
        EXPECT_EQ(sent.header("Content-Type"), c.contentType);
        EXPECT_EQ(sent.header("Accept"), c.accept);
        if (c.method == HTTPMethod::post) {
            EXPECT_EQ(sent.body, R"({"email":"ada@example.com","n":1})");
            EXPECT_EQ(calling.result(), R"({"done":true})");
        }
    }
}

TEST_F(AuthRepositoryTest, NothingIsSentWhenTheIDTokenCannotBeHad) {
    signInIdentity();
    loop.advance(1h);  // the token has to be refreshed, and the service is down
    identity.setOutage(503);
    auto calling = call();
    const auto error = failureOf<platform::services::IdentityError>(finish(calling));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), platform::services::IdentityError::Code::serverError);
    EXPECT_EQ(backend.requestCount(), 0u);
}

TEST_F(AuthRepositoryTest, ARejectedRequestClearsTheSession) {
    for (int status : {401, 403, 720}) {
        SCOPED_TRACE(status);
        signIn();
        backend.respond("GET", kCallPath, ScriptedResponse::json("{}", status));
        const auto error = apiFailure(call());
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, APIError::unauthorized(status));
        EXPECT_EQ(error->description(), "Not authorized: " + std::to_string(status));
        EXPECT_EQ(IdentityClient::shared().currentUser(), std::nullopt);
        EXPECT_EQ(SettingsStore::shared().defaults().object(SettingsKey::srUserProfile), std::nullopt);
        EXPECT_EQ(SettingsStore::shared().defaults().object(SettingsKey::srUserPhotoURL), std::nullopt);
        EXPECT_EQ(UserProfile::stored(), std::nullopt);
        EXPECT_EQ(currentIDToken(), std::nullopt);
    }
}

TEST_F(AuthRepositoryTest, OtherStatusesFailWithoutTouchingTheSession) {
    struct Case {
        int status;
        APIError error;
        const char* description;
    };
    const Case cases[] = {
        {404, APIError::httpCode(404), "Unexpected HTTP code: 404"},
        {712, APIError::serverInMaintenanceMode(), "Server is under maintenance, please try after some time"},
        {500, APIError::httpCode(500), "Unexpected HTTP code: 500"},
        {302, APIError::httpCode(302), "Unexpected HTTP code: 302"},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        logs.clear();
        backend.respond("GET", kCallPath, ScriptedResponse{c.status, {}, "not json", {}});
        const auto error = apiFailure(call());
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(error->description(), c.description);
        EXPECT_EQ(logs.contains("<private> > 404 <private> not found"), c.status == 404);
        EXPECT_TRUE(IdentityClient::shared().currentUser());
        EXPECT_TRUE(UserProfile::stored());
    }
    EXPECT_EQ(APIError::unexpectedResponse().description(), "Unexpected response from the server");
    EXPECT_EQ(APIError::invalidURL().description(), "Invalid URL");
}

TEST_F(AuthRepositoryTest, ATimeoutSendsItsOwnSpamCheckThenTheSameCallAgain) {
    signIn();
    backend.respond("POST", kCallPath,
                    std::vector{ScriptedResponse::json("{}", 408), ScriptedResponse::json("second")});
    backend.respond("GET", testing::kSpamCheckPath, ScriptedResponse::json("{}"));
    auto calling = call(HTTPMethod::post, SRAuthRepository::HTTPHeaders{{"X-Trace", "t"}}, json::Json{{"a", 1}});
    EXPECT_EQ(finish(calling).result(), "second");

    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].method, "GET");
    EXPECT_EQ(sent[1].path, testing::kSpamCheckPath);
    EXPECT_EQ(sent[1].header("Accept"), "application/json, text/plain, */*");
    EXPECT_EQ(sent[1].header("Content-Type"), std::nullopt);
    EXPECT_EQ(sent[1].header("platform-type"), "desktop-active");
    EXPECT_EQ(sent[1].header("sr-product"), "ZUREZARUVAV");
    EXPECT_EQ(sent[1].header("useridtoken"), identity.lastIDToken());
    EXPECT_EQ(sent[1].header("X-Trace"), std::nullopt);
    EXPECT_EQ(sent[2].method, "POST");
    EXPECT_EQ(sent[2].body, sent[0].body);
    EXPECT_EQ(sent[2].headers, sent[0].headers);
}

TEST_F(AuthRepositoryTest, TooManyRequestsWaitsAsTheAnswerAsks) {
    struct Case {
        std::optional<std::string> retryAfter;
        runtime::Duration wait;
    };
    const Case cases[] = {
        {"2", 2s},   {"0.5", 500ms}, {"soon", 1s},         {"Wed, 21 Oct 2015 07:28:00 GMT", 1s},
        {std::nullopt, 1s}, {"-5", 0s},   {"1e400", 60s}, {"nan", 1s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.retryAfter.value_or("(none)"));
        ScriptedResponse tooMany = ScriptedResponse::json("{}", 429);
        if (c.retryAfter) tooMany.headers.emplace_back("Retry-After", *c.retryAfter);
        backend.respond("GET", kCallPath, std::vector{tooMany, ScriptedResponse::json("ok")});
        const std::size_t before = calls();

        auto calling = call();
        if (c.wait > 0s) {
            ASSERT_TRUE(loop.runUntil([&] { return loop.pendingTimers() > 0; })) << "no wait";
            loop.advance(c.wait - 1ms);
            EXPECT_EQ(loop.pendingTimers(), 1u) << "repeated early";
            loop.advance(1ms);
        }
        EXPECT_EQ(finish(calling).result(), "ok");
        EXPECT_EQ(calls(), before + 2);
    }
}

TEST_F(AuthRepositoryTest, RepeatsAreBounded) {
    // Forever 429: three repeats, then the status.
    backend.respond("GET", kCallPath, ScriptedResponse{429, {{"Retry-After", "0"}}, {}, {}});
    EXPECT_EQ(apiFailure(call()), APIError::httpCode(429));
    EXPECT_EQ(calls(), 4u);

    // Forever 408 with a passing spam check: three spam checks and repeats.
    backend.respond("GET", kCallPath, ScriptedResponse::json("{}", 408));
    backend.respond("GET", testing::kSpamCheckPath, ScriptedResponse::json("{}"));
    EXPECT_EQ(apiFailure(call()), APIError::httpCode(408));
    EXPECT_EQ(calls(), 8u);
    EXPECT_EQ(backend.requests("GET", testing::kSpamCheckPath).size(), 3u);

    // A spam check that times out starts no other; its failure is the call's.
    backend.respond("GET", testing::kSpamCheckPath, ScriptedResponse::json("{}", 408));
    EXPECT_EQ(apiFailure(call()), APIError::httpCode(408));
    EXPECT_EQ(calls(), 9u);
    EXPECT_EQ(backend.requests("GET", testing::kSpamCheckPath).size(), 4u);

    backend.respond("GET", testing::kSpamCheckPath, ScriptedResponse::json("{}", 712));
    EXPECT_EQ(apiFailure(call()), APIError::serverInMaintenanceMode());
}

TEST_F(AuthRepositoryTest, ACancelledWaitEndsTheCall) {
    backend.respond("GET", kCallPath, ScriptedResponse{429, {{"Retry-After", "30"}}, {}, {}});
    auto calling = call();
    ASSERT_TRUE(loop.runUntil([&] { return loop.pendingTimers() > 0; }));
    calling.cancel();
    EXPECT_TRUE(failureOf<runtime::CancellationError>(finish(calling)));
    EXPECT_EQ(calls(), 1u);
}

TEST_F(AuthRepositoryTest, AccountDetailsReplaceTheCachedProfileOrLeaveIt) {
    signIn();
    answerAccountDetails("{}");
    finish(repository.loadAccountDetails("ada@example.com"));
    const auto sent = accountDetailsRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"email":"ada@example.com"})");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(UserProfile::stored(), UserProfile()) << "every member missing";

    answerAccountDetails(accountDetails("ada@example.com", true));
    finish(repository.loadAccountDetails("ada@example.com"));
    const auto premium = UserProfile::stored();
    EXPECT_EQ(premium->isPremium, true);

    logs.clear();
    answerAccountDetails("[]");
    finish(repository.loadAccountDetails("ada@example.com"));
    EXPECT_EQ(UserProfile::stored(), premium);
    const auto messages = logs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("<private> > failed: ", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], "<private> > loaded");
}

TEST(ConnectivityError, TellsConnectionFailuresFromOthers) {
    using Code = platform::foundation::URLError::Code;
    const std::pair<Code, bool> cases[] = {
        {Code::timedOut, true},           {Code::cannotFindHost, true},         {Code::cannotConnectToHost, true},
        {Code::notConnectedToInternet, true}, {Code::networkConnectionLost, true}, {Code::cancelled, true},
        {Code::badURL, false},            {Code::dnsLookupFailed, false},       {Code::secureConnectionFailed, false},
        {Code::badServerResponse, false}, {Code::unknown, false},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(isConnectivityError(platform::foundation::URLError(code)), expected) << static_cast<int>(code);
    }
    EXPECT_FALSE(isConnectivityError(std::runtime_error("timed out")));
    EXPECT_FALSE(isConnectivityError(APIError::httpCode(408)));
}

}  // namespace
}  // namespace Scribora

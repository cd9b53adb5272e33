// The real engine scripts' backend calls, against a loopback server.
#include "EngineFixture.hpp"

#include "testing/LoopbackServer.hpp"
#include "platform/foundation/LogCapture.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using ErrorCategory = TextFieldError::Category;
using platform::runtime::Task;
using test_support::ScriptedResponse;

// Has no "/api" because that part belongs to the base address given to the engine; the tests add
// it when they talk to the server.
constexpr const char* kAICommandPath = "/engine/v1/ai-command";

// Every test has its own loop and server but shares one engine, so the engine's configuration
// carries over from test to test. Creating a field points the engine at the current server, which
// is why each test does that before its call.
class EngineBackend : public ::testing::Test {
protected:
    static const std::shared_ptr<MXCoreEnvironment>& engine() {
        // Built on first use and kept for the whole run, so the real scripts are loaded once.
        static const auto environment = makeEnvironment(builtEngineScripts(), true);
        return environment;
    }

    std::shared_ptr<TextField> field(bool premium = false) {
        return TextField::create(fieldConfig("backend", CheckLevel::hiddenPicky, premium),
                                 adapterConfig(server_.url("/api/"), "secret-token", premium), engine());
    }

    // Drives the loop until the task is done, because callers read its result or error straight
    // away. A task that does not complete is recorded as a failure here.
    template <class T>
    Task<T> finish(Task<T> task) {
        EXPECT_TRUE(loop_.runUntil([&] { return task.isCompleted(); }));
        return task;
    }

    Task<MultiSentenceParaphraserResponse> rephrase(std::shared_ptr<TextField> field) {
        return finish(JavascriptRuntime::JSActor::shared().run([field]() -> Task<MultiSentenceParaphraserResponse> {
            co_return co_await field->getRephrasing(u"Make it nicer.", ParaphrasingLanguage::en,
                                                    MultiSentenceParaphrasingMode::fluency, 1, std::nullopt);
        }));
    }

    platform::runtime::TestLoop loop_;
    test_support::LoopbackServer server_;
};

TEST_F(EngineBackend, AICommandsGoToTheBackendWithTheUsersToken) {
    // Must exist before the request is made, or a token logged on the way would escape the check
    // at the end.
    platform::foundation::LogCapture capture;
    server_.respond("POST", std::string("/api") + kAICommandPath,
                    ScriptedResponse::json(R"({"suggestions": [{"id": "1", "texts": [{"text": "Make it better."}]}],
                                              "statusCode": 200})"));
    const auto answer = rephrase(field()).result();
    EXPECT_EQ(answer.suggestions.at(0).texts.at(0).text, "Make it better.");

    const auto requests = server_.requests("POST", std::string("/api") + kAICommandPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("userIdToken"), "secret-token");
    // The paraphrasing language arrives as a header, while the mode is part of the command name in
    // the body.
    EXPECT_EQ(requests[0].header("sr-dialect"), "en");
    EXPECT_EQ(requests[0].header("platform-type"), "desktop-active");
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["command"], "PPHR_FLUENCY");
    EXPECT_EQ(body["texts"][0]["text"], "Make it nicer.");
    EXPECT_FALSE(capture.contains("secret-token"));
}

// Follows backend answers through the scripts into fromJSError. Status 504 is rejected as
// "TimeoutError", which the name table maps to connectionError. A body with a `code` goes through
// the code table instead: SESSION_FAILED gives invalidSession with the backend's own message. The
// 409 body has no message, so the fallback about the failed invoke remains. The text for a
// non-JSON body is not a known name and ends as unspecific.
TEST_F(EngineBackend, FailuresRejectWithTheNamesTheHostMaps) {
    struct Case {
        ScriptedResponse response;
        ErrorCategory category;
        std::optional<int> code;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {ScriptedResponse::json("{}", 429), ErrorCategory::tooManyRequests, 429, "TooManyRequests"},
        {ScriptedResponse::json("{}", 401), ErrorCategory::invalidCredentials, 401, "InvalidCredentials"},
        {ScriptedResponse::json("{}", 403), ErrorCategory::invalidCredentials, 403, "AccessDenied"},
        {ScriptedResponse::json("{}", 504), ErrorCategory::connectionError, 504, "TimeoutError"},
        {ScriptedResponse::json(R"({"code": "SESSION_FAILED", "message": "expired"})", 400),
         ErrorCategory::invalidSession, 400, "expired"},
        {ScriptedResponse::json(R"({"code": "REACHED_MAX_ACTIVE_SESSIONS"})", 409),
         ErrorCategory::sessionLimitExceeded, 409, "Invoke 'getAICommandSuggestions' failed"},
        {ScriptedResponse::json("not json", 200), ErrorCategory::unspecific, 200, "The backend answer is not JSON"},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since all cases use the same method and path.
        server_.respond("POST", std::string("/api") + kAICommandPath, c.response);
        const auto error = errorOf(rephrase(field()));
        EXPECT_EQ(error.category(), c.category) << c.response.status << " " << c.response.body;
        EXPECT_EQ(error.code(), c.code) << c.response.body;
        EXPECT_EQ(error.message(), c.message) << c.response.body;
    }
}

TEST_F(EngineBackend, NoServerIsAConnectionError) {
    auto text = field();
    // Stopped only after the field is created, because the configuration needs the server's
    // address.
    server_.stop();
    EXPECT_EQ(errorOf(rephrase(text)).category(), ErrorCategory::connectionError);
}

TEST_F(EngineBackend, NoBackendAddressIsReportedAsNotConfigured) {
    auto text = field();
    // Replaces the configuration with one that has no address. It must follow field(), which would
    // otherwise put the server's address back.
    engine()->context().evaluateScript("setSrConfig({ PLATFORM_TYPE: 'desktop-active', USER_ID_TOKEN: 't' })");
    const auto error = errorOf(rephrase(text));
    EXPECT_EQ(error.category(), ErrorCategory::unspecific);
    EXPECT_EQ(error.message(), "The engine has no backend address");
    // The server is still running, so an empty list shows that the call failed before any request
    // was sent.
    EXPECT_TRUE(server_.requests("POST", std::string("/api") + kAICommandPath).empty());
}

TEST_F(EngineBackend, PaidSubscriptionAsksTheBackend) {
    server_.respond("POST", "/api/engine/v1/subscription", ScriptedResponse::json(R"({"isPremium": true})"));
    // The returned field is dropped; the call is made for its effect of configuring the shared
    // engine with this server's address.
    field();
    auto paid = finish(JavascriptRuntime::JSActor::shared().run(
        []() -> Task<bool> { co_return co_await engine()->checkForPaidSubscription("user-1", "token-2"); }));
    EXPECT_TRUE(paid.result());
    const auto requests = server_.requests("POST", "/api/engine/v1/subscription");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].query) << "the user identifier stays out of the logged address";
    EXPECT_EQ(requests[0].body, R"({"user":"user-1"})");
    // The token passed to the call is sent, not the "secret-token" from the field's configuration.
    EXPECT_EQ(requests[0].header("userIdToken"), "token-2");
}

}  // namespace
}  // namespace MXCore

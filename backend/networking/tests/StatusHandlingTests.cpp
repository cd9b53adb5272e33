/*
 * Drives HTTPNetworking against two loopback servers to show what it does with each kind of
 * status: fail at once, wait and repeat on 429, or run a spam check and repeat on 408. The fixture
 * scripts the answers, runs the loop until the task ends, then counts the requests each server
 * saw. Other tests call retryAfterDelay and exchangeLogText directly, without a network. The last
 * one captures the log of a successful and a rejected call to see what is kept private.
 */
#include "backend/networking/BackendHosts.hpp"
#include "backend/networking/ExchangeLog.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "backend/networking/StatusHandling.hpp"
#include "backend/networking/tests/TestEndpoints.hpp"

#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace SRNetworking {
namespace {

using namespace std::chrono_literals;
namespace foundation = platform::foundation;
using platform::runtime::Task;
using test_support::failureOf;
using test_support::ScriptedResponse;
using testing::TestEndpoint;
using Category = NetworkingError::Category;

// The call's own host and, apart from it, the API host that runs spam checks.
class StatusHandlingTest : public ::testing::Test {
protected:
    // Goes through the client member, so the call reaches server; only spam checks go to apiHost.
    Task<EndpointResult<TestEndpoint<>>> send(TestEndpoint<> endpoint = {}) { return client.send(endpoint); }
    // The ASSERT leaves this helper only, not the test that called it. A test therefore goes on
    // after a call that did not end, with the failure already recorded.
    template <class T>
    void finish(const Task<T>& task) {
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task)) << "the call did not end";
    }
    // Both counts run from the start of the test and are not reset when a new answer is scripted.
    std::size_t spamChecks() const { return apiHost.requests("GET", "/api/auth/spam-check").size(); }
    std::size_t calls() const { return server.requests("POST", "/api/test").size(); }

    // The order of these members matters. They are built from top to bottom, so the servers have
    // their addresses before hosts and client ask for them, and they are destroyed in reverse, so
    // the client goes before the loop and the servers it uses.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    test_support::LoopbackServer apiHost;
    // Points the backend hosts at apiHost for as long as the fixture lives. The client is given
    // the address of server instead, which lets the tests tell the two apart.
    BackendHosts::Override hosts{BackendHosts::allAt(apiHost.url("/"))};
    HTTPNetworking client{*foundation::URL::parse(server.url("/"))};
};

TEST_F(StatusHandlingTest, EachRejectedStatusFailsWithItsMessageBodyAndAnswer) {
    struct Case {
        int status;
        const char* message;
    };
    // 401, 403 and 720 share one message, 404 and 712 have their own, and the rest fall under the
    // general one. 302 is among them: a redirect status is reported as a failure.
    const Case cases[] = {{401, "Auth failed"},        {403, "Auth failed"},       {720, "Auth failed"},
                          {404, "Resource not found"}, {712, "Custom error code"}, {400, "Unexpected code"},
                          {500, "Unexpected code"},    {503, "Unexpected code"},   {302, "Unexpected code"}};
    for (const auto& c : cases) {
        server.respond("POST", "/api/test", ScriptedResponse::json(R"({"error":"no"})", c.status));
        auto task = send();
        finish(task);
        const auto error = failureOf<NetworkingError>(task);
        ASSERT_TRUE(error) << c.status;
        EXPECT_EQ(error->category(), Category::invalidStatusCode) << c.status;
        EXPECT_EQ(error->code(), c.status);
        EXPECT_EQ(error->message(), c.message) << c.status;
        EXPECT_EQ(error->receivedData(), R"({"error":"no"})") << c.status;
        ASSERT_TRUE(error->response()) << c.status;
        EXPECT_EQ(error->response()->statusCode(), c.status);
        // The server did answer, so there is no lower-level error to pass on.
        EXPECT_FALSE(error->underlyingError());
        EXPECT_FALSE(error->traceID());
    }
    // One request for each case: none of these statuses is repeated, not even 500 or 503.
    EXPECT_EQ(calls(), std::size(cases));
    EXPECT_EQ(spamChecks(), 0u);
}

TEST(RetryAfterTest, ReadsWholeDecimalSecondsWithinLimits) {
    struct Case {
        std::optional<std::string> header;
        std::chrono::nanoseconds delay;
    };
    // A header that is absent or is not wholly a number, with a space, a date or inf included,
    // gives one second. Numbers are held between 0 and 60 seconds, so -5 becomes 0 and 3600
    // becomes 60; 1e400 is too large for a double but still counts as large. Parts of a nanosecond
    // are cut off, not rounded: 1.0000000019 s is 1,000,000,001.9 ns and gives 1,000,000,001.
    const Case cases[] = {
        {"2", 2s},
        {"0.5", 500ms},
        {"+1.5e0", 1500ms},
        {"1.0000000019", 1'000'000'001ns},
        {std::nullopt, 1s},
        {"soon", 1s},
        {" 2", 1s},
        {"2 ", 1s},
        {"Wed, 21 Oct 2026 07:28:00 GMT", 1s},
        {"inf", 1s},
        {"", 1s},
        {"-5", 0s},
        {"3600", 60s},
        {"1e400", 60s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(retryAfterDelay(c.header), c.delay) << c.header.value_or("(absent)");
    }
}

TEST_F(StatusHandlingTest, A429IsRepeatedAfterTheTimeTheAnswerAsks) {
    // The answers are used in turn: the first call gets the 429, the repeat gets the value.
    server.respond("POST", "/api/test",
                   std::vector{ScriptedResponse{429, {{"Retry-After", "0.5"}}, ""},
                               ScriptedResponse::json(R"({"value":"done"})")});
    auto task = send();
    // The clock may be moved only once the wait has begun. Advanced earlier, the 499 ms would pass
    // before the timer was set and the check at 500 ms would mean nothing.
    ASSERT_TRUE(loop.runUntil([&] { return loop.pendingTimers() == 1; }));
    loop.advance(499ms);
    loop.runUntilIdle();
    // At 499 ms of the 500 asked for, the repeat must not have been sent; the next millisecond
    // releases it.
    EXPECT_EQ(calls(), 1u);
    loop.advance(1ms);
    finish(task);
    EXPECT_EQ(calls(), 2u);
    EXPECT_EQ(task.result().first.value, "done");
}

TEST_F(StatusHandlingTest, A429GivesUpAfterThreeRepeats) {
    // A single scripted answer serves every call, so the repeats can end only by the client's own
    // limit. The delay of 0 keeps waiting out of the test.
    server.respond("POST", "/api/test", ScriptedResponse{429, {{"retry-after", "0"}}, ""});
    auto task = send();
    finish(task);
    const auto error = failureOf<NetworkingError>(task);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 429);
    EXPECT_EQ(error->message(), "Too many requests");
    // The first call is not a repeat, hence the 1 added to the limit.
    EXPECT_EQ(calls(), 1u + HTTPNetworking::kMaxRepeats);
}

TEST_F(StatusHandlingTest, A408RunsTheSpamCheckOnTheAPIHostAndRepeats) {
    server.respond("POST", "/api/test",
                   std::vector{ScriptedResponse::json("{}", 408), ScriptedResponse::json(R"({"value":"again"})")});
    apiHost.respond("GET", "/api/auth/spam-check", ScriptedResponse::json("{}"));
    // Another platform than the default desktop, so that the check below proves the spam check
    // carries the platform of the call that timed out and not a fixed one.
    TestEndpoint<> fromPhone;
    fromPhone.platform = SRBase::PlatformType::ios;
    auto task = send(fromPhone);
    finish(task);
    EXPECT_EQ(task.result().first.value, "again");
    EXPECT_EQ(calls(), 2u);

    const auto checks = apiHost.requests("GET", "/api/auth/spam-check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].header("Content-Type"), "application/json, text/plain, */*");
    EXPECT_EQ(checks[0].header("platform-type"), "ios-app");
    EXPECT_EQ(checks[0].header("sr-product"), "ZUREZARUVAV");
    EXPECT_EQ(checks[0].body, "");
}

TEST_F(StatusHandlingTest, A408WhoseSpamCheckFailsIsARequestTimeout) {
    // Three ways for the check to fail: an error status, a success with an empty body, and a
    // timeout of its own. In each case the caller gets the first 408 with its body, not the error
    // of the check.
    for (const auto& spamAnswer : {ScriptedResponse::json("{}", 500), ScriptedResponse::json(""),
                                   ScriptedResponse::json("{}", 408)}) {
        server.respond("POST", "/api/test", ScriptedResponse::json(R"({"why":"slow"})", 408));
        apiHost.respond("GET", "/api/auth/spam-check", spamAnswer);
        // The server keeps its records over the whole loop, so only the difference tells how many
        // checks this round made.
        const auto checksBefore = spamChecks();
        auto task = send();
        finish(task);
        const auto error = failureOf<NetworkingError>(task);
        ASSERT_TRUE(error) << spamAnswer.status;
        EXPECT_EQ(error->category(), Category::invalidStatusCode);
        EXPECT_EQ(error->code(), 408);
        EXPECT_EQ(error->message(), "Request timeout");
        EXPECT_EQ(error->receivedData(), R"({"why":"slow"})");
        // A spam check that times out itself does not start another one.
        EXPECT_EQ(spamChecks() - checksBefore, 1u) << spamAnswer.status;
    }
}

TEST_F(StatusHandlingTest, A408GivesUpAfterThreeRepeats) {
    server.respond("POST", "/api/test", ScriptedResponse::json("{}", 408));
    apiHost.respond("GET", "/api/auth/spam-check", ScriptedResponse::json("{}"));
    auto task = send();
    finish(task);
    const auto error = failureOf<NetworkingError>(task);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "Request timeout");
    EXPECT_EQ(calls(), 1u + HTTPNetworking::kMaxRepeats);
    // A check comes before each repeat and not after the last one: the final 408 ends the call
    // without asking again. There is thus one check fewer than there are calls.
    EXPECT_EQ(spamChecks(), static_cast<std::size_t>(HTTPNetworking::kMaxRepeats));
}

TEST(ExchangeLogTest, ListsRequestHeadersSortedWithSecretsRedacted) {
    foundation::URLRequest request(*foundation::URL::parse("https://api.example.test/api/utils/translate"));
    request.setHTTPMethod("POST");
    // Mixed case on purpose: COOKIE and authorization must be redacted however they are written.
    // The expected list is in byte order, where capitals come before small letters, so COOKIE
    // precedes Content-Type and both precede authorization.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"useridtoken", "id-token"},
             {"sr-product", "ZUREZARUVAV"},
             {"platform-type", "desktop-active"},
             {"authorization", "Bearer key"},
             {"Content-Type", "application/json"},
             {"COOKIE", "session=1"}}) {
        request.setValue(value, name);
    }
    request.setHTTPBody(R"({"sentences":["user text"]})");
    // Set-Cookie must not show up in the text; the response headers are left out as a whole.
    const foundation::HTTPURLResponse ok(request.url(), 200, {{"Set-Cookie", "s=1"}});

    EXPECT_EQ(exchangeLogText(request, ok, R"({"data":1})").text(),
              "\nHTTP 200: POST /api/utils/translate\n\nRequest\n- URL: https://api.example.test/api/utils/translate"
              "\n- Headers:"
              "\n  COOKIE: <redacted>"
              "\n  Content-Type: application/json"
              "\n  authorization: <redacted>"
              "\n  platform-type: desktop-active"
              "\n  sr-product: ZUREZARUVAV"
              "\n  useridtoken: <redacted>"
              "\n- Body:<redacted>"
              "\n\nResponse\n- Status: HTTP/1.1 200 " +
                  foundation::HTTPURLResponse::localizedString(200) + "\n- Headers: <omitted>\n- Body:<redacted>");
}

TEST(ExchangeLogTest, ShowsTheBodyOfFailedAnswersOnly) {
    const foundation::URLRequest request(*foundation::URL::parse("https://api.example.test/x"));
    // The result has a head and a body apart, so that the log can treat the body as private;
    // text() gives the two together.
    const auto bodyOf = [&](int status, const std::string& data) {
        return exchangeLogText(request, foundation::HTTPURLResponse(request.url(), status), data);
    };
    // A JSON body is laid out with two spaces of indent. Bytes that are not text are replaced by
    // their count, and other text is shown as it came.
    EXPECT_EQ(bodyOf(404, R"({"error":"gone"})").body, "{\n  \"error\": \"gone\"\n}");
    EXPECT_TRUE(bodyOf(404, "{}").head.ends_with("\n- Body:\n"));
    EXPECT_EQ(bodyOf(500, "\xFF\xFE").body, "<binary data, 2 bytes>");
    EXPECT_EQ(bodyOf(502, "Bad gateway").body, "Bad gateway");
    // Too deep to pretty-print: shown as the text it is.
    const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_EQ(bodyOf(500, nested).body, nested);
    // 302 fails the call but its body is still redacted; the bodies shown here belong to statuses
    // of 400 and above.
    EXPECT_EQ(bodyOf(302, "secret").body, "<redacted>");
    EXPECT_EQ(bodyOf(200, "secret").text().find("secret"), std::string::npos);
    EXPECT_EQ(bodyOf(200, "").text().find("- Headers:\n"), std::string::npos) << "no request headers, no list";
}

TEST_F(StatusHandlingTest, SuccessIsLoggedPrivatelyAtDebugAndFailureAtErrorWithAPrivateBody) {
    // Has to exist before the calls, or their entries would not be captured.
    foundation::LogCapture logs;
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"value":"v"})"));
    auto ok = send();
    finish(ok);
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"echo":"user text"})", 404));
    auto rejected = send();
    finish(rejected);

    std::vector<foundation::LogEntry> exchanges;
    // Other parts of the program may log during the calls too, so only the entries of the HTTP
    // exchange are kept before counting.
    for (const auto& entry : logs.entries()) {
        if (entry.subsystem == "SRNetworking" && entry.category == "HTTP") exchanges.push_back(entry);
    }
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[0].level, foundation::LogLevel::debug);
    // For a success the whole message is private. For a failure the head stays readable, with
    // status, method and path, and only the body is hidden.
    EXPECT_EQ(exchanges[0].message, "<private>");
    EXPECT_EQ(exchanges[1].level, foundation::LogLevel::error);
    EXPECT_TRUE(exchanges[1].message.starts_with("\nHTTP 404: POST /api/test")) << exchanges[1].message;
    EXPECT_TRUE(exchanges[1].message.ends_with("\n- Body:\n<private>")) << exchanges[1].message;
    EXPECT_EQ(exchanges[1].message.find("user text"), std::string::npos);
}

}  // namespace
}  // namespace SRNetworking

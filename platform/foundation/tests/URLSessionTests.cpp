#include "platform/foundation/URLSession.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::foundation {
namespace {

using namespace std::chrono_literals;
using runtime::Task;
using test_support::LoopbackServer;
using test_support::ScriptedResponse;

class URLSessionTest : public ::testing::Test {
protected:
    URL url(std::string_view path) const { return *URL::parse(server.url(path)); }

    template <class T>
    void waitFor(const Task<T>& task) {
        ASSERT_TRUE(loop.runUntil([&] { return task.isCompleted(); })) << "the load did not end";
    }

    static std::optional<URLError::Code> failure(const Task<HTTPResult>& task) {
        try {
            task.result();
        } catch (const URLError& error) {
            return error.code();
        }
        return std::nullopt;
    }

    runtime::TestLoop loop;
    LoopbackServer server;
    URLSession session{URLSessionConfiguration::ephemeral()};
};

TEST_F(URLSessionTest, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    server.respond("POST", "/echo",
                   ScriptedResponse{201, {{"X-Reply-Token", "abc"}, {"Content-Type", "application/json"}}, "{\"ok\":true}"});
    URLSessionConfiguration configuration;
    configuration.httpAdditionalHeaders = {{"User-Agent", "Scribora-Tests"}, {"X-Custom", "from-session"}};
    URLSession configured(configuration);

    URLRequest request(url("/echo?a=1&b"));
    request.setHTTPMethod("POST");
    request.setValue("from-request", "x-custom");
    request.setHTTPBody("{\"text\":\"h\xC3\xA9\"}");

    runtime::Executor worker("worker");
    runtime::Executor* resumedOn = nullptr;
    auto task = runtime::spawn(worker, [&]() -> Task<HTTPResult> {
        auto result = co_await configured.data(request);
        resumedOn = runtime::Executor::current();
        co_return result;
    });
    waitFor(task);

    const HTTPResult result = task.result();
    EXPECT_EQ(resumedOn, &worker);
    EXPECT_EQ(result.data, "{\"ok\":true}");
    EXPECT_EQ(result.response.statusCode(), 201);
    EXPECT_EQ(result.response.reasonPhrase(), "Created");
    EXPECT_EQ(result.response.value("x-reply-token"), "abc");
    EXPECT_EQ(result.response.value("CONTENT-TYPE"), "application/json");
    EXPECT_EQ(result.response.url(), url("/echo?a=1&b"));

    auto received = server.requests("POST", "/echo");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].query, "a=1&b");
    EXPECT_EQ(received[0].body, "{\"text\":\"h\xC3\xA9\"}");
    EXPECT_EQ(received[0].header("X-Custom"), "from-request");
    EXPECT_EQ(received[0].header("user-agent"), "Scribora-Tests");
    // Only what the caller set: no form content type, no 100-continue.
    EXPECT_FALSE(received[0].header("Content-Type").has_value());
    EXPECT_FALSE(received[0].header("Expect").has_value());
}

TEST_F(URLSessionTest, EveryMethodArrivesWithItsBody) {
    struct Case {
        const char* method;
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"GET", std::nullopt}, {"PUT", "replacement"}, {"PATCH", "change"},
        {"DELETE", std::nullopt}, {"HEAD", std::nullopt}, {"OPTIONS", std::nullopt}, {"POST", std::nullopt},
        {"PUT", std::nullopt},  // announced as empty content, so the server does not wait for a body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        server.respond(c.method, "/m", ScriptedResponse{200, {{"X-Method", c.method}}, "answer"});
        URLRequest request(url("/m"));
        request.setHTTPMethod(c.method);
        request.setHTTPBody(c.body);
        auto task = URLSession::shared().data(request);
        waitFor(task);
        const HTTPResult result = task.result();
        EXPECT_EQ(result.response.value("x-method"), c.method);
        EXPECT_EQ(result.data, std::string(c.method) == "HEAD" ? "" : "answer");
        auto received = server.requests();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back().method, c.method);
        EXPECT_EQ(received.back().body, c.body.value_or(""));
    }
}

TEST_F(URLSessionTest, SilenceLongerThanTheTimeoutIsTimedOut) {
    server.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 30s});
    URLRequest ownTimeout(url("/slow"), 100ms);
    URLSessionConfiguration configuration;
    configuration.timeoutIntervalForRequest = 100ms;
    URLSession quickSession(configuration);

    auto byRequest = session.data(ownTimeout);
    auto bySession = quickSession.data(url("/slow"));
    waitFor(byRequest);
    waitFor(bySession);
    EXPECT_EQ(failure(byRequest), URLError::Code::timedOut);
    EXPECT_EQ(failure(bySession), URLError::Code::timedOut);
}

TEST_F(URLSessionTest, ARefusedPortIsCannotConnectToHost) {
    // A port that was free a moment ago and has no listener now.
    int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    ::close(socketFd);

    auto task = session.data(*URL::parse("http://127.0.0.1:" + std::to_string(port) + "/"));
    waitFor(task);
    EXPECT_EQ(failure(task), URLError::Code::cannotConnectToHost);
}

TEST_F(URLSessionTest, RequestsThatMustNotBeSentFailBeforeAnyIO) {
    const std::string port = std::to_string(server.port());
    URLRequest injected(url("/x"));
    injected.setValue("1\r\nX-Injected: yes", "X-Note");
    URLRequest badMethod(url("/x"));
    badMethod.setHTTPMethod("GET /other");
    const std::pair<URLRequest, URLError::Code> cases[] = {
        {URLRequest(*URL::parse("file:///etc/hosts")), URLError::Code::unsupportedURL},
        {URLRequest(*URL::parse("ftp://127.0.0.1:" + port + "/x")), URLError::Code::unsupportedURL},
        {URLRequest(*URL::parse("data:text/plain,hi")), URLError::Code::unsupportedURL},
        {URLRequest(*URL::parse("/relative")), URLError::Code::unsupportedURL},
        {URLRequest(*URL::parse("http:///no-host")), URLError::Code::badURL},
        {injected, URLError::Code::badURL},
        {badMethod, URLError::Code::badURL},
    };
    for (const auto& [request, expected] : cases) {
        SCOPED_TRACE(request.url().absoluteString());
        auto task = session.data(request);
        waitFor(task);
        EXPECT_EQ(failure(task), expected);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(URLSessionTest, CancellingTheAwaitingTaskAbortsTheTransfer) {
    server.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 30s});
    auto caller = runtime::spawn([&]() -> Task<int> {
        try {
            co_await session.data(url("/slow"));
            co_return 0;
        } catch (const URLError& error) {
            co_return error.errorCode();
        }
    });
    ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }));
    caller.cancel();
    // The server would answer after 30 s, past the wait's limit: only an abort ends it in time.
    waitFor(caller);
    EXPECT_EQ(caller.result(), static_cast<int>(URLError::Code::cancelled));

    auto alreadyCancelled = session.data(url("/slow"));
    alreadyCancelled.cancel();
    waitFor(alreadyCancelled);
    EXPECT_EQ(failure(alreadyCancelled), URLError::Code::cancelled);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(URLSessionTest, FollowsWebRedirectsOnlyAndReportsTheFinalAnswer) {
    server.respond("GET", "/hop", ScriptedResponse{302, {{"Location", server.url("/target")}, {"X-Hop", "1"}}, ""});
    server.respond("GET", "/target", ScriptedResponse{200, {{"X-Final", "1"}}, "arrived"});
    server.respond("GET", "/to-file", ScriptedResponse::redirect("file:///etc/passwd"));
    server.respond("GET", "/to-ftp", ScriptedResponse::redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"));

    auto followed = session.data(url("/hop"));
    waitFor(followed);
    const HTTPResult result = followed.result();
    EXPECT_EQ(result.data, "arrived");
    EXPECT_EQ(result.response.url(), url("/target"));
    EXPECT_EQ(result.response.value("X-Final"), "1");
    EXPECT_FALSE(result.response.value("X-Hop").has_value());

    for (const char* path : {"/to-file", "/to-ftp"}) {
        auto refused = session.data(url(path));
        waitFor(refused);
        EXPECT_EQ(failure(refused), URLError::Code::unsupportedURL) << path;
    }
    EXPECT_EQ(server.requestCount(), 4u);
}

}  // namespace
}  // namespace platform::foundation

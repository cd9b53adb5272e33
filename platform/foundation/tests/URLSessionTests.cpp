/*
 * Sends real requests from URLSession to loopback servers with scripted answers, then checks the
 * result or error code and what the servers received. A load is a Task: a test starts it, waitFor
 * drives the loop until it ends, and only then is its result or failure read. Two further tests
 * call the redirect rules directly, without a network, and the last one runs a helper process to
 * its exit.
 */
#include "platform/foundation/URLSession.hpp"

#include "platform/foundation/HTTPRedirect.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TestCertificateAuthority.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::foundation {
namespace url_session_tests {

using namespace std::chrono_literals;
using runtime::Task;
using test_support::LoopbackServer;
using test_support::ScriptedResponse;

// GoogleTest builds a new fixture for each test, so the server's scripts and request count start
// afresh.
class URLSessionTest : public ::testing::Test {
protected:
    URL url(std::string_view path) const { return *URL::parse(server.url(path)); }

    // Runs the loop on the test's thread until the task ends or the wait gives up. A failed
    // ASSERT_TRUE returns from this helper alone, so the calling test still goes on to its next
    // line.
    template <class T>
    void waitFor(const Task<T>& task) {
        ASSERT_TRUE(loop.runUntil([&] { return task.isCompleted(); })) << "the load did not end";
    }

    // Returns the code of the URLError that result() throws, or nullopt if the load succeeded.
    // Other exceptions pass through and fail the test. The task must already be complete.
    static std::optional<URLError::Code> failure(const Task<HTTPResult>& task) {
        try {
            task.result();
        } catch (const URLError& error) {
            return error.code();
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order: the session goes first, then the server, and the
    // loop last.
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
    // The session sets the same field as "X-Custom". Names compare without regard to case, and the
    // request's value must win.
    request.setValue("from-request", "x-custom");
    request.setHTTPBody("{\"text\":\"h\xC3\xA9\"}");

    // The load is awaited on a separate executor while the test's thread runs the loop. This shows
    // that the coroutine resumes on the executor it was awaited from, not on the one that finished
    // the transfer.
    runtime::Executor worker("worker");
    runtime::Executor* resumedOn = nullptr;
    auto task = runtime::spawn(worker, [&]() -> Task<HTTPResult> {
        auto result = co_await configured.data(request);
        resumedOn = runtime::Executor::current();
        co_return result;
    });
    waitFor(task);

    const HTTPResult result = task.result();
    // Reading resumedOn is in order here because the task that wrote it has completed.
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
        // This goes through the shared session instead of the fixture's own.
        auto task = URLSession::shared().data(request);
        waitFor(task);
        const HTTPResult result = task.result();
        EXPECT_EQ(result.response.value("x-method"), c.method);
        // An answer to HEAD carries no body, even though one is scripted.
        EXPECT_EQ(result.data, std::string(c.method) == "HEAD" ? "" : "answer");
        auto received = server.requests();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back().method, c.method);
        // Requests pile up over the iterations, so the last one is the one just sent. A request
        // without a body must arrive as empty.
        EXPECT_EQ(received.back().body, c.body.value_or(""));
    }
}

TEST_F(URLSessionTest, SilenceLongerThanTheTimeoutIsTimedOut) {
    // The answer is held back for 30 s, far longer than either 100 ms limit.
    server.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 30s});
    URLRequest ownTimeout(url("/slow"), 100ms);
    URLSessionConfiguration configuration;
    configuration.timeoutIntervalForRequest = 100ms;
    URLSession quickSession(configuration);

    // The first load takes its limit from the request and the second from its session's
    // configuration. Both are started before either is waited for.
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
    // Port 0 from the zeroed address lets the system choose a free port, and getsockname then
    // reads the choice back. listen is never called, so nothing accepts connections there.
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
    // The line break would end this header line and start a second one.
    injected.setValue("1\r\nX-Injected: yes", "X-Note");
    URLRequest badMethod(url("/x"));
    // The space would end the method early in the request line and put "/other" in the place of
    // the path.
    badMethod.setHTTPMethod("GET /other");
    // A scheme other than http or https, or none at all, is an unsupported URL; an http URL
    // without a host is a bad one. The ftp row names the port of the running server.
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
    // The errors alone would not show that nothing was sent; the server's count does.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(URLSessionTest, CancellingTheAwaitingTaskAbortsTheTransfer) {
    server.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 30s});
    // The task turns the outcome into a number: 0 if the load succeeded, otherwise the code of the
    // error it caught.
    auto caller = runtime::spawn([&]() -> Task<int> {
        try {
            co_await session.data(url("/slow"));
            co_return 0;
        } catch (const URLError& error) {
            co_return error.errorCode();
        }
    });
    // Waiting for the request to arrive makes sure that the cancel below meets a transfer already
    // under way.
    ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }));
    caller.cancel();
    // The server would answer after 30 s, past the wait's limit: only an abort ends it in time.
    waitFor(caller);
    EXPECT_EQ(caller.result(), static_cast<int>(URLError::Code::cancelled));

    // This load is cancelled right after it is created. It must still complete, with the same
    // error, and the count of 1 below shows that it never reached the server.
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
    // Only the final answer's headers are reported; those of the hop are not merged in.
    EXPECT_FALSE(result.response.value("X-Hop").has_value());

    for (const char* path : {"/to-file", "/to-ftp"}) {
        auto refused = session.data(url(path));
        waitFor(refused);
        EXPECT_EQ(failure(refused), URLError::Code::unsupportedURL) << path;
    }
    // The four are /hop, /target, /to-file and /to-ftp. The ftp target points at this same server,
    // so a followed redirect could have shown up here.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(URLSessionTest, ARedirectToAnotherOriginTakesNoSecretsAlong) {
    // A second server has another port, which is enough to make it another origin.
    LoopbackServer other;
    // 307 keeps the method and the body, so what differs between the two loads is the origin they
    // end at.
    server.respond("POST", "/hop", ScriptedResponse::redirect(other.url("/land"), 307));
    server.respond("POST", "/same", ScriptedResponse::redirect("/land", 307));
    server.respond("POST", "/land", ScriptedResponse{200, {}, "here"});
    other.respond("POST", "/land", ScriptedResponse{200, {}, "there"});
    auto request = [&](const char* path) {
        URLRequest made(url(path));
        made.setHTTPMethod("POST");
        made.setHTTPBody("kept");
        for (const char* field : {"useridtoken", "Authorization", "Cookie", "X-Api-Key", "X-Plain"})
            made.setValue(std::string("value of ") + field, field);
        // The mark is given in another case than the field was set in and must still apply. The
        // other three secret fields are withheld without being marked.
        made.markSecret("x-api-key");
        return made;
    };

    auto crossing = session.data(request("/hop"));
    auto staying = session.data(request("/same"));
    waitFor(crossing);
    waitFor(staying);
    EXPECT_EQ(crossing.result().data, "there");
    EXPECT_EQ(staying.result().data, "here");

    const auto elsewhere = other.requests("POST", "/land");
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(elsewhere[0].header("X-Plain"), "value of X-Plain");
    // The body crosses because it was not declared secret.
    EXPECT_EQ(elsewhere[0].body, "kept");
    for (const char* secret : {"useridtoken", "Authorization", "Cookie", "X-Api-Key"}) {
        EXPECT_FALSE(elsewhere[0].header(secret)) << secret;
    }
    const auto sameOrigin = server.requests("POST", "/land");
    ASSERT_EQ(sameOrigin.size(), 1u);
    // Within one origin the same request keeps all five fields, marked or not.
    for (const char* field : {"useridtoken", "Authorization", "Cookie", "X-Api-Key", "X-Plain"}) {
        EXPECT_EQ(sameOrigin[0].header(field), std::string("value of ") + field) << field;
    }
}

TEST_F(URLSessionTest, RedirectsChangeTheMethodAsTheWebDoesAndEndAfterSixteen) {
    // After 303, and after 301 for a POST, the next request is a GET. Only GET is scripted for
    // /result, so a repeated POST would not get this answer.
    server.respond("POST", "/see-other", ScriptedResponse::redirect("/result", 303));
    server.respond("POST", "/moved", ScriptedResponse::redirect("/result", 301));
    server.respond("GET", "/result", ScriptedResponse{200, {}, "result"});
    server.respond("GET", "/loop", ScriptedResponse::redirect("/loop"));
    for (const char* path : {"/see-other", "/moved"}) {
        URLRequest post(url(path));
        post.setHTTPMethod("POST");
        post.setValue("text/plain", "Content-Type");
        post.setHTTPBody("form");
        auto task = session.data(post);
        waitFor(task);
        EXPECT_EQ(task.result().data, "result") << path;
    }
    for (const auto& arrived : server.requests("GET", "/result")) {
        // With the body gone, the field describing it must go as well.
        EXPECT_TRUE(arrived.body.empty());
        EXPECT_FALSE(arrived.header("Content-Type"));
    }

    auto looping = session.data(url("/loop"));
    waitFor(looping);
    EXPECT_EQ(failure(looping), URLError::Code::httpTooManyRedirects);
    // The first request and sixteen followed redirects make 17; the redirect in the last answer is
    // refused.
    EXPECT_EQ(server.requests("GET", "/loop").size(), 17u);
}

TEST_F(URLSessionTest, HttpsNeverRedirectsToPlainHttp) {
    test_support::TestCertificateAuthority authority;
    LoopbackServer secure(authority);
    secure.respond("GET", "/down", ScriptedResponse::redirect(server.url("/plain")));
    secure.respond("GET", "/up", ScriptedResponse::redirect("/secure"));
    secure.respond("GET", "/secure", ScriptedResponse{200, {}, "encrypted"});
    server.respond("GET", "/plain", ScriptedResponse{200, {}, "in the clear"});
    URLSessionConfiguration configuration;
    // Trust in the test authority is set in this session's configuration, so the fixture's session
    // does not share it.
    configuration.trustedCertificateAuthorities = authority.certificatePEM();
    URLSession trusting(configuration);

    auto downgraded = trusting.data(*URL::parse(secure.url("/down")));
    auto kept = trusting.data(*URL::parse(secure.url("/up")));
    waitFor(downgraded);
    waitFor(kept);
    EXPECT_EQ(failure(downgraded), URLError::Code::secureConnectionRequired);
    // The plain server saw nothing, so the load was stopped before the request went out and not
    // after the answer came.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(kept.result().data, "encrypted");

    // The loopback authority is trusted by that session only.
    auto untrusted = session.data(*URL::parse(secure.url("/secure")));
    waitFor(untrusted);
    EXPECT_EQ(failure(untrusted), URLError::Code::serverCertificateUntrusted);
}

TEST_F(URLSessionTest, AnAnswerPastItsSizeLimitIsCutOff) {
    const std::string big(2 * 1024 * 1024, 'x');
    // /announced and /streamed send the same 2 MiB and differ in the last field of the script. The
    // limit must hold in both cases, whether or not the size is known in advance.
    server.respond("GET", "/announced", ScriptedResponse{200, {}, big});
    server.respond("GET", "/streamed", ScriptedResponse{200, {}, big, {}, true});
    // The body is just 5 bytes, so the 32 KiB limit can be exceeded only by the 64 KiB header:
    // headers count too.
    server.respond("GET", "/headers", ScriptedResponse{200, {{"X-Padding", std::string(64 * 1024, 'h')}}, "small"});
    server.respond("GET", "/fits", ScriptedResponse{200, {}, big, {}, true});
    auto limited = [&](const char* path, std::size_t limit) {
        URLRequest request(url(path));
        request.setMaximumResponseSize(limit);
        return session.data(request);
    };
    for (const char* path : {"/announced", "/streamed", "/headers"}) {
        auto task = limited(path, 32 * 1024);
        waitFor(task);
        EXPECT_EQ(failure(task), URLError::Code::dataLengthExceedsMaximum) << path;
    }
    // 2 MiB under a limit of 3 MiB arrives whole.
    auto fits = limited("/fits", 3 * 1024 * 1024);
    waitFor(fits);
    EXPECT_EQ(fits.result().data.size(), big.size());
    EXPECT_EQ(URLRequest(url("/")).maximumResponseSize(), URLRequest::kDefaultMaximumResponseSize);
}

TEST_F(URLSessionTest, APeerThatDripsMeetsTheOverallDeadline) {
    // A byte every 20 ms: never silent for the request's time-out, 20 s in all.
    server.respond("GET", "/drip", ScriptedResponse{200, {}, std::string(1000, 'd'), {}, true, 20ms});
    URLSessionConfiguration configuration;
    // The gaps of 20 ms stay far below this 1 s limit on silence, so only the 300 ms limit on the
    // whole load can end it.
    configuration.timeoutIntervalForRequest = 1s;
    configuration.timeoutIntervalForResource = 300ms;
    URLSession bounded(configuration);

    auto task = bounded.data(url("/drip"));
    waitFor(task);
    EXPECT_EQ(failure(task), URLError::Code::timedOut);
}

TEST(HTTPRedirectTest, AnOriginIsSchemeHostAndPortWithTheSchemesOwnPort) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"http://api.example.org/a", "http://API.example.org:80/b?q", true},
        {"https://api.example.org/", "https://api.example.org:443/x", true},
        {"https://api.example.org/", "http://api.example.org/", false},
        {"http://api.example.org/", "http://api.example.org:8080/", false},
        {"http://api.example.org/", "http://evil.example/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detail::isSameOrigin(*URL::parse(c.a), *URL::parse(c.b)), c.same) << c.a << " " << c.b;
    }
}

TEST(HTTPRedirectTest, ASecretBodyGoesToNoOtherOrigin) {
    const struct {
        int status;
        const char* location;
        bool followed;
    } cases[] = {
        {307, "http://other.example/land", false},
        {308, "http://api.example.org:8080/land", false},
        {307, "/land", true},
        {303, "http://other.example/land", true},  // as a GET without the body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        detail::TransferSpec spec{.url = *URL::parse("http://api.example.org/token"),
                                  .method = "POST",
                                  .headers = {},
                                  .body = "{\"token\":\"t\"}",
                                  .idleTimeout = std::chrono::seconds(1),
                                  .secretFields = {},
                                  .bodyIsSecret = true,
                                  .trustedCertificateAuthorities = std::nullopt};
        HTTPHeaderFields headers;
        headers.set("Location", std::string(c.location));
        const auto next = detail::redirectedRequest(spec, c.status, headers);
        // The check must come first, since the next lines read the value only when there is one.
        ASSERT_EQ(next.has_value(), c.followed);
        if (!next) continue;
        const auto& redirected = std::get<detail::TransferSpec>(*next);
        // A redirect that was allowed has either lost the body or stayed at the same origin.
        EXPECT_TRUE(!redirected.body || detail::isSameOrigin(redirected.url, spec.url));
    }
}

// A process that quits while a worker still starts transfers ends cleanly:
// the shared session and its transfer engine outlive the exit handlers.
TEST(URLSessionExit, AProcessQuittingWhileAWorkerStartsTransfersEndsCleanly) {
    PosixProcessRunner runner;
    // Whether the exit overlaps a starting transfer is a matter of timing, so one clean run proves
    // little. Each run needs its own process, because exit handlers run once, when a process ends.
    for (int run = 0; run < 20; ++run) {
        const auto result = runner.run({FOUNDATION_TEST_HELPER, {"transfers-at-exit"}});
        ASSERT_TRUE(result.succeeded()) << "run " << run << " ended with status " << result.exitStatus
                                        << " or signal " << result.terminationSignal.value_or(0);
    }
}

}  // namespace url_session_tests
}  // namespace platform::foundation

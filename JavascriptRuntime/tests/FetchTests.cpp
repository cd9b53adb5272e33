/*
 * Runs the script function fetch against a loopback server and checks three sides of it: what the
 * promise gives the script, what request reached the server and what was logged. A test first
 * registers a scripted response, then starts the call and reads the script globals fulfilled and
 * outcome once the promise has settled. Tests that abort hold the transfer open with a slow
 * response. A second fixture replaces the network with a canned client on the virtual clock, and
 * the last test calls curlCommand directly.
 */
#include "ScriptFixture.hpp"

#include "JavascriptRuntime/CurlCommand.hpp"

#include "platform/foundation/LogCapture.hpp"
#include "testing/LoopbackServer.hpp"

#include <chrono>

namespace JavascriptRuntime {
namespace {

using namespace std::chrono_literals;
using platform::foundation::LogCapture;
using platform::foundation::LogLevel;
using test_support::LoopbackServer;
using test_support::ScriptedResponse;

class Fetch : public testing::ScriptTest {
protected:
    // The address ends in a slash, so scripts append a bare path: base + 'items' reaches the route
    // "/items".
    Fetch() { context().setObject(context().makeString(server_.url("/")), "base"); }

    // Keeps the entries of the fetch category only, so that lines logged by other parts of the
    // runtime do not disturb the counts.
    std::vector<platform::foundation::LogEntry> fetchLog() const {
        std::vector<platform::foundation::LogEntry> lines;
        for (const auto& entry : capture_.entries()) {
            if (entry.category == "FetchAPI") lines.push_back(entry);
        }
        return lines;
    }

    LoopbackServer server_;
    LogCapture capture_;
};

// Object.keys is compared as a whole, so an extra enumerable property on the response fails the
// test as surely as a missing one.
TEST_F(Fetch, ResolvesWithExactlyTheSpecifiedResponseObject) {
    server_.respond("GET", "/items", ScriptedResponse::json(R"({"items": [1, 2]})"));
    ASSERT_TRUE(awaitPromise("fetch(base + 'items')"));
    EXPECT_TRUE(eval("fulfilled").toBool());
    EXPECT_EQ(text("JSON.stringify([Object.keys(outcome), outcome.ok, outcome.status, outcome.json()])"),
              R"([["ok","status","json","text"],true,200,{"items":[1,2]}])");
    // The next awaited promise overwrites outcome, so the response is kept under a name of its own
    // first.
    eval("var response = outcome;");
    ASSERT_TRUE(awaitPromise("response.text()"));
    EXPECT_EQ(text("outcome"), R"({"items": [1, 2]})");

    const auto requests = server_.requests("GET", "/items");
    ASSERT_EQ(requests.size(), 1u);
    // A GET without a body carries no Content-Type of fetch's own making, and a successful
    // exchange logs nothing.
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_FALSE(requests[0].header("Content-Type"));
    EXPECT_TRUE(fetchLog().empty());
}

// The body is an object, not a string: it arrives as its compact JSON in UTF-8. The address is a
// URL object in place of a string.
TEST_F(Fetch, SendsMethodHeadersAndBodyAndAURLObject) {
    server_.respond("POST", "/check", ScriptedResponse::json("{}"));
    ASSERT_TRUE(awaitPromise(
        "fetch(new URL(base + 'check'), {method: 'POST', headers: {'Content-Type': 'application/json', 'X-Trace': 't1'},"
        " body: {text: 'héllo'}})"));
    EXPECT_TRUE(eval("outcome.ok").toBool());
    const auto requests = server_.requests("POST", "/check");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, R"({"text":"héllo"})");
    EXPECT_EQ(requests[0].header("x-trace"), "t1");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
}

TEST_F(Fetch, ARequestAsInitGivesItsMethodHeadersAndSignalButNoBody) {
    // The ten-second delay keeps the transfer open, so the abort below meets a request still
    // waiting for its answer.
    server_.respond("DELETE", "/r", ScriptedResponse{200, {}, "late", 10s});
    eval("var controller = new AbortController();"
         "var request = new Request(base + 'r', {method: 'DELETE', headers: {'X-A': '1'}, body: 'dropped',"
         " signal: controller.signal});");
    startPromise("fetch(base + 'r', request)");
    // The abort must wait until the server has seen the request; otherwise there would be no
    // recorded request to examine.
    ASSERT_TRUE(loop_.runUntil([&] { return server_.requestCount() == 1; }));
    const auto requests = server_.requests("DELETE", "/r");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("X-A"), "1");
    // The Request was built with the body 'dropped', yet nothing of it is sent when the Request
    // serves as the second argument.
    EXPECT_TRUE(requests[0].body.empty());

    eval("controller.abort()");
    ASSERT_TRUE(loop_.runUntil([&] { return isSettled(); }));
    EXPECT_EQ(text("outcome.name"), "AbortError");
}

// The script still receives the full status, body and JSON; only the log is masked.
TEST_F(Fetch, StatusesFrom400LogTheRequestWithSecretsMaskedAndTheBodyPrivately) {
    server_.respond("POST", "/fail", ScriptedResponse::json(R"({"error": "quota for user@example.com"})", 429));
    ASSERT_TRUE(awaitPromise(
        "fetch(base + 'fail', {method: 'POST', body: 'user text',"
        " headers: {useridtoken: 'tok-123', Authorization: 'Bearer abc', Cookie: 'session=s1', 'X-Plain': 'shown'}})"));
    EXPECT_EQ(text("JSON.stringify([outcome.ok, outcome.status, outcome.json()])"),
              R"([false,429,{"error":"quota for user@example.com"}])");

    // A failure makes two entries: the request as a curl command at info level, then the response
    // at error level with its text private. The headers come out ordered by name without regard to
    // case, which is why useridtoken stands before X-Plain and not after it.
    const auto lines = fetchLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::info);
    EXPECT_EQ(lines[0].subsystem, "JSRuntime");
    EXPECT_EQ(lines[0].message,
              "🚇 fetch > curl --request POST \\\n"
              "--url '" + server_.url("/fail") + "' \\\n"
              "--header 'Authorization: ***' \\\n"
              "--header 'Cookie: ***' \\\n"
              "--header 'useridtoken: ***' \\\n"
              "--header 'X-Plain: shown' \\\n"
              "--data '<redacted>'");
    EXPECT_EQ(lines[1].level, LogLevel::error);
    EXPECT_EQ(lines[1].message, "🚇 fetch response > <private>");
    // Asks the whole capture and not just the fetch lines, so a secret logged under another
    // category is found too. The list covers header values, the request body and the address
    // inside the response body.
    for (const char* secret : {"tok-123", "Bearer", "session=s1", "user text", "user@example.com"}) {
        EXPECT_FALSE(capture_.contains(secret)) << secret;
    }
}

TEST_F(Fetch, AbortingRejectsWithAbortErrorOnly) {
    server_.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 10s});
    eval("var controller = new AbortController();");
    startPromise("fetch(base + 'slow', {signal: controller.signal})");
    ASSERT_TRUE(loop_.runUntil([&] { return server_.requestCount() == 1; }));
    eval("controller.abort()");
    ASSERT_TRUE(loop_.runUntil([&] { return isSettled(); }));
    // Comparing the whole outcome shows that an abort gives an object with a name alone, without
    // the response and error members of a FetchError.
    EXPECT_EQ(text("JSON.stringify([fulfilled, outcome])"), R"([false,{"name":"AbortError"}])");
    // The aborted transfer must also leave the runtime's own count, not merely settle its promise.
    EXPECT_EQ(runtime().fetchAPI().transfersInFlight(), 0u);
}

// Only an abort made after the fetch has started counts here. The web standard rejects such a
// fetch at once, so scripts written for browsers see a difference.
TEST_F(Fetch, ASignalAbortedBeforehandDoesNotStopAFetch) {
    server_.respond("GET", "/a", ScriptedResponse::json("[]"));
    eval("var controller = new AbortController(); controller.abort();");
    ASSERT_TRUE(awaitPromise("fetch(base + 'a', {signal: controller.signal})"));
    EXPECT_TRUE(eval("fulfilled").toBool());
}

TEST_F(Fetch, OneSignalAbortsEveryFetchItWasGiven) {
    server_.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 10s});
    eval("var controller = new AbortController(); var results = [];"
         "for (let i = 0; i < 2; i++) fetch(base + 'slow', {signal: controller.signal}).then(() => results.push('ok'),"
         " e => results.push(e.name));");
    // Both requests must be under way before the abort, or one of them would not be tested as a
    // running transfer.
    ASSERT_TRUE(loop_.runUntil([&] { return server_.requestCount() == 2; }));
    eval("controller.abort()");
    ASSERT_TRUE(loop_.runUntil([&] { return eval("results.length").toNumber() == 2; }));
    EXPECT_EQ(text("results.join()"), "AbortError,AbortError");
}

TEST_F(Fetch, RejectsUnreachableEmptyAndRefusedAddresses) {
    // Nothing listens on port 1 of the loopback address.
    ASSERT_TRUE(awaitPromise("fetch('http://127.0.0.1:1/')"));
    EXPECT_EQ(text("JSON.stringify([fulfilled, Object.keys(outcome), outcome.name, outcome.error.name, outcome.error.code])"),
              R"([false,["name","response","error"],"FetchError","URLError",-1004])");
    EXPECT_NE(text("outcome.response").find("Could not connect to the server."), std::string::npos);

    // An empty address and one that cannot be parsed reject with the same plain string, so outcome
    // has no name or error member in these cases.
    for (const char* empty : {"''", "'not a url'"}) {
        SCOPED_TRACE(empty);
        ASSERT_TRUE(awaitPromise(std::string("fetch(") + empty + ")"));
        EXPECT_EQ(text("JSON.stringify([fulfilled, outcome])"), R"([false,"URL is empty"])");
    }

    struct Refusal {
        const char* call;
        int code;
        const char* reason;
    };
    // The doubled backslashes leave the escapes for the script parser, so the header or method
    // really holds a CR, LF or NUL when fetch sees it. An undefined address is refused for its
    // scheme and does not count as an empty one.
    const Refusal refusals[] = {
        {"fetch('file:///etc/passwd')", -1002, "http and https"},
        {"fetch('ftp://127.0.0.1/')", -1002, "http and https"},
        {"fetch(undefined)", -1002, "http and https"},
        {"fetch(base, {headers: {'X-A': 'v\\r\\nX-Injected: 1'}})", -1000, "CR, LF or NUL"},
        {"fetch(base, {headers: {'X-A\\n': 'v'}})", -1000, "CR, LF or NUL"},
        {"fetch(base, {headers: {'X-A': 'v\\u0000'}})", -1000, "CR, LF or NUL"},
        {"fetch(base, {method: 'GET\\r\\nX: 1'})", -1000, "CR, LF or NUL"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.call);
        ASSERT_TRUE(awaitPromise(refusal.call));
        EXPECT_FALSE(eval("fulfilled").toBool());
        EXPECT_EQ(text("outcome.name"), "FetchError");
        EXPECT_EQ(eval("outcome.error.code").toNumber(), refusal.code);
        EXPECT_NE(text("outcome.response").find(refusal.reason), std::string::npos) << text("outcome.response");
    }
    // Holds for the whole test: each refusal happens before anything is sent, even where the
    // address is that of the running server.
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(Fetch, ResponseJsonTakesArraysAndObjectsOnly) {
    server_.respond("GET", "/array", ScriptedResponse::json("[1, \"two\"]"));
    server_.respond("GET", "/number", ScriptedResponse::json("42"));
    server_.respond("GET", "/words", ScriptedResponse{200, {}, "not json", {}});
    // For each body, json is the expected text of response.json() and text the JSON form of
    // response.text(). The body 42 is valid JSON but neither array nor object, so json() gives
    // undefined while text() still gives "42".
    struct BodyCase {
        const char* path;
        const char* json;
        const char* text;
    };
    for (const BodyCase& body : {BodyCase{"array", R"([1,"two"])", R"("[1, \"two\"]")"}, BodyCase{"number", "undefined", R"("42")"},
                                 BodyCase{"words", "undefined", R"("not json")"}}) {
        SCOPED_TRACE(body.path);
        ASSERT_TRUE(awaitPromise(std::string("fetch(base + '") + body.path + "')"));
        eval("var response = outcome;");
        // JSON.stringify(undefined) is itself undefined; String() turns it into text that can be
        // compared.
        EXPECT_EQ(text("String(JSON.stringify(response.json()))"), body.json);
        // Checks that the parsed value is a genuine script array for the "array" case. For the
        // other two both sides are false, so the comparison holds as well.
        EXPECT_TRUE(eval("Array.isArray(response.json()) === (response.json() !== undefined && '" + std::string(body.path) +
                         "' === 'array')")
                        .toBool());
        ASSERT_TRUE(awaitPromise("response.text()"));
        EXPECT_EQ(text("JSON.stringify(outcome)"), body.text);
    }
}

TEST_F(Fetch, ADeeplyNestedFailureAnswerIsLoggedAndReadWithoutOverflowingTheStack) {
    // 200,000 characters that nest 100,000 arrays. Code that recursed once per level could exhaust
    // the stack, both when the failure is logged and when json() reads the body.
    const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
    server_.respond("GET", "/deep", ScriptedResponse::json(nested, 500));
    ASSERT_TRUE(awaitPromise("fetch(base + 'deep')"));
    EXPECT_EQ(text("JSON.stringify([outcome.status, String(outcome.json())])"), R"([500,"undefined"])");
    const auto lines = fetchLog();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, LogLevel::error);
}

// The client gives the same body and the status 302 whatever address is asked for; the tests use
// another host than the one it was made with.
class FetchOverMockClient : public testing::ScriptTest {
protected:
    FetchOverMockClient()
        : ScriptTest(std::make_shared<MockClient>(*platform::foundation::URL::parse("https://canned.example/"), R"({"canned":true})",
                                                  302)) {}
};

TEST_F(FetchOverMockClient, AnswersAfter100To500Milliseconds) {
    startPromise("fetch('https://anywhere.example/x')");
    // 99 ms lies just below the shortest delay and 99 + 401 = 500 ms is the longest, so both
    // checks hold whichever delay was drawn.
    loop_.advance(99ms);
    EXPECT_FALSE(isSettled());
    loop_.advance(401ms);
    ASSERT_TRUE(isSettled());
    // A redirect status that was not followed counts as ok.
    EXPECT_EQ(text("JSON.stringify([outcome.ok, outcome.status, outcome.json()])"), R"([true,302,{"canned":true}])");

    eval("var controller = new AbortController();");
    startPromise("fetch('https://anywhere.example/x', {signal: controller.signal})");
    // 50 ms is below the shortest delay, so the abort precedes the answer in every run.
    loop_.advance(50ms);
    eval("controller.abort()");
    // Lets anything still scheduled run, so a canned answer that outlived the abort would have its
    // chance to show.
    loop_.runUntilIdle();
    ASSERT_TRUE(isSettled());
    EXPECT_EQ(text("JSON.stringify(outcome)"), R"({"name":"AbortError"})");
}

// The header x-UserIdToken-2 is masked although it merely contains the token's name, in other
// letter case.
TEST(CurlCommand, MasksSecretsAndRedactsTheBody) {
    platform::foundation::URLRequest request(*platform::foundation::URL::parse("https://e.com/a?b=1"));
    request.setValue("t-1", "x-UserIdToken-2");
    request.setValue("s=1", "Set-Cookie");
    // In the form with line breaks each part ends in a continuation, so without a body the text
    // ends in one too.
    EXPECT_EQ(curlCommand(request),
              "curl --request GET \\\n--url 'https://e.com/a?b=1' \\\n--header 'Set-Cookie: ***' \\\n"
              "--header 'x-UserIdToken-2: ***' \\\n");
    request.setHTTPMethod("POST");
    request.setHTTPBody("body");
    // The single-line form uses the short options -X and -H and leaves out --url.
    EXPECT_EQ(curlCommand(request, {.multiLine = false, .showBody = true, .showSensitiveHeaders = true}),
              "curl -X POST 'https://e.com/a?b=1' -H 'Set-Cookie: s=1' -H 'x-UserIdToken-2: t-1' --data 'body'");
    // The byte 0xFF is not valid UTF-8, so the body has no text form and the option is left out
    // altogether.
    request.setHTTPBody("\xff");
    EXPECT_EQ(curlCommand(request, {.multiLine = false}).find("--data"), std::string::npos);
}

}  // namespace
}  // namespace JavascriptRuntime

/*
 * Tests the HTTP client end to end against a server on the loopback interface that gives scripted
 * answers. Most tests send an endpoint, run the loop until the task ends, and then compare the
 * result with the number of requests the server saw. That count is how an answer from the cache is
 * told from one off the network. The cache writes real files below a temporary home, and the test
 * loop moves the clock for lifetimes. The last tests need no server: they check error texts and
 * method names.
 */
#include "backend/networking/FileSystemAPICacheStorage.hpp"
#include "backend/networking/HTTPNetworking.hpp"
#include "backend/networking/tests/TestEndpoints.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace SRNetworking {
namespace {

using namespace std::chrono_literals;
namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace fs = std::filesystem;
using platform::runtime::Task;
using test_support::failureOf;
using test_support::ScriptedResponse;
using testing::CachedTestEndpoint;
using testing::Echo;
using testing::TestEndpoint;
using Category = NetworkingError::Category;

class HTTPNetworkingTest : public ::testing::Test {
protected:
    // Runs the loop until the task has ended. GoogleTest's ASSERT macros need a function returning
    // void, so the callers fetch the result themselves.
    template <class T>
    void finish(const Task<T>& task) {
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task)) << "the call did not end";
    }
    // Sends and waits for success; the result pairs the decoded value with the answer's headers.
    template <class E>
    EndpointResult<E> call(HTTPNetworking& onClient, E endpoint) {
        auto task = onClient.send(std::move(endpoint));
        finish(task);
        return task.result();
    }
    template <class E>
    NetworkingError failure(HTTPNetworking& onClient, E endpoint) {
        auto task = onClient.send(std::move(endpoint));
        finish(task);
        auto error = failureOf<NetworkingError>(task);
        EXPECT_TRUE(error) << "the call did not fail with a NetworkingError";
        return error.value_or(NetworkingError(Category::unknownError));
    }
    std::vector<fs::path> cacheFiles() const {
        std::vector<fs::path> files;
        // A folder that does not exist counts as empty; the directory iterator would throw on it.
        // The order of the files is unspecified, so tests take the first one after asserting that
        // there is exactly one.
        if (!fs::exists(storage->directoryURL())) return files;
        for (const auto& item : fs::directory_iterator(storage->directoryURL())) files.push_back(item.path());
        return files;
    }

    // Declaration order is construction order: the storage needs the temporary home, and the
    // client needs both the server's address and the storage.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    std::shared_ptr<FileSystemAPICacheStorage> storage = std::make_shared<FileSystemAPICacheStorage>("SRAPICache");
    HTTPNetworking client{*foundation::URL::parse(server.url("/")), storage, CacheTimeToLive::none};
};

TEST_F(HTTPNetworkingTest, BuildsRequestsOnTheBaseURL) {
    struct Case {
        const char* name;
        std::string path;
        HTTPMethod method;
        std::optional<json::Json> body;
        std::optional<HeaderFields> headers;
        std::string expectedURL;
        std::optional<std::string> expectedContentType;
    };
    // The base ends in a slash and the paths begin without one, so the expected URLs are plain
    // concatenations.
    const std::string base = server.url("/");
    const Case cases[] = {
        {"POST with a body", "api/utils/detect-language", HTTPMethod::post, json::Json{{"text", "x"}}, std::nullopt,
         base + "api/utils/detect-language", "application/json"},
        {"closing slash kept", "api/tamsel/mail-quick-reply/generate-sentiment-replies/", HTTPMethod::put,
         json::Json::object(), std::nullopt, base + "api/tamsel/mail-quick-reply/generate-sentiment-replies/",
         "application/json"},
        {"the record's own content type wins", "a", HTTPMethod::patch, json::Json::object(),
         HeaderFields{{"Content-Type", "text/plain"}}, base + "a", "text/plain"},
        {"GET with a body", "a", HTTPMethod::get, json::Json::object(), std::nullopt, base + "a", std::nullopt},
        {"DELETE with a body", "a", HTTPMethod::delete_, json::Json::object(), std::nullopt, base + "a", std::nullopt},
        {"POST without a body", "a", HTTPMethod::post, std::nullopt, std::nullopt, base + "a", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto request = client.makeURLRequest(c.path, c.method, c.headers, c.body);
        EXPECT_EQ(request.url().absoluteString(), c.expectedURL) << c.name;
        EXPECT_EQ(request.httpMethod(), rawValue(c.method)) << c.name;
        // GET and DELETE get no JSON content type even with a body, while the next check shows
        // that the body itself is kept.
        EXPECT_EQ(request.value("Content-Type"), c.expectedContentType) << c.name;
        EXPECT_EQ(request.httpBody(), c.body ? std::optional(c.body->dump()) : std::nullopt) << c.name;
        EXPECT_EQ(request.timeoutInterval(), 60s) << c.name;
    }
}

TEST_F(HTTPNetworkingTest, ABodyThatCannotBeEncodedFailsBeforeSending) {
    // NaN has no JSON form and a lone 0xFF byte is not valid UTF-8, so neither value can be
    // encoded.
    for (const json::Json& body : {json::Json{{"t", std::nan("")}}, json::Json{{"t", "\xFF"}}}) {
        try {
            (void)client.makeURLRequest("a", HTTPMethod::post, std::nullopt, body);
            ADD_FAILURE() << "no error";
        } catch (const NetworkingError& error) {
            EXPECT_EQ(error.category(), Category::encodingFailed);
            EXPECT_EQ(error.message(), "Encoding request parameters failed");
            EXPECT_TRUE(error.underlyingError());
        }
    }
    // The same failure through send() arrives as the task's error, and the request count of 0
    // proves that it came before any exchange.
    TestEndpoint<> unencodable;
    unencodable.body = json::Json{{"t", std::nan("")}};
    EXPECT_EQ(failure(client, unencodable).category(), Category::encodingFailed);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HTTPNetworkingTest, TwoIdenticalCacheableCallsMakeOneExchangeAndOneFile) {
    server.respond("POST", "/api/test",
                   ScriptedResponse{200, {{"X-Answer", "1"}, {"Set-Cookie", "s=1"}}, R"({"value":"first"})"});
    const auto first = call(client, CachedTestEndpoint<>{});
    const auto second = call(client, CachedTestEndpoint<>{});

    // One request for two calls means the second answer came from the file.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(first.first.value, "first");
    EXPECT_EQ(second.first.value, "first");
    // These headers were read back from the cache: the ordinary one survives, the cookie does not.
    EXPECT_EQ(second.second.value("x-answer"), "1");
    EXPECT_FALSE(second.second.contains("Set-Cookie"));
    ASSERT_EQ(cacheFiles().size(), 1u);
    // The file is named after the request's key, 64 hex digits.
    EXPECT_TRUE(std::regex_match(cacheFiles()[0].filename().string(), std::regex("[0-9a-f]{64}\\.json")));
}

TEST_F(HTTPNetworkingTest, ACachedAnswerAtItsLifetimeIsUsedAndOnePastItIsNot) {
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"value":"v"})"));
    call(client, CachedTestEndpoint<>{});
    // The endpoint's lifetime is 60 s. At an age of exactly 60 s the answer is still used; the
    // further second below makes it 61 s, and the server is asked again.
    loop.advance(60s);
    call(client, CachedTestEndpoint<>{});
    EXPECT_EQ(server.requestCount(), 1u);
    loop.advance(1s);
    call(client, CachedTestEndpoint<>{});
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(HTTPNetworkingTest, OnlyAPositiveLifetimeCaches) {
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"value":"v"})"));
    // Returns how many of two equal calls reached the server: 2 when nothing was cached, 1 when
    // the second was answered from the cache. It takes a difference because the server's count
    // runs on through the whole test.
    const auto exchangesOfTwoCalls = [&](auto endpoint) {
        const auto before = server.requestCount();
        call(client, endpoint);
        call(client, endpoint);
        return server.requestCount() - before;
    };
    EXPECT_EQ(exchangesOfTwoCalls(TestEndpoint<>{}), 2u) << "not cacheable";
    EXPECT_EQ(exchangesOfTwoCalls(CachedTestEndpoint<>{{}, CacheTimeToLive::none}), 2u) << "zero lifetime";
    // An endpoint that names no lifetime takes the client's default, which the fixture sets to
    // none.
    EXPECT_EQ(exchangesOfTwoCalls(CachedTestEndpoint<>{{}, std::nullopt}), 2u) << "client default of 0";
    // This has to be checked before the default is raised, because the next pair of calls does
    // store a file. The result of 1 there also relies on a cache that is still empty.
    EXPECT_TRUE(cacheFiles().empty());

    client.setDefaultTTL(CacheTimeToLive{30});
    EXPECT_EQ(exchangesOfTwoCalls(CachedTestEndpoint<>{{}, std::nullopt}), 1u) << "client default of 30 s";
    EXPECT_EQ(exchangesOfTwoCalls(TestEndpoint<>{}), 2u) << "not cacheable, whatever the default";
}

TEST_F(HTTPNetworkingTest, AnswersThatDoNotDecodeFailAndAreNotCached) {
    struct Case {
        const char* body;
        bool decodes;
    };
    // Any JSON value makes an EmptyResponse; an empty body is no JSON.
    for (const auto& c : {Case{"", false}, Case{"{}", true}, Case{"[1]", true}, Case{"<html>", false}}) {
        server.respond("POST", "/api/test", ScriptedResponse::json(c.body));
        auto task = client.send(CachedTestEndpoint<EmptyResponse>{});
        finish(task);
        const auto error = failureOf<NetworkingError>(task);
        // A failure is expected exactly when the body does not decode, so one line covers both
        // kinds of case.
        EXPECT_EQ(error.has_value(), !c.decodes) << c.body;
        if (error) {
            EXPECT_EQ(error->category(), Category::decodingFailed) << c.body;
        }
        (void)client.clearCache();
        // Lets the clearing finish before the next case. All cases send the same request, so the
        // stored answer to "{}" or "[1]" would otherwise be served in place of the next body.
        loop.runUntilIdle();
    }

    // Valid JSON this time, but without the field the response type needs.
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"other":1})"));
    const auto before = server.requestCount();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto error = failure(client, CachedTestEndpoint<>{});
        EXPECT_EQ(error.category(), Category::decodingFailed);
        EXPECT_TRUE(error.underlyingError());
    }
    EXPECT_EQ(server.requestCount() - before, 2u);
    // The empty folder is what shows that nothing was stored. The count of 2 would not tell, since
    // a stored answer that fails to decode is fetched again as well.
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(HTTPNetworkingTest, AStoredAnswerThatNoLongerDecodesIsDroppedForTheNetworksAnswer) {
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"value":"old"})"));
    call(client, CachedTestEndpoint<>{});
    ASSERT_EQ(cacheFiles().size(), 1u);
    std::ifstream file(cacheFiles()[0]);
    // The stored entry is changed in its payload alone. Its date stays, so it is still fresh and
    // fails at decoding, not at its age.
    auto stored = json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    stored["payload"] = "e30=";  // "{}": no "value"
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // client reads it.
    std::ofstream(cacheFiles()[0]) << stored.dump();

    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"value":"new"})"));
    EXPECT_EQ(call(client, CachedTestEndpoint<>{}).first.value, "new");
    EXPECT_EQ(call(client, CachedTestEndpoint<>{}).first.value, "new");
    // The first request stored the old answer and the second replaced the undecodable one. The
    // last call was served from the cache, so there is no third.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(HTTPNetworkingTest, TransportFailuresAreRequestFailedWithTheURLError) {
    // The answer is held back for 3 s, far beyond the 200 ms the endpoint allows.
    server.respond("POST", "/api/slow", ScriptedResponse{200, {}, R"({"value":"late"})", 3s});
    TestEndpoint<> slow;
    slow.path = "api/slow";
    slow.timeout = 200ms;
    const auto timedOut = failure(client, slow);
    EXPECT_EQ(timedOut.category(), Category::requestFailed);
    ASSERT_TRUE(timedOut.underlyingURLError());
    EXPECT_EQ(timedOut.underlyingURLError()->code(), foundation::URLError::Code::timedOut);
    // No answer arrived, so there is no status code to report.
    EXPECT_FALSE(timedOut.code());

    // Without its short timeout the call stays open long enough for the cancellation to be what
    // ends it.
    slow.timeout.reset();
    auto cancelled = client.send(slow);
    // The timed-out call was the first request on this path, so a count of 2 means the new one has
    // reached the server and is cancelled in flight.
    ASSERT_TRUE(loop.runUntil([&] { return server.requests("POST", "/api/slow").size() == 2; }));
    cancelled.cancel();
    finish(cancelled);
    const auto cancelError = failureOf<NetworkingError>(cancelled);
    ASSERT_TRUE(cancelError);
    EXPECT_EQ(cancelError->category(), Category::requestFailed);
    EXPECT_EQ(cancelError->underlyingURLError()->code(), foundation::URLError::Code::cancelled);

    // Nothing is expected to listen on port 1, so the connection itself fails.
    HTTPNetworking nowhere(*foundation::URL::parse("http://127.0.0.1:1/"));
    EXPECT_EQ(failure(nowhere, TestEndpoint<>{}).category(), Category::requestFailed);
}

TEST_F(HTTPNetworkingTest, TheCallerResumesOnItsOwnExecutor) {
    server.respond("POST", "/api/test", ScriptedResponse::json(R"({"value":"v"})"));
    // A second executor, apart from the test's own, makes it visible where the coroutine
    // continues.
    platform::runtime::Executor caller("caller");
    platform::runtime::Executor* resumedOn = nullptr;
    const TestEndpoint<> endpoint;
    auto task = platform::runtime::spawn(caller, [&]() -> Task<void> {
        co_await client.send(endpoint);
        // Read after the co_await, this is the executor the caller was resumed on, not the one it
        // started on.
        resumedOn = platform::runtime::Executor::current();
    });
    finish(task);
    EXPECT_EQ(resumedOn, &caller);
}

TEST(NetworkingErrorTest, DescribesStatusAndAddressButNeverBodyOrHeaders) {
    EXPECT_EQ(NetworkingError(Category::emptyResponse, nullptr, std::nullopt, "Nothing").description(),
              "🍎🌋 Core Service returned empty\n\tMessage: Nothing");
    // Without a message, code or cause the text ends after the heading, trailing space included.
    EXPECT_EQ(NetworkingError(Category::requestFailed).description(), "🍎🌋 Core Service request failed ");

    // The cookie here and the body below both contain the word "secret", so a single search of the
    // description covers both.
    const foundation::HTTPURLResponse response(*foundation::URL::parse("https://api.example.test/api/x"), 404,
                                               {{"Set-Cookie", "session=secret-cookie"}});
    const NetworkingError error(Category::invalidStatusCode, nullptr, 404, "Resource not found", response,
                                R"({"user":"secret-body"})");
    EXPECT_EQ(error.description(),
              "🍎🌋 Core Service invalid status code received\n\tCode: 404\n\tMessage: Resource not found\n\tResponse: " +
                  response.description());
    EXPECT_EQ(error.description().find("secret"), std::string::npos);
    // The body is kept out of the description but stays available to code that asks for it.
    EXPECT_EQ(error.receivedData(), R"({"user":"secret-body"})");

    // A wrapped error adds its own what() text on an indented line.
    const NetworkingError wrapped(Category::requestFailed,
                                  std::make_exception_ptr(foundation::URLError(foundation::URLError::Code::timedOut)));
    EXPECT_EQ(wrapped.description(), std::string("🍎🌋 Core Service request failed \n\t") +
                                         foundation::URLError(foundation::URLError::Code::timedOut).what());
}

TEST(HTTPMethodTest, RawValuesMatchExactly) {
    std::vector<std::string> raw;
    for (auto method : allHTTPMethods()) raw.emplace_back(rawValue(method));
    // The list fixes the order of the methods as well as their spelling.
    EXPECT_EQ(raw, (std::vector<std::string>{"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"}));
    EXPECT_EQ(httpMethodFromRawValue("DELETE"), HTTPMethod::delete_);
    // Matching is case-sensitive: "get" names no method.
    EXPECT_EQ(httpMethodFromRawValue("get"), std::nullopt);
}

}  // namespace
}  // namespace SRNetworking

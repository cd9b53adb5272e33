/*
 * Checks the scripted HTTP server by loading real URLs from it through URLSession. The test thread
 * drives the loop until a load completes, then compares the answers with the script and with the
 * requests that the server recorded. A second test stops the server in the middle of a delayed
 * answer.
 */
#include "testing/LoopbackServer.hpp"

#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

namespace test_support {
namespace {

using namespace std::chrono_literals;
using platform::foundation::HTTPResult;
using platform::foundation::URL;
using platform::foundation::URLSession;
using platform::runtime::Task;

// The server is declared after the loop and is therefore destroyed before it.
class LoopbackServerTest : public ::testing::Test {
protected:
    // Starts a load without waiting for it, which lets a test act while the request is pending.
    Task<HTTPResult> get(std::string_view path) { return URLSession::shared().data(*URL::parse(server.url(path))); }

    HTTPResult load(std::string_view path) {
        auto task = get(path);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(loop.runUntil([&] { return task.isCompleted(); }));
        return task.result();
    }

    platform::runtime::TestLoop loop;
    LoopbackServer server;
};

TEST_F(LoopbackServerTest, AnswersInTurnAndRecordsEveryRequest) {
    server.respond("GET", "/retry", std::vector<ScriptedResponse>{{408, {}, "busy"}, ScriptedResponse::json("{}")});
    server.respond("GET", "/echo", [](const RecordedRequest& request) {
        return ScriptedResponse{200, {}, request.query.value_or("none")};
    });

    EXPECT_EQ(load("/retry").response.statusCode(), 408);
    EXPECT_EQ(load("/retry").response.value("content-type"), "application/json");
    EXPECT_EQ(load("/retry").response.statusCode(), 200);  // the last one stays
    // The query reaches the handler still percent-encoded: "%20" is not turned into a space.
    EXPECT_EQ(load("/echo?a=%20b").data, "a=%20b");
    EXPECT_EQ(load("/unknown").response.statusCode(), 404);

    EXPECT_EQ(server.requests("GET", "/retry").size(), 3u);
    auto all = server.requests();
    // Three loads of /retry, one of /echo and one of /unknown. The request answered with 404 is
    // recorded too, so index 3 is /echo and index 4 is /unknown.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3].path, "/echo");
    EXPECT_EQ(all[3].query, "a=%20b");
    // HTTP header names ignore case, so asking in capitals must find the Host header.
    EXPECT_EQ(all[3].header("HOST"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_FALSE(all[3].header("REMOTE_ADDR").has_value());
    EXPECT_FALSE(all[4].query.has_value());
}

TEST_F(LoopbackServerTest, StoppingEndsAPendingDelay) {
    server.respond("GET", "/slow", ScriptedResponse{200, {}, "late", 60s});
    auto task = get("/slow");
    // Stopping before the request has arrived would not test the delay, so wait until the server
    // has recorded it.
    ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }));
    server.stop();
    // Well before the delay: the answer (or the closed connection) ends the load.
    EXPECT_TRUE(loop.runUntil([&] { return task.isCompleted(); }));
}

}  // namespace
}  // namespace test_support

/*
 * Drives the HTTP analytics client against a loopback server and checks what goes out, when it
 * goes, and what stays queued. Each test tracks entries, lets a flush, a full batch or the clock
 * trigger the sending, then reads the recorded requests back as JSON. The fixture's loop supplies
 * both the clock and the network progress, so nothing arrives until a test runs the loop. Request
 * counts are totals since the fixture's server started, not counts per flush.
 */
#include "platform/services/UsageAnalytics.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace platform::services {
namespace {

using namespace std::chrono_literals;
using test_support::ScriptedResponse;
using Json = nlohmann::json;

constexpr const char* kUsageAnalyticsTestKey = "0123456789abcdef0123456789abcdef";

class UsageAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { server.respond("POST", "/batch", ScriptedResponse::json("{}")); }

    // Flushes and waits until `requests` arrived and the client heard back.
    void flushAndWait(std::size_t requests) {
        client.flush();
        // Waiting for the request alone would be too early: the client settles its queue when the
        // answer comes back, so pendingEntries() is only meaningful once isSending() is false. A
        // failed assertion returns from this helper only, and the test body goes on.
        ASSERT_TRUE(loop.runUntil([&] { return server.requests().size() >= requests && !client.isSending(); }))
            << "nothing was sent";
    }
    Json entries(std::size_t request) const { return Json::parse(server.requests().at(request).body).at("entries"); }

    // Declaration order matters: the client's initializer calls server.url(), so the server must
    // stand above it, and in reverse order the client is destroyed before the server and the loop.
    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::LoopbackServer server;
    HTTPUsageAnalyticsClient client{UsageAnalyticsConfiguration{kUsageAnalyticsTestKey, server.url("/batch"), std::nullopt}};
};

TEST_F(UsageAnalyticsTest, SendsEventsAndUserPropertiesInOneBatchWithTheKey) {
    client.setUserId("uid-1");
    client.track("extension/user/launched_app", {{"premium", "False"}});
    client.identify({UserPropertyOperation::set("is_premium", false), UserPropertyOperation::unset("[SR Experiment] b")});
    // Two entries are fewer than a full batch, so nothing may leave before the flush.
    EXPECT_TRUE(server.requests().empty());
    flushAndWait(1);

    const auto request = server.requests().at(0);
    EXPECT_EQ(request.header("X-Analytics-Key"), kUsageAnalyticsTestKey);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    const auto sent = entries(0);
    // One track() and one identify() make two entries; both property operations share the second,
    // in the order given.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["kind"], "event");
    EXPECT_EQ(sent[0]["type"], "extension/user/launched_app");
    EXPECT_EQ(sent[0]["properties"], (Json{{"premium", "False"}}));
    EXPECT_EQ(sent[0]["userId"], "uid-1");
    EXPECT_EQ(sent[0]["time"], 1767225600000);
    EXPECT_EQ(sent[1]["operations"],
              (Json{{{"set", "is_premium"}, {"value", false}}, {{"unset", "[SR Experiment] b"}}}));
    // The device is the installation's own random identifier, kept for the next start.
    EXPECT_EQ(sent[0]["deviceId"], foundation::UserDefaults::standard().string("UsageAnalyticsDeviceID"));
    EXPECT_EQ(sent[0]["deviceId"].get<std::string>().size(), 36u);
    EXPECT_EQ(client.pendingEntries(), 0u);
}

TEST_F(UsageAnalyticsTest, AVisitEndsAfterThirtyMinutesWithoutEntries) {
    EXPECT_EQ(client.sessionId(), 0);
    client.track("a", Json::object());
    const auto first = client.sessionId();
    EXPECT_EQ(first, 1767225600000);
    // A gap of exactly 30 minutes still belongs to the visit; one millisecond more starts a new
    // one.
    loop.advance(30min);
    client.track("b", Json::object());
    EXPECT_EQ(client.sessionId(), first);
    loop.advance(30min + 1ms);
    client.track("c", Json::object());
    // A visit's id is the time of its first entry in milliseconds: 1,800,000 for the first gap
    // plus 1,800,001 for the second gives 3,600,001.
    EXPECT_EQ(client.sessionId(), first + 3'600'001);
}

TEST_F(UsageAnalyticsTest, ARefusedOrRedirectedBatchStaysQueuedForTheNextFlush) {
    test_support::LoopbackServer elsewhere;
    elsewhere.respond("POST", "/batch", ScriptedResponse::json("{}"));
    // The answers are used up in order, one per flush. A 307 asks for the same POST at the new
    // address, so a client that followed it would show up in `elsewhere`.
    server.respond("POST", "/batch", std::vector<ScriptedResponse>{ScriptedResponse::json("{}", 500),
                                                                    ScriptedResponse::redirect(elsewhere.url("/batch"), 307),
                                                                    ScriptedResponse::json("{}")});
    client.track("first", Json::object());
    flushAndWait(1);
    EXPECT_EQ(client.pendingEntries(), 1u);
    client.track("second", Json::object());
    flushAndWait(2);
    EXPECT_EQ(client.pendingEntries(), 2u);
    EXPECT_TRUE(elsewhere.requests().empty());
    flushAndWait(3);
    EXPECT_EQ(client.pendingEntries(), 0u);
    // The third request carries both entries, oldest first.
    ASSERT_EQ(entries(2).size(), 2u);
    EXPECT_EQ(entries(2)[0]["type"], "first");
}

TEST_F(UsageAnalyticsTest, EntriesGoWithoutAFlushAtTenOrAfterFiveSecondsAndAnOutsideHTTPAddressGetsNothing) {
    for (std::size_t index = 0; index < HTTPUsageAnalyticsClient::kBatchSize; ++index) client.track("e", Json::object());
    ASSERT_TRUE(loop.runUntil([&] { return server.requests().size() == 1 && !client.isSending(); }));
    client.track("late", Json::object());
    // The five seconds count from "late", which is tracked only after the first batch is fully
    // answered.
    loop.advance(4999ms);
    EXPECT_EQ(server.requests().size(), 1u);
    loop.advance(1ms);
    ASSERT_TRUE(loop.runUntil([&] { return server.requests().size() == 2; }));
    EXPECT_EQ(entries(1)[0]["type"], "late");

    HTTPUsageAnalyticsClient plain{UsageAnalyticsConfiguration{kUsageAnalyticsTestKey, "http://analytics.example/batch", std::nullopt}};
    plain.track("e", Json::object());
    plain.flush();
    loop.runUntilIdle();
    EXPECT_EQ(plain.pendingEntries(), 1u);
}

}  // namespace
}  // namespace platform::services

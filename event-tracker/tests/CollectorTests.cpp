/*
 * Sends events through the tracker to loopback servers and checks what arrives on the wire:
 * batching, encoding, size limits, retries, redirects and repeated starts. Most tests script the
 * server's answer first, track events, then run the loop until a condition holds, because nothing
 * is delivered until the loop runs. The fixture's server keeps its requests for the whole test, so
 * counts add up across the steps of one test. Some tests take a controller straight from the
 * factory, others go through the actor and its tasks.
 */
#include "event-tracker/ZizOrevevu.hpp"
#include "event-tracker/ZizOrevevuFactory.hpp"

#include "event-tracker/BehaviouralEvents.hpp"

#include "event-tracker/TrackerError.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/EventCollector.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestCertificateAuthority.hpp"

#include <gtest/gtest.h>

namespace ZizOrevevu {
namespace {

namespace services = platform::services;
using namespace std::chrono_literals;
using test_support::LoopbackServer;
using test_support::ScriptedResponse;

constexpr const char* kCollectorPath = "/collector";

// As the application's tracker configures it.
ZizOrevevuConfig applicationCollectorConfig(std::string endpoint) {
    ZizOrevevuConfig config;
    config.endpoint = std::move(endpoint);
    config.trackerNamespace = "com.scribora.macos";
    config.appId = "macos-app";
    return config;
}

services::SelfDescribingEvent genericCollectorEvent(int index, std::string padding = {}) {
    return {{"iglu:com.scribora.global/GenericEvent/jsonschema/1-1-0",
             {{"name", "event-" + std::to_string(index)}, {"padding", padding}}},
            {{"iglu:com.scribora.global/Grammar/jsonschema/1-0-0", {{"language", "en"}}}}};
}

// The events of one request, decoded.
std::vector<nlohmann::json> collectorEvents(const test_support::RecordedRequest& request) {
    // Both wire forms end up under the same "event" and "entities" keys, so callers need not know
    // how a request was encoded. An encoded event keeps its "eventBase64" key, which lets a test
    // still tell the two forms apart.
    std::vector<nlohmann::json> events;
    const auto body = nlohmann::json::parse(request.body);
    // Taken by value because `body` is const and the decoded keys are added to the copy.
    for (auto event : body.at("events")) {
        if (event.contains("eventBase64")) {
            event["event"] = nlohmann::json::parse(*services::base64URLDecode(event["eventBase64"].get<std::string>()));
            event["entities"] =
                nlohmann::json::parse(*services::base64URLDecode(event["entitiesBase64"].get<std::string>()));
        }
        events.push_back(event);
    }
    return events;
}

class CollectorTest : public ::testing::Test {
protected:
    // Counts events, not requests, over everything the server has received on the collector path
    // since it was built. Bodies that do not start with a brace are left out before any parsing.
    std::size_t eventsReceived(const LoopbackServer& at) const {
        std::size_t count = 0;
        for (const auto& request : at.requests("POST", kCollectorPath)) {
            if (request.body.starts_with("{")) count += collectorEvents(request).size();
        }
        return count;
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    LoopbackServer server;
};

TEST_F(CollectorTest, EventsGoByPostInBatchesOfTenWithTheirNamespaceAndApplication) {
    server.respond("POST", kCollectorPath, ScriptedResponse::json("{}"));
    for (const bool encoded : {true, false}) {
        SCOPED_TRACE(encoded ? "base64url" : "plain");
        auto config = applicationCollectorConfig(server.url(kCollectorPath));
        config.base64encoding = encoded;
        const auto controller = ZizOrevevuFactory::makeTracker(config);
        ASSERT_TRUE(controller);
        // Marks where this round's requests begin, since the server still holds those of the round
        // before.
        const auto before = server.requests().size();
        for (int i = 0; i < 25; ++i) controller->track(genericCollectorEvent(i));
        // The count runs over both rounds: 25 events after the encoded round, 50 after the plain
        // one. Waiting for 25 again in the second round would end at once, before its events had
        // arrived.
        ASSERT_TRUE(loop.runUntil([&] { return eventsReceived(server) >= (encoded ? 25u : 50u); }));

        const auto requests = server.requests();
        std::vector<std::string> names;
        for (std::size_t r = before; r < requests.size(); ++r) {
            EXPECT_EQ(requests[r].method, "POST");
            const auto events = collectorEvents(requests[r]);
            // With at most ten events to a request, 25 events take three requests or more.
            EXPECT_LE(events.size(), 10u);
            for (const auto& event : events) {
                EXPECT_EQ(event["namespace"], "com.scribora.macos");
                EXPECT_EQ(event["appId"], "macos-app");
                EXPECT_EQ(event.contains("eventBase64"), encoded);
                EXPECT_EQ(event["event"]["schema"], "iglu:com.scribora.global/GenericEvent/jsonschema/1-1-0");
                names.push_back(event["event"]["data"]["name"]);
                // The event's own entity, then the session and the platform.
                ASSERT_EQ(event["entities"].size(), 3u);
                EXPECT_EQ(event["entities"][0]["data"]["language"], "en");
                // Index 2 is the platform entity, whose data holds three keys.
                EXPECT_EQ(event["entities"][2]["data"].size(), 3u);
            }
        }
        // Must stop the test on a mismatch, because the loop after it indexes `names` up to 24.
        // The names were gathered request by request, so that loop also proves that batching keeps
        // the order of tracking.
        ASSERT_EQ(names.size(), 25u);
        for (int i = 0; i < 25; ++i) EXPECT_EQ(names[i], "event-" + std::to_string(i));
    }
}

TEST_F(CollectorTest, AGenericEventArrivesUnderItsSchemaWithEveryKey) {
    server.respond("POST", kCollectorPath, ScriptedResponse::json("{}"));
    ZizOrevevu actor;
    auto started = actor.initTracker(applicationCollectorConfig(server.url(kCollectorPath)));
    ASSERT_TRUE(test_support::runUntilCompleted(loop, started));
    GenericEventData data;
    data.eventName = "launched_app";
    data.eventTimestamp = 1767225600;
    const EventMetadata metadata{GenericEvent::schemaName, GenericEvent::schemaVendor, GenericEvent::schemaVersion,
                                 GenericEvent::schemaContexts()};
    auto sent = actor.track(makeSelfDescribingEvent(data.toDictionary(), metadata, true));
    // The finished task and the arrived request are waited for separately; the request is only
    // looked at once the server has counted the event.
    ASSERT_TRUE(test_support::runUntilCompleted(loop, sent));
    ASSERT_TRUE(loop.runUntil([&] { return eventsReceived(server) == 1u; }));

    const auto event = collectorEvents(server.requests()[0])[0];
    EXPECT_EQ(event["event"]["schema"], "iglu:com.scribora.global/GenericEvent/jsonschema/1-1-0");
    const auto& payload = event["event"]["data"];
    // Unset fields travel as nulls instead of being dropped: of 18 keys, only the name and the
    // timestamp were set, which leaves 16 nulls.
    EXPECT_EQ(payload.size(), 18u);
    EXPECT_EQ(std::count_if(payload.begin(), payload.end(), [](const auto& value) { return value.is_null(); }), 16);
    // Only the collector's own session and platform entities.
    ASSERT_EQ(event["entities"].size(), 2u);
    EXPECT_EQ(event["entities"][0]["schema"], "iglu:com.scribora.collector/session/jsonschema/1-0-0");
    EXPECT_EQ(event["entities"][1]["schema"], "iglu:com.scribora.collector/platform/jsonschema/1-0-0");
}

TEST_F(CollectorTest, ARequestAboveThePostLimitIsSplit) {
    server.respond("POST", kCollectorPath, ScriptedResponse::json("{}"));
    const auto controller = ZizOrevevuFactory::makeTracker(applicationCollectorConfig(server.url(kCollectorPath)));
    // The padding alone comes to 4 x 20000 = 80000 bytes, above the 52000 checked below, so a
    // single request cannot hold it. Four events are well under the batch limit of ten, so it is
    // size and not count that forces the split.
    for (int i = 0; i < 4; ++i) controller->track(genericCollectorEvent(i, std::string(20000, 'x')));
    ASSERT_TRUE(loop.runUntil([&] { return eventsReceived(server) >= 4u; }));
    EXPECT_GE(server.requestCount(), 2u);
    for (const auto& request : server.requests()) EXPECT_LE(request.body.size(), 52000u);
}

TEST_F(CollectorTest, ARefusedRequestIsRetriedUntilAccepted) {
    // The answers are used in order: two refusals with status 500, then an acceptance.
    server.respond("POST", kCollectorPath,
                   std::vector{ScriptedResponse::json("{}", 500), ScriptedResponse::json("{}", 500),
                               ScriptedResponse::json("{}")});
    // The cast gives access to `pendingEvents()`, which shows when the event has left the queue.
    const auto controller = std::dynamic_pointer_cast<services::HTTPEventCollectorController>(
        ZizOrevevuFactory::makeTracker(applicationCollectorConfig(server.url(kCollectorPath))));
    controller->track(genericCollectorEvent(1));
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        // Each refusal waits on the clock before the next attempt.
        ASSERT_TRUE(loop.runUntil([&] { return loop.pendingTimers() > 0; }));
        // On the first pass one request has been made, on the second two; nothing is sent again
        // while the timer is pending. Advancing by 30 seconds has to cover the retry delay, or the
        // next wait would find the request count unchanged.
        EXPECT_EQ(server.requestCount(), attempt);
        loop.advance(30s);
    }
    ASSERT_TRUE(loop.runUntil([&] { return controller->pendingEvents() == 0; }));
    EXPECT_EQ(server.requestCount(), 3u);
    // The third attempt carries exactly the events of the first, so a retry resends them
    // unaltered.
    EXPECT_EQ(collectorEvents(server.requests()[0]), collectorEvents(server.requests()[2]));
}

TEST_F(CollectorTest, SendsToItsOwnAddressOnly) {
    // https to a collector the test authority vouches for.
    test_support::TestCertificateAuthority authority;
    LoopbackServer secure(authority);
    secure.respond("POST", kCollectorPath, ScriptedResponse::json("{}"));
    // Goes to the collector directly because `makeTracker` takes only a config, and this case has
    // to pass in the test authority's certificate.
    const auto overTLS = services::EventCollector::create(
        "com.scribora.macos", secure.url(kCollectorPath), services::CollectorMethod::post,
        {services::CollectorTrackerOptions{.appId = "macos-app"}}, authority.certificatePEM());
    ASSERT_TRUE(overTLS);
    overTLS->track(genericCollectorEvent(1));
    ASSERT_TRUE(loop.runUntil([&] { return eventsReceived(secure) == 1u; }));

    // A plain http address on an outside host yields a null tracker, although the loopback
    // addresses used elsewhere are accepted.
    EXPECT_FALSE(ZizOrevevuFactory::makeTracker(applicationCollectorConfig("http://collector.example.org/")));

    LoopbackServer elsewhere;
    elsewhere.respond("POST", kCollectorPath, ScriptedResponse::json("{}"));
    // Status 307 asks the client to repeat the same method and body at the new address, so
    // following it would hand the events to the other server.
    server.respond("POST", kCollectorPath, ScriptedResponse::redirect(elsewhere.url(kCollectorPath), 307));
    const auto redirected = std::dynamic_pointer_cast<services::HTTPEventCollectorController>(
        ZizOrevevuFactory::makeTracker(applicationCollectorConfig(server.url(kCollectorPath))));
    redirected->track(genericCollectorEvent(2));
    ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1u; }));
    // Gives a followed redirect the chance to arrive; checking for zero requests right away would
    // prove nothing.
    loop.runUntilIdle();
    EXPECT_EQ(elsewhere.requestCount(), 0u);
    // A redirect does not count as delivery, so the event stays queued.
    EXPECT_EQ(redirected->pendingEvents(), 1u);
}

TEST_F(CollectorTest, TheFirstControllerStaysAndAFailedStartIsTriedAgain) {
    ZizOrevevu actor;
    ::testing::internal::CaptureStdout();
    auto refused = actor.initTracker(applicationCollectorConfig("http://collector.example.org/"));
    ASSERT_TRUE(test_support::runUntilCompleted(loop, refused));
    EXPECT_THROW(refused.result(), TrackerError);
    // `EXPECT_THROW` checks only the type, so the result is asked for a second time to read the
    // kind. This relies on the task throwing the same failure on each call.
    try {
        refused.result();
    } catch (const TrackerError& error) {
        EXPECT_EQ(error.kind(), TrackerError::Kind::initializationFailed);
    }

    auto first = actor.initTracker(applicationCollectorConfig(server.url(kCollectorPath)));
    ASSERT_TRUE(test_support::runUntilCompleted(loop, first));
    auto otherConfig = applicationCollectorConfig(server.url("/other"));
    otherConfig.trackerNamespace = "com.scribora.other";
    auto second = actor.initTracker(otherConfig);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, second));
    const auto output = ::testing::internal::GetCapturedStdout();
    // Checked before the comparison, since two null controllers would also be equal.
    ASSERT_TRUE(first.result());
    EXPECT_EQ(first.result(), second.result());
    // The second configuration is not even printed: with a controller in place, the actor returns
    // it without logging a new start.
    EXPECT_EQ(output.find("com.scribora.other"), std::string::npos);
    EXPECT_NE(output.find("ZizOrevevuFactory: Initializing tracker with the following configs: ZizOrevevuConfig("),
              std::string::npos);
    const auto couldNot = output.find("ZizOrevevuFactory: ZizOrevevu could not be initialized\n");
    const auto initialized = output.find("ZizOrevevuFactory: ZizOrevevu has been initialized successfully\n");
    ASSERT_NE(couldNot, std::string::npos);
    ASSERT_NE(initialized, std::string::npos);
    // The failure line comes before the success line, so the failed start did not block the next
    // one. The search after it begins one character past the success line and shows that it was
    // printed once.
    EXPECT_LT(couldNot, initialized);
    EXPECT_EQ(output.find("ZizOrevevuFactory: ZizOrevevu has been initialized", initialized + 1), std::string::npos);
}

}  // namespace
}  // namespace ZizOrevevu

/*
 * Sends the quota request through a real HTTPNetworking client to a loopback server and looks at
 * both ends: the count decoded from the answer and the headers the server recorded. A second test
 * leaves the network out and feeds JSON text straight to ResponseData::fromJson, to settle which
 * answers decode. The client takes its address from the loopback server, so the server has to
 * exist first.
 */
#include "backend/networking/GenAIQuotaCheckEndpoint.hpp"
#include "backend/networking/HTTPNetworking.hpp"

#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"

#include <gtest/gtest.h>

namespace SRNetworking {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;
using test_support::ScriptedResponse;

TEST(GenAIQuotaCheckEndpointTest, AsksWithTheTokenEveryTimeAndReadsTheDailyCount) {
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    HTTPNetworking client(*foundation::URL::parse(server.url("/")));
    // A daily count of 0 is a real value and must arrive as 0, not be taken for a missing one. The
    // answer also holds a message and a monthly count, which must not disturb the decoding.
    server.respond("GET", "/api/quota/ai-command",
                   ScriptedResponse::json(R"({"status":200,"message":"ok","data":{"remaining":{"daily":0,"monthly":9}}})"));

    // Both rounds must reach the server. If the second were answered from a cache, the request
    // count below would be 1 and not 2.
    for (int call = 0; call < 2; ++call) {
        auto task = client.send(GenAIQuotaCheckEndpoint("id-token", SRBase::PlatformType::desktop));
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task));
        EXPECT_EQ(task.result().first.data.remaining.daily, 0);
        EXPECT_EQ(task.result().first.status, 200);
    }

    const auto requests = server.requests("GET", "/api/quota/ai-command");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].header("useridtoken"), "id-token");
    EXPECT_EQ(requests[0].header("platform-type"), "desktop-active");
    EXPECT_EQ(requests[0].header("sr-product"), "ZUREZARUVAV");
    EXPECT_EQ(requests[0].body, "");

    // Any token is sent as it is, the empty one included.
    const auto empty = GenAIQuotaCheckEndpoint("", SRBase::PlatformType::desktop).urlRequest(client);
    EXPECT_EQ(empty.value("useridtoken"), "");
    EXPECT_EQ(empty.httpMethod(), "GET");
    EXPECT_FALSE(empty.httpBody());
}

TEST(GenAIQuotaCheckEndpointTest, DecodesOnlyCompleteAnswers) {
    struct Case {
        const char* body;
        bool decodes;
    };
    const Case cases[] = {
        {R"({"status":200,"data":{"remaining":{"daily":3}}})", true},
        {R"({"data":{"remaining":{"daily":3}}})", false},
        {R"({"status":200,"data":{"remaining":{"daily":null}}})", false},
        {R"({"status":200,"data":{"remaining":{"daily":"3"}}})", false},
        {R"({"status":200,"data":{}})", false},
    };
    // Only a DecodingError counts as a refusal; an exception of another type leaves the loop and
    // fails the test.
    for (const auto& c : cases) {
        bool decoded = true;
        try {
            (void)GenAIQuotaCheckEndpoint::ResponseData::fromJson(json::parse(c.body));
        } catch (const json::DecodingError&) {
            decoded = false;
        }
        EXPECT_EQ(decoded, c.decodes) << c.body;
    }
}

}  // namespace
}  // namespace SRNetworking

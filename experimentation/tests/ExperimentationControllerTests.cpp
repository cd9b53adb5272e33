/*
 * Drives the controller through the real HTTP client against a loopback server, on a virtual clock
 * and with user defaults the tests share with it. Tests seed or inspect those defaults directly,
 * run a fetch to its end on the test loop, then look at the requests received, the payloads
 * published and what was stored. The server assigns "alpha" the variant "b" unless told otherwise,
 * while seeded caches say "a", so the variant seen tells where the assignments came from.
 */
#include "experimentation/ExperimentationController.hpp"

#include "backend/networking/HTTPNetworking.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SRExperimentation {
namespace {

using namespace std::chrono_literals;
namespace foundation = platform::foundation;
using test_support::ScriptedResponse;
using Authorization = ExperimentsEndpoint::Authorization;

// As the server sees it, with the leading "/" that the endpoint's own path constant lacks.
constexpr const char* kExperimentsServicePath = "/worker/abtest-experiments-info";
// The virtual clock's calendar start, 2026-01-01, in seconds since 2001-01-01.
constexpr double kExperimentsClockStart = 788918400.0;

// The table is pasted in as JSON text: "{}" gives {"abExperimentsInfo": {}}.
std::string experimentsAnswer(const std::string& table) { return R"({"abExperimentsInfo": )" + table + "}"; }

// GoogleTest builds a new fixture for each test, so requests, payloads and the controller's state
// start out empty every time. The members depend on their order of declaration.
class ExperimentationControllerTest : public ::testing::Test {
protected:
    void SetUp() override { server.respond("GET", kExperimentsServicePath, ScriptedResponse::json(experimentsAnswer(R"({"alpha": {"variant": "b"}})"))); }

    // Runs one fetch; whether it succeeded.
    bool fetch(std::optional<Authorization> authorization = std::nullopt) {
        // Expects and does not assert, because GoogleTest's ASSERT macros need a function
        // returning void. A fetch that throws is reported as false, leaving each test to decide
        // whether that is a failure.
        auto task = controller->fetchExperiments(std::move(authorization), SRBase::PlatformType::macOS);
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task)) << "the fetch did not end";
        return !test_support::failureOf<std::exception>(task);
    }
    std::size_t requestCount() const { return server.requests().size(); }
    // Writes both keys in the form the controller reads: raw bytes of JSON, the time being a bare
    // number of seconds. The table is not checked, so a test can store one that does not decode.
    void storeCache(const std::string& table, double secondsSince2001) {
        const auto time = foundation::json::Json(secondsSince2001).dump();
        defaults.set("experiments_cache", foundation::PropertyValue(foundation::PropertyValue::Data(table.begin(), table.end())));
        defaults.set("experiments_last_fetch_time",
                     foundation::PropertyValue(foundation::PropertyValue::Data(time.begin(), time.end())));
    }
    // None when the key holds no data, so comparing two results also notices an entry that
    // appeared or vanished.
    std::optional<std::string> storedText(const char* key) const {
        const auto data = defaults.data(key);
        if (!data) return std::nullopt;
        return std::string(data->begin(), data->end());
    }

    // Declared first, so it is in place before the defaults are opened and goes away after them.
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer server;
    foundation::UserDefaults defaults{"ExperimentsTests"};
    // Needs the server's address and the defaults, so both must be declared above it.
    std::unique_ptr<ExperimentationController> controller = std::make_unique<ExperimentationController>(
        std::make_shared<SRNetworking::HTTPNetworking>(*foundation::URL::parse(server.url("/"))), defaults);
    std::vector<AssignmentPayload> assignments;
    // Subscribes before any fetch, so the first payload is collected too. Declared after the
    // vector it fills, the subscription is destroyed before it.
    platform::reactive::Cancellable assignmentSubscription = controller->state().assignmentEvents().sink(
        [this](const AssignmentPayload& payload) { assignments.push_back(payload); });
};

// The rows share one controller and server, so each one first removes what the row before may have
// left in the defaults.
TEST_F(ExperimentationControllerTest, AsksWithThePlatformTheOneAuthorizationTheProductAndTheStoredSession) {
    struct Case {
        const char* name;
        std::optional<Authorization> authorization;
        std::optional<std::int64_t> storedSession;
        std::string query;
        std::optional<std::string> cookie;
    };
    const Case cases[] = {
        {"platform alone", std::nullopt, std::nullopt, "platform=macos-app", std::nullopt},
        {"user id", Authorization{Authorization::Kind::userId, "u1"}, std::nullopt, "platform=macos-app&user_id=u1",
         std::nullopt},
        {"device id", Authorization{Authorization::Kind::deviceId, "d1"}, std::nullopt,
         "platform=macos-app&device_id=d1", std::nullopt},
        // base64 of {"sessionId":42}
        {"e-mail and a stored session", Authorization{Authorization::Kind::email, "ada@example.com"}, 42,
         "platform=macos-app&email=ada@example.com", "sr_expt=eyJzZXNzaW9uSWQiOjQyfQ=="},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        defaults.removeObject("abIDV2");
        // The previous row's fetch saved a non-empty table; left in place, it would answer this
        // row without a request.
        defaults.removeObject("experiments_cache");
        if (row.storedSession) defaults.set("abIDV2", foundation::PropertyValue(*row.storedSession));
        const auto before = requestCount();
        ASSERT_TRUE(fetch(row.authorization));
        // Asserted, since back() below needs a request to exist and must be this row's.
        ASSERT_EQ(requestCount(), before + 1);
        const auto request = server.requests().back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, kExperimentsServicePath);
        EXPECT_EQ(request.query, row.query);
        EXPECT_EQ(request.header("platform-type"), "macos-app");
        EXPECT_EQ(request.header("sr-product"), "ZUREZARUVAV");
        // Compares optionals: a row without a cookie demands that the header be absent, not merely
        // empty.
        EXPECT_EQ(request.header("Cookie"), row.cookie);
    }
}

// Calls the parser directly, with no server. The rows cover spaces around name and value, a
// negative number, a wrong-case name, a second "=", and a number above the 64-bit limit of
// 9223372036854775807; a later readable cookie still counts after an unreadable one.
TEST(ExperimentsSessionCookieTest, ReadsTheNumericAbIDV2CookieWhereverItStands) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"a=1, abIDV2=42; Path=/", 42},
        {"abIDV2=42", 42},
        {"abIDV2 = -7 ; HttpOnly", -7},
        {"abIDV2=x", std::nullopt},
        {"abIDV2=x, abIDV2=9", 9},
        {"abidv2=42", std::nullopt},
        {"abIDV2=4=2", std::nullopt},
        {"abIDV2=99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [header, expected] : cases) EXPECT_EQ(sessionID(header), expected) << header;
}

TEST_F(ExperimentationControllerTest, StoresTheFirstSessionCookieOnlyUnderItsExactHeaderName) {
    // The table is empty on purpose: an empty cache is not reused, so each fetch below reaches the
    // server without clearing anything.
    const auto answerWithCookie = [](const char* name, const char* value) {
        auto response = ScriptedResponse::json(experimentsAnswer("{}"));
        response.headers.emplace_back(name, value);
        return response;
    };
    server.respond("GET", kExperimentsServicePath, answerWithCookie("set-cookie", "abIDV2=41"));
    ASSERT_TRUE(fetch());
    // The value itself is readable, so the lower-case header name is the one reason nothing is
    // stored.
    EXPECT_FALSE(defaults.object("abIDV2"));

    server.respond("GET", kExperimentsServicePath, answerWithCookie("Set-Cookie", "a=1, abIDV2=42; Path=/"));
    ASSERT_TRUE(fetch());
    EXPECT_EQ(defaults.integer("abIDV2"), 42);

    // The offered 43 must not replace the stored 42. The cookie sent with this same request is the
    // base64 of {"sessionId":42}, which shows the stored number in use.
    server.respond("GET", kExperimentsServicePath, answerWithCookie("Set-Cookie", "abIDV2=43"));
    ASSERT_TRUE(fetch());
    EXPECT_EQ(defaults.integer("abIDV2"), 42);
    EXPECT_EQ(server.requests().back().header("Cookie"), "sr_expt=eyJzZXNzaW9uSWQiOjQyfQ==");
}

// Whether the service was asked is checked twice, by the request count and by the variant: "a"
// comes from the seeded cache, "b" from the server.
TEST_F(ExperimentationControllerTest, ReusesAFreshNonEmptyCacheAndAsksOtherwise) {
    const std::string cached = R"({"alpha":{"variant":"a"}})";
    struct Case {
        const char* name;
        std::string table;
        std::optional<double> savedAt;
        bool asks;
    };
    // The lifetime is 3600 seconds and its end is inclusive: an age of 3600 is reused, 3601 is
    // not. A time in the future counts as fresh. The last three rows have an acceptable or missing
    // time and show that an empty table, a missing time or an undecodable entry leads to a
    // request.
    const Case cases[] = {
        {"saved ten minutes ago", cached, kExperimentsClockStart - 600, false},
        {"saved in the future", cached, kExperimentsClockStart + 600, false},
        {"saved an hour ago to the second", cached, kExperimentsClockStart - 3600, false},
        {"saved over an hour ago", cached, kExperimentsClockStart - 3601, true},
        {"an empty table", "{}", kExperimentsClockStart - 10, true},
        {"no time", cached, std::nullopt, true},
        {"a table that does not decode", R"({"alpha": 3})", kExperimentsClockStart - 10, true},
    };
    foundation::LogCapture logs;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A row without a time gets a placeholder of 0, which the next line removes again, leaving
        // the table alone in the store.
        storeCache(row.table, row.savedAt.value_or(0));
        if (!row.savedAt) defaults.removeObject("experiments_last_fetch_time");
        assignments.clear();
        const auto before = requestCount();
        ASSERT_TRUE(fetch());
        EXPECT_EQ(requestCount(), before + (row.asks ? 1 : 0));
        // Reusing the cache publishes just as a request does, and once. Asserted because the
        // element is read below.
        ASSERT_EQ(assignments.size(), 1u);
        const auto variant = row.asks ? "b" : "a";
        EXPECT_EQ(assignments[0].setExperiments, (std::map<std::string, std::string>{{"[SR Experiment] alpha", variant}}));
        // Either way the cache was saved again, now.
        EXPECT_EQ(storedText("experiments_last_fetch_time"), foundation::json::Json(kExperimentsClockStart).dump());
        EXPECT_EQ(controller->state().experiments().at("alpha").variant, variant);
    }
    // Caused by the row whose "alpha" is 3; that fetch still succeeds, as the service answers
    // instead.
    EXPECT_TRUE(logs.contains("Failed to decode cached experiments: "));
}

TEST_F(ExperimentationControllerTest, AnUndecodableTimeIsRemovedAndTheServiceAsked) {
    storeCache(R"({"alpha":{"variant":"a"}})", 0);
    // A single "x" is not JSON. The table stored above stays readable, so the time alone forces
    // the request.
    defaults.set("experiments_last_fetch_time", foundation::PropertyValue(foundation::PropertyValue::Data{'x'}));
    foundation::LogCapture logs;
    ASSERT_TRUE(fetch());
    EXPECT_EQ(requestCount(), 1u);
    EXPECT_TRUE(logs.contains("Failed to decode cached timestamp: "));
}

TEST_F(ExperimentationControllerTest, AFailedFetchLeavesStateCacheAndSessionAsTheyWere) {
    // Fills state and cache with "b", giving the failures below something they could damage.
    ASSERT_TRUE(fetch());
    defaults.set("abIDV2", foundation::PropertyValue(std::int64_t{7}));
    const auto cache = storedText("experiments_cache");
    const auto time = storedText("experiments_last_fetch_time");
    // Two hours exceed the one-hour lifetime; with a fresh cache the fetches below would succeed
    // without meeting the failing answers.
    loop.advance(2h);
    assignments.clear();

    // Two ways to fail: an error status with a body that is valid JSON, and a body that cannot be
    // parsed.
    for (auto answer : {ScriptedResponse::json("{}", 500), ScriptedResponse::json("not json")}) {
        server.respond("GET", kExperimentsServicePath, answer);
        // Created anew for each answer, so the message must be logged by this fetch and not by the
        // one before.
        foundation::LogCapture logs;
        EXPECT_FALSE(fetch());
        EXPECT_TRUE(logs.contains("Failed to fetch experiments: "));
        EXPECT_EQ(storedText("experiments_cache"), cache);
        EXPECT_EQ(storedText("experiments_last_fetch_time"), time);
        EXPECT_EQ(defaults.integer("abIDV2"), 7);
        EXPECT_EQ(controller->state().experiments().at("alpha").variant, "b");
        EXPECT_TRUE(assignments.empty());
    }
}

TEST_F(ExperimentationControllerTest, ClearingTheCacheKeepsTheSessionAndTheStateInMemory) {
    ASSERT_TRUE(fetch());
    defaults.set("abIDV2", foundation::PropertyValue(std::int64_t{7}));
    // Puts an entry under the exposures key, so that its absence after clearing means it was
    // removed.
    controller->state().recordExposure("alpha", "b");
    controller->clearCache();
    EXPECT_FALSE(defaults.object("experiments_cache"));
    EXPECT_FALSE(defaults.object("experiments_last_fetch_time"));
    EXPECT_FALSE(defaults.object("experiments_emitted_exposures"));
    EXPECT_EQ(defaults.integer("abIDV2"), 7);
    // The assignment held in memory outlives the stored cache, so experiments keep their variants
    // until the next fetch.
    EXPECT_TRUE(controller->state().hasVariant("alpha"));
}

}  // namespace
}  // namespace SRExperimentation

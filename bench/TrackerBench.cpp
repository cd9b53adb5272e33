// One usage event through the tracker with both clients ready (the clients
// keep what they are given), beside building the same usage properties and
// behavioural tables as JSON alone; reports the ratio.
#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"
#include "Scribora/tracking/analytics/BehaviouralEventData.hpp"
#include "Scribora/tracking/analytics/EventProperties.hpp"
#include "TimedBesideBareWork.hpp"
#include "event-tracker/EventRecords.hpp"
#include "event-tracker/ZizOrevevuConfig.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/CrashReporter.hpp"
#include "platform/services/UsageAnalytics.hpp"
#include "testing/TestBundle.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace Scribora;
namespace services = platform::services;

// Keeps the last event, as a transport that records would.
class LastEventUsageAnalytics final : public services::UsageAnalyticsClient {
public:
    // Both copies fall within the timed path, so the measured time includes storing the event as
    // well as building it.
    void track(const std::string& eventType, const nlohmann::json& properties) override {
        lastType = eventType;
        lastProperties = properties;
    }
    void identify(const std::vector<services::UserPropertyOperation>&) override {}
    void setUserId(std::optional<std::string>) override {}
    std::optional<std::string> userId() const override { return std::nullopt; }
    void setDeviceId(std::string) override {}
    std::optional<std::string> deviceId() const override { return std::nullopt; }
    std::int64_t sessionId() const override { return 0; }
    void flush() override {}

    // Read after the run to confirm that the event arrived; it stays empty if nothing was tracked.
    std::string lastType;
    nlohmann::json lastProperties;
};

// Lets a real CrashReporter be constructed while its reports go nowhere. A flush reports success
// at once, so nothing waits on it.
class NoCrashReports final : public services::CrashReportTransport {
public:
    void open(const services::CrashReporterOptions&) override {}
    void send(const services::CrashEvent&) override {}
    bool flush(std::chrono::milliseconds) override { return true; }
    void close() override {}
};

void TrackEventBesideItsJSON(benchmark::State& state) {
    platform::runtime::TestLoop loop;
    auto usage = std::make_shared<LastEventUsageAnalytics>();
    // The tracking callback below holds a reference to this, so it is declared before the tracker
    // and outlives it.
    ZizOrevevu::GenericEventData lastBehavioural;
    AnalyticsClients clients;
    // The factory hands out the same instance on each call, which lets the check at the end look
    // into the client the tracker used.
    clients.makeUsageAnalytics = [usage](const std::string&) { return usage; };
    // Finishes without suspending, so configuring has no start-up to wait for here.
    clients.initZizOrevevu = [](ZizOrevevu::ZizOrevevuConfig) -> platform::runtime::Task<void> { co_return; };
    clients.trackGenericEvent = [&](const ZizOrevevu::GenericEventData& data) { lastBehavioural = data; };
    clients.accountStatus = AnalyticsClients::standard().accountStatus;
    // The clients are moved into the tracker, so every replacement must be in place before this
    // point.
    AnalyticsTracker tracker(std::make_shared<services::CrashReporter>(std::make_shared<NoCrashReports>()), "",
                             std::move(clients));
    tracker.configureUsageAnalytics();
    // The task is kept in a local so that it is still alive while the loop runs it. Both clients
    // are configured before timing starts, which keeps set-up out of the first iteration.
    auto configuring = tracker.configureZizOrevevu();
    loop.runUntilIdle();

    const Tracker::Properties properties{{"action", "accept"}, {"actionSource", "card"}, {"count", 3}};
    // What the tracker's path builds, with the common properties already known.
    const auto common = commonEventProperties(properties, Tracker::EventType::user, "lifecycle", std::nullopt,
                                              std::nullopt);
    // Declared outside the timed lambda, so each iteration also pays for replacing the previous
    // value, much as the recording client does with its own copy.
    nlohmann::json bareUsage;
    nlohmann::json bareBehavioural;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            tracker.trackEvent(Tracker::Event::launched_app, Tracker::EventContext::lifecycle, false,
                               Tracker::EventType::user, std::nullopt, std::nullopt, properties);
        },
        [&] {
            bareUsage = nlohmann::json(common);
            // The JSON library reads a list of pairs that start with strings as an object. The
            // empty tables have no pairs to tell that from, so they ask for an object explicitly.
            // The key "actionSource" appears here as "action_source".
            bareBehavioural = {{"event_name", "extension/user/launched_app"},
                               {"event_prop", {{"action", "accept"}, {"action_source", "card"}, {"count", 3}}},
                               {"user_prop", nlohmann::json::object()},
                               {"device_prop", nlohmann::json::object()},
                               {"product_prop", nlohmann::json::object()}};
            benchmark::DoNotOptimize(bareUsage);
            benchmark::DoNotOptimize(bareBehavioural);
        });
    // The expected name joins the event type "user" and the event "launched_app" behind a fixed
    // prefix. Only the last event at the usage client is checked, not the behavioural one.
    if (usage->lastType != "extension/user/launched_app") state.SkipWithError("the event did not reach the client");
}
BENCHMARK(TrackEventBesideItsJSON)->UseManualTime();

}  // namespace

// A main of its own, because the home directory and the main bundle must be set before a benchmark
// builds its tracker.
int main(int argc, char** argv) {
    // mkdtemp writes the unique suffix over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char root[] = "/tmp/scribora-tracker-bench-XXXXXX";
    if (!::mkdtemp(root)) return 1;
    ::setenv("SCRIBORA_HOME", root, 1);
    // A versioned main bundle, as the application has.
    platform::foundation::Bundle::setMain(test_support::makeBundle(
        std::filesystem::path(root) / "Scribora.app",
        {{"CFBundleIdentifier", "com.scribora.desktop"}, {"CFBundleShortVersionString", "3.1.9"}}));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Removed only after the last run, since the home and the bundle both live under this
    // directory.
    std::filesystem::remove_all(root);
    return 0;
}

// Focus tracking: a focus change in the Word and Slack fixtures, from the
// notification to the published record, beside the bare reads of the focused
// element it needs; and the user event monitor's cost per event in a burst of
// mouse moves, beside the bare delivery to a global monitor.
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/EventRouting.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace std::chrono_literals;
using Scribora::AXMonitor;
using Scribora::UserEventMonitor;
namespace desktop = platform::desktop;

// A desktop with one application whose focus alternates between two fields.
struct FocusScene {
    explicit FocusScene(const nlohmann::json& fixture, const char* first, const char* second) {
        platform::appkit::Workspace::shared().resetForTesting();
        pid = desktop::loadFixture(simulated, fixture);
        fields[0] = *simulated.find(pid, first);
        fields[1] = *simulated.find(pid, second);
        loop.advance(700ms);  // active and observed
    }
    // Moves the focus without a notice, so each run does one change.
    void moveFocus() {
        next = 1 - next;
        simulated.focus(fields[next], false);
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    UserEventMonitor events;
    AXMonitor monitor{events};
    desktop::ProcessId pid = 0;
    desktop::NodeId fields[2] = {0, 0};
    int next = 0;
};

nlohmann::json fileFixture(const char* name) {
    std::ifstream stream(std::filesystem::path(AX_FIXTURES_DIR) / name);
    return nlohmann::json::parse(stream);
}

using Clock = std::chrono::steady_clock;

// Our path and the bare work, timed alike in each iteration; the benchmark's
// own time is ours, the ratio compares the two.
struct SideBySide {
    Clock::duration ours{};
    Clock::duration bare{};
    void report(benchmark::State& state) const {
        const double bareMicros = std::chrono::duration<double, std::micro>(bare).count() /
                                  static_cast<double>(state.iterations());
        state.counters["bare us"] = bareMicros;
        state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(bare);
    }
};

void FocusChange(benchmark::State& state, const nlohmann::json& fixture, const char* first, const char* second) {
    FocusScene scene(fixture, first, second);
    const auto element = platform::accessibility::AXUIElement::forNode(scene.fields[0]);
    SideBySide timing;
    std::uint64_t ours = 0;
    std::uint64_t bare = 0;
    for (auto _ : state) {
        scene.moveFocus();
        const auto before = scene.simulated.requestCount();
        const auto start = Clock::now();
        scene.monitor.receiveAXObserverNotification(scene.monitor.appNotificationsObserver(), element,
                                                    "AXFocusedUIElementChanged", 3);
        benchmark::DoNotOptimize(scene.monitor.focus.get());
        const auto published = Clock::now();
        const auto afterOurs = scene.simulated.requestCount();
        ours += afterOurs - before;
        // The bare work: reading which element has the focus, and its role.
        const auto focused = AccessibilityExtensions::systemFocusedElement();
        benchmark::DoNotOptimize(focused ? AccessibilityExtensions::role(*focused) : std::nullopt);
        const auto read = Clock::now();
        bare += scene.simulated.requestCount() - afterOurs;
        timing.ours += published - start;
        timing.bare += read - published;
        state.SetIterationTime(std::chrono::duration<double>(published - start).count());
        scene.loop.runUntilIdle();
    }
    timing.report(state);
    // Requests per change, averaged over the two fields.
    const auto perChange = [&](std::uint64_t total) { return static_cast<double>(total) / static_cast<double>(state.iterations()); };
    state.counters["AX requests"] = perChange(ours);
    state.counters["bare AX requests"] = perChange(bare);
}

void FocusChangeWord(benchmark::State& state) { FocusChange(state, fileFixture("word-document.json"), "body1", "body2"); }
void FocusChangeSlack(benchmark::State& state) { FocusChange(state, fileFixture("slack.json"), "composer", "hello"); }
BENCHMARK(FocusChangeWord)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FocusChangeSlack)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A burst of 100 moves through the desktop's input to the global monitors.
constexpr int kBurst = 100;

void postBurst(desktop::Desktop& simulated, platform::runtime::TestLoop& loop) {
    for (int i = 0; i < kBurst; ++i) {
        simulated.postMouseMoved({100.0 + i, 200});
        loop.runUntilIdle();
    }
}

// A burst of moves (the time shown is the burst's): through the user event monitor (classification and
// the debounce task), beside the delivery to a global monitor that does nothing.
void MouseMoveBurst(benchmark::State& state) {
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    UserEventMonitor events;
    int seen = 0;
    SideBySide timing;
    for (auto _ : state) {
        events.start();
        auto start = Clock::now();
        postBurst(simulated, loop);
        const auto ours = Clock::now() - start;
        loop.advance(200ms);  // the one debounced move
        events.stop();

        const auto token = platform::appkit::Event::addGlobalMonitorForEvents(
            UserEventMonitor::eventMask, [&](const platform::appkit::Event&) { ++seen; });
        start = Clock::now();
        postBurst(simulated, loop);
        timing.bare += Clock::now() - start;
        platform::appkit::Event::removeMonitor(*token);

        timing.ours += ours;
        state.SetIterationTime(std::chrono::duration<double>(ours).count());
    }
    benchmark::DoNotOptimize(seen);
    timing.report(state);
    const double perEvent =
        std::chrono::duration<double, std::micro>(timing.ours).count() / static_cast<double>(state.iterations()) / kBurst;
    state.counters["us per event"] = perEvent;
    state.counters["bare us per event"] = state.counters["bare us"] / kBurst;
}
BENCHMARK(MouseMoveBurst)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

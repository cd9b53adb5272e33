// The screen overlay's per-frame work: display-link frames with the focus
// geometry and the selection monitor registered (a tenth of a second: six
// frames, six geometry updates and one selection poll), beside the bare
// accessibility reads that work wraps (the editor's frame at every frame,
// its selected range once). Once with the editor standing still, once with
// it moving at every frame, as while its window is dragged.
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace desktop = platform::desktop;
using platform::accessibility::AXUIElement;
using Clock = std::chrono::steady_clock;

constexpr int kFramesPerPoll = 6;

platform::appkit::Screen screen(platform::ui::Rect frame, std::uint32_t number) {
    platform::appkit::Screen s;
    s.frame = frame;
    s.visibleFrame = frame;
    s.displayNumber = number;
    return s;
}

struct OverlayScene {
    OverlayScene() {
        platform::appkit::Screen::setScreens({screen({0, 0, 1440, 900}, 1), screen({1440, 0, 1920, 1080}, 2)});
        std::ifstream stream(std::filesystem::path(AX_FIXTURES_DIR) / "textedit.json");
        pid = desktop::loadFixture(simulated, nlohmann::json::parse(stream));
        body = *simulated.find(pid, "body");
        loop.runUntilIdle();
        geometry.start([this] { return std::optional(AXUIElement::forNode(body)); });
        selection.focusProvider = [this] {
            return std::optional(ScreenOverlay::SelectionMonitor::FocusedElement{AXUIElement::forNode(body), "AXTextArea"});
        };
        selection.start();
    }

    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    ScreenOverlay::DisplayLinkTimer timer;
    ScreenOverlay::ScreenConfigurationMonitor screens;
    ScreenOverlay::FocusElementGeometry geometry{timer, screens};
    ScreenOverlay::SelectionMonitor selection{timer};
    desktop::ProcessId pid = 0;
    desktop::NodeId body = 0;
};

void OverlayFrames(benchmark::State& state, bool moving) {
    OverlayScene scene;
    const auto element = AXUIElement::forNode(scene.body);
    Clock::duration ours{}, bare{};
    double x = 104;
    for (auto _ : state) {
        Clock::duration iteration{};
        for (int frame = 0; frame < kFramesPerPoll; ++frame) {
            if (moving) scene.simulated.setFrame(scene.body, {x = x == 104 ? 110 : 104, 112, 320, 440});
            const auto start = Clock::now();
            scene.timer.tick();
            iteration += Clock::now() - start;
        }
        ours += iteration;
        const auto start = Clock::now();
        for (int frame = 0; frame < kFramesPerPoll; ++frame)
            benchmark::DoNotOptimize(AccessibilityExtensions::frame(element));
        benchmark::DoNotOptimize(AccessibilityExtensions::selectedTextRange(element));
        bare += Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(iteration).count());
        scene.loop.runUntilIdle();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["us per frame"] = std::chrono::duration<double, std::micro>(ours).count() / iterations / kFramesPerPoll;
    state.counters["bare us per frame"] =
        std::chrono::duration<double, std::micro>(bare).count() / iterations / kFramesPerPoll;
    state.counters["ratio"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(bare);
}

void OverlayFramesStill(benchmark::State& state) { OverlayFrames(state, false); }
void OverlayFramesMoving(benchmark::State& state) { OverlayFrames(state, true); }
BENCHMARK(OverlayFramesStill)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlayFramesMoving)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The screen overlay's per-frame work as the application has it: display-link
// frames with the focus geometry over the start-up's own editor provider, the
// selection monitor over the focused element, and the underline and highlight
// geometry following the focus geometry (a tenth of a second: six frames, six
// geometry updates and one selection poll), beside the bare accessibility
// reads that work needs (at every frame the editor found from the focused
// field and its frame, the selected range once). Once with the editor standing
// still, once with it moving at every frame, as while its window is dragged.
#include "Scribora/app-shell/application/FocusProviders.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/overlay-views/HighlightGeometry.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/SelectionMonitor.hpp"
#include "testing/TemporaryHome.hpp"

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

constexpr const char* kTextEdit = "com.apple.TextEdit";

struct OverlayScene {
    OverlayScene() {
        Scribora::SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        Scribora::SettingsStore::shared().setBlockedAppInfos(
            std::vector<Scribora::AppInfo>{Scribora::AppInfo("com.example.Blocked")});
        platform::appkit::Screen::setScreens({screen({0, 0, 1440, 900}, 1), screen({1440, 0, 1920, 1080}, 2)});
        std::ifstream stream(std::filesystem::path(AX_FIXTURES_DIR) / "textedit.json");
        pid = desktop::loadFixture(simulated, nlohmann::json::parse(stream));
        body = *simulated.find(pid, "body");
        loop.runUntilIdle();
        Scribora::AXMonitor::Focus focus;
        focus.app.appInfo = Scribora::AppInfo(kTextEdit);
        focus.element = AXUIElement::forNode(body);
        focus.role = "AXTextArea";
        focus.supportsChecking = true;
        Scribora::AXMonitor::shared().focus.set(focus);
        geometry.start(Scribora::editorElementProvider());
        selection.focusProvider = Scribora::selectionFocusProvider(Scribora::AXMonitor::shared());
        selection.start();
        loop.runUntilIdle();
    }
    ~OverlayScene() {
        Scribora::AXMonitor::shared().focus.set(std::nullopt);
        Scribora::SettingsStore::setSharedDefaults(std::nullopt);
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    ScreenOverlay::DisplayLinkTimer timer;
    ScreenOverlay::ScreenConfigurationMonitor screens;
    ScreenOverlay::FocusElementGeometry geometry{timer, screens};
    ScreenOverlay::SelectionMonitor selection{timer};
    Scribora::UserEventMonitor events;
    Scribora::AXMonitor accessibility{events};
    Scribora::UserEventHandler handler{accessibility};
    Scribora::ProposalCardState cardState;
    // No check runs: the underlines follow the geometry alone.
    Scribora::MXCoreTextFields textFields{nullptr};
    Scribora::Checker checker{textFields};
    Scribora::UnderlinesGeometry underlines{checker, geometry, handler, cardState};
    Scribora::HighlightGeometry highlights{geometry, handler, cardState};
    desktop::ProcessId pid = 0;
    desktop::NodeId body = 0;
};

void OverlayFrames(benchmark::State& state, bool moving) {
    OverlayScene scene;
    const auto element = AXUIElement::forNode(scene.body);
    const auto window = *scene.simulated.find(scene.pid, "window");
    Clock::duration ours{}, bare{};
    double x = 100;
    for (auto _ : state) {
        Clock::duration iteration{};
        for (int frame = 0; frame < kFramesPerPoll; ++frame) {
            if (moving) scene.simulated.moveWindow(window, {x = x == 100 ? 106 : 100, 80});
            const auto start = Clock::now();
            scene.timer.tick();
            // The underline and highlight geometry follow on a later pass.
            scene.loop.runUntilIdle();
            iteration += Clock::now() - start;
        }
        ours += iteration;
        const auto start = Clock::now();
        for (int frame = 0; frame < kFramesPerPoll; ++frame) {
            const auto editor = Scribora::editorElement(std::string(kTextEdit), element);
            benchmark::DoNotOptimize(AccessibilityExtensions::frame(*editor));
        }
        benchmark::DoNotOptimize(AccessibilityExtensions::selectedTextRange(element));
        bare += Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(iteration).count());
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

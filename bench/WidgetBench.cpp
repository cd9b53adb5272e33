// The floating widget following its editor, beside the bare geometry:
// - PositionUpdateAfterEditorMove: the editor's window has moved; the widget
//   position update reads the editor's frame through the accessibility
//   interface, picks its screen, stores the frame (the snapping window moves)
//   and the widget jumps to the application's corner. The bare work flips the
//   known frame, picks the screen, works out the same corner and moves the
//   window there. "ax_requests" counts the accessibility requests of one update.
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/widget/WidgetController.hpp"
#include "Scribora/widget/WidgetEditorScreen.hpp"
#include "Scribora/widget/WidgetSnappingController.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace {

namespace ui = platform::ui;
using namespace Scribora;

// The members are initialized in the order they are declared, and the later ones take references
// to the earlier ones: the controller comes after everything it is given. Reordering them would
// hand out references to objects not yet constructed.
struct WidgetScene {
    WidgetScene() {
        // The defaults and the screens are process-wide, so they are set here before the
        // subscriptions start and before any position is worked out.
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
        // Frames are x, y, width and height, with y measured from the top. The scroll area's 800
        // points hold the 780-point text area and the 20-point scroll bar, so its right edge is
        // that of the window.
        pid = platform::desktop::loadFixture(simulated, nlohmann::json::parse(R"({
          "bundleIdentifier": "com.example.Editor",
          "windows": [{"id": "window", "frame": [100, 128, 800, 472], "children": [
            {"id": "scroll", "role": "AXScrollArea", "frame": [100, 128, 800, 472], "children": [
              {"id": "body", "role": "AXTextArea", "frame": [100, 128, 780, 472], "value": "Text.", "focused": true},
              {"role": "AXScrollBar", "frame": [880, 128, 20, 472]}]}]}]})"));
        window = *simulated.find(pid, "window");
        scroll = *simulated.find(pid, "scroll");
        // The focus is filled in by hand and passed straight to the update, so no focus change has
        // to be simulated first.
        focus.app.appInfo = AppInfo("com.example.Editor");
        focus.element = platform::accessibility::AXUIElement::forNode(*simulated.find(pid, "body"));
        focus.supportsChecking = true;
        state.focusedAppBundleID = std::string("com.example.Editor");
        controller.setupSubscriptions();
        // Work queued by the subscriptions runs now and does not fall into the first timed update.
        loop.runUntilIdle();
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    platform::desktop::ProcessId pid = 0;
    platform::desktop::NodeId window = 0, scroll = 0;
    UserEventMonitor events;
    AXMonitor accessibility{events};
    UserEventHandler handler{accessibility};
    MXCoreTextFields textFields{nullptr};
    Checker checker{textFields};
    MailSmartReplyController mailSmartReply;
    UserSelectionHelper selection{checker, accessibility};
    WidgetState state;
    WidgetGeometryState geometry;
    WidgetSnappingController snapping{state, geometry};
    WidgetController controller{{accessibility, handler, checker, mailSmartReply, selection}, state, geometry, snapping};
    AXMonitor::Focus focus;
};

void PositionUpdateAfterEditorMove(benchmark::State& state) {
    WidgetScene scene;
    // Built once, so the bare side pays for moving a window and not for creating one.
    platform::appkit::Panel bareWindow({0, 0, 112, 40}, platform::appkit::WindowStyleMask::borderless);
    const auto screens = platform::appkit::Screen::screens();
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    std::uint64_t requests = 0;
    bool right = false;
    // The position alternates between x = 110 and x = 100, starting with 110, so each update finds
    // the editor somewhere new and has a real move to make.
    for (auto _ : state) {
        // The user moved the editor's window (not timed).
        right = !right;
        scene.simulated.moveWindow(scene.window, {right ? 110.0 : 100.0, 128});
        // The desktop's count keeps running, so the requests of one update are the difference
        // around it. Both readings lie outside the timed span.
        const auto before = scene.simulated.requestCount();
        const auto start = Clock::now();
        scene.controller.updateWidgetPosition(scene.focus, {});
        const auto middle = Clock::now();
        requests += scene.simulated.requestCount() - before;

        // Taken directly from the simulated desktop before the bare clock starts: the bare side is
        // given the frame and makes no accessibility request. It must follow the move above to
        // have the same frame as the update.
        const auto editor = scene.simulated.node(scene.scroll)->frame;
        const auto bareStart = Clock::now();
        // Turns a frame measured from the top into one measured from the bottom of the first
        // screen. The editor's lower edge is at 128 + 472 = 600, so the new y is the screen height
        // less 600.
        const ui::Rect flipped{editor->minX(), screens.front().frame.height - editor->maxY(), editor->size.width,
                               editor->size.height};
        const auto screen = screenShowingEditor(flipped, screens);
        // Uses the scene's own snapping controller, so both sides work the corner out by the same
        // rule.
        const ui::Rect corner = scene.snapping.clampedSnapRects(flipped)[WidgetState::kBottomRight];
        bareWindow.setFrame({corner.x, corner.y, 112, 40}, true, false);
        // Nothing else uses the chosen screen, so without this the compiler could drop the lookup
        // from the bare time.
        benchmark::DoNotOptimize(screen);
        const auto end = Clock::now();

        const double ours = std::chrono::duration<double>(middle - start).count();
        oursSeconds += ours;
        bareSeconds += std::chrono::duration<double>(end - bareStart).count();
        // Only the update's time is reported to the library; the move, the bookkeeping and the
        // bare work stay out of it.
        state.SetIterationTime(ours);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareSeconds / iterations * 1e6;
    // A ratio of the two totals, not a mean of the ratios, so a single odd iteration weighs only
    // by its length.
    state.counters["ratio"] = oursSeconds / bareSeconds;
    state.counters["ax_requests"] = static_cast<double>(requests) / iterations;
    // The flag still holds the side of the last move, so this checks the final position only. The
    // widget belongs 56 left of the editor's right edge: 110 + 800 - 56 = 854, or 100 + 800 - 56 =
    // 844.
    if (scene.controller.widgetWindow().frame().x != (right ? 854 : 844)) state.SkipWithError("the widget did not follow");
}
BENCHMARK(PositionUpdateAfterEditorMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

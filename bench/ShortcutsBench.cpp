// A key press that is no global shortcut, with the application's three names
// registered (two with key-down handlers, as the application registers, and
// one with a key-up handler): the key-down and key-up posted on the simulated
// desktop, which asks the recorder first. Beside it, the bare work the lookup
// wraps: comparing the pressed combination with three kept in memory; and
// the ratio.
#include "bench/TimedBesideBareWork.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/KeyboardShortcuts.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace {

namespace services = platform::services;
namespace Flag = services::ModifierFlag;

void KeyPressThatIsNoShortcut(benchmark::State& state) {
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop desktop;
    const std::array<services::KeyboardShortcut, 3> combinations{
        services::KeyboardShortcut{37, Flag::command | Flag::option | Flag::shift},
        services::KeyboardShortcut{35, Flag::control | Flag::option},
        services::KeyboardShortcut{8, Flag::control | Flag::option},
    };
    const services::KeyboardShortcuts::Name editor("OpenInEditorShortcut", combinations[0]);
    const services::KeyboardShortcuts::Name paraphrase("Paraphrasing_Open", combinations[1]);
    const services::KeyboardShortcuts::Name correct("Correction_Open", combinations[2]);
    int ran = 0;
    services::KeyboardShortcuts::onKeyUp(editor, [&] { ++ran; });
    services::KeyboardShortcuts::onKeyDown(paraphrase, [&] { ++ran; });
    services::KeyboardShortcuts::onKeyDown(correct, [&] { ++ran; });
    // "a" with Control and Option: near the registered ones, none of them.
    const services::KeyboardShortcut pressed{0, Flag::control | Flag::option};
    bool matched = false;

    bench_support::timeBesideBareWork(
        state,
        [&] {
            desktop.postKeyDown(pressed.keyCode, pressed.modifiers, "a");
            desktop.postKeyUp(pressed.keyCode, pressed.modifiers, "a");
        },
        [&] {
            // A press has a down and an up, each looked up.
            for (int half = 0; half < 2; ++half) {
                matched |= std::find(combinations.begin(), combinations.end(), pressed) != combinations.end();
                benchmark::DoNotOptimize(matched);
            }
        });
    loop.runUntilIdle();
    if (ran != 0 || matched) state.SkipWithError("a plain key ran a shortcut's handler");
    services::KeyboardShortcuts::removeAllHandlers();
}
BENCHMARK(KeyPressThatIsNoShortcut)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

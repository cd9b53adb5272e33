// A key equivalent pressed while the application is active: posted on the
// simulated desktop, past the global shortcuts (two names with key-down
// handlers, as the application registers), through the local-monitor pass to
// the main menu's command. Beside it, the bare work it wraps: finding the
// item by its key equivalent in the same menu and choosing it; and the ratio.
#include "bench/TimedBesideBareWork.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/MainMenu.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/KeyboardShortcuts.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

namespace {

namespace appkit = platform::appkit;
namespace services = platform::services;

void KeyEquivalentThroughTheDesktop(benchmark::State& state) {
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop desktop;
    constexpr auto kFind = appkit::KeyModifiers::command;
    int chosen = 0;
    auto& application = appkit::Application::shared();
    application.resetForTesting();
    application.setMainMenu(appkit::makeMainMenu(
        "Scribora", {appkit::CommandGroup::before(appkit::CommandGroupPlacement::textEditing,
                                                  {appkit::CommandButton{"Find", "f", kFind, [&] { ++chosen; }}})}));
    application.finishLaunching();
    application.activate();
    const services::KeyboardShortcuts::Name paraphrase(
        "Paraphrasing_Open", services::KeyboardShortcut{35, services::ModifierFlag::control | services::ModifierFlag::option});
    const services::KeyboardShortcuts::Name correct(
        "Correction_Open", services::KeyboardShortcut{8, services::ModifierFlag::control | services::ModifierFlag::option});
    if (state.range(0)) {
        services::KeyboardShortcuts::onKeyDown(paraphrase, [] {});
        services::KeyboardShortcuts::onKeyDown(correct, [] {});
    }
    auto* menu = application.mainMenu();

    bench_support::timeBesideBareWork(
        state,
        [&] {
            desktop.postKeyDown(3, kFind, "f");
            loop.runUntilIdle();
        },
        [&] { menu->itemForKeyEquivalent("f", kFind)->perform(); });
    if (chosen == 0) state.SkipWithError("the key equivalent chose nothing");
    services::KeyboardShortcuts::removeAllHandlers();
    application.resetForTesting();
}
// Argument: whether the two shortcut names have key-down handlers.
BENCHMARK(KeyEquivalentThroughTheDesktop)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

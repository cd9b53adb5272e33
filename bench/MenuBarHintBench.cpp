// What a focus on a blocked Pages costs once its hint was shown: the hint
// controller finds the application's row and reads the stored date, and does
// nothing more. Beside it, the bare work: the same date read from the
// settings; and the ratio of the two.
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Scribora;

void HintAlreadyShown(benchmark::State& state) {
    if (const auto catalogue = AssetCatalogue::load(std::filesystem::path(SCRIBORA_APP_RESOURCES) / "Assets.json")) {
        catalogue->installInViewLayer();
    }
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    {
        MenuBarExtraController item;
        MenuBarHintController hints(item, AXMonitor::shared());
        hints.showHintIfNeeded("com.apple.iWork.Pages");
        loop.runUntilIdle();
        if (!SettingsStore::shared().enablePagesHintLastShown()) state.SkipWithError("the hint was not shown");
        bool stored = false;
        bench_support::timeBesideBareWork(
            state, [&] { hints.showHintIfNeeded("com.apple.iWork.Pages"); },
            [&] { stored = SettingsStore::shared().date(SettingsKey::enablePagesHintLastShown).has_value(); });
        benchmark::DoNotOptimize(stored);
        hints.hideHint();
        loop.runUntilIdle();
    }
    SettingsStore::setSharedDefaults(std::nullopt);
}
BENCHMARK(HintAlreadyShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

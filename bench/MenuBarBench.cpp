// The status item as the checker drives it: a status published by the
// checker, carried through the icon pipeline (latest values, trust, dropping
// of unchanged records, the main-loop hop) to the picture, the accessibility
// texts and the badge dots. Beside it, the bare work the pipeline wraps: the
// same image, title, overlays and accessibility value set on the views by
// hand; and the ratio of the two.
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Scribora;

void StatusItemIcon(benchmark::State& state) {
    if (const auto catalogue = AssetCatalogue::load(std::filesystem::path(SCRIBORA_APP_RESOURCES) / "Assets.json")) {
        catalogue->installInViewLayer();
    }
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    SettingsStore::shared().setShowFloatingWidget(false);
    MenuBarExtraController item;
    loop.runUntilIdle();
    auto& button = *item.statusItem().button();
    int count = 1;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            ProposalCounts counts;
            counts.grammar = count;
            Checker::shared().status = CheckerStatus::proposals(counts, {});
            loop.runUntilIdle();
        },
        [&] {
            auto image = platform::appkit::Image::named(MenuBarExtraController::countImageName(count));
            if (image) image->isTemplate = true;
            item.iconImageView().image = image;
            button.title.clear();
            item.backgroundImageView().setHidden(false);
            item.loadingImageView().setHidden(true);
            button.accessibility().value = std::to_string(count);
            count = count % 99 + 1;
        });
    SettingsStore::setSharedDefaults(std::nullopt);
}
BENCHMARK(StatusItemIcon)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

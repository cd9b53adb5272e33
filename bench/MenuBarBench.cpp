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
#include "platform/appkit/Workspace.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>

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

// The unsupported-application card's list, made at every build of its body:
// the catalogue's supported applications that are installed, by priority
// and name. Beside it, the bare work: the same filter and stable sort over
// identifiers, priorities and names known in advance.
void InstalledSupportedApps(benchmark::State& state) {
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    for (const char* id : {"com.microsoft.Word", "com.apple.mail", "com.tinyspeck.slackmacgap", "com.apple.Notes",
                           "ru.keepcoder.Telegram", "md.obsidian", "notion.id", "net.shinyfrog.bear", "com.microsoft.Outlook"}) {
        const auto folder = home.root() / "Applications" / (std::string(id) + ".app");
        test_support::makeBundle(folder, {{"CFBundleIdentifier", id}});
        platform::appkit::Workspace::shared().registerApplication(id, platform::foundation::URL::fileURL(folder, true));
    }
    AppInfo::resetInstalledCache();
    const auto installedIDs = AppInfo::allInstalledKnown();
    const std::set<std::string> installed(installedIDs.begin(), installedIDs.end());
    struct Keyed {
        int priority;
        std::string name;
        std::string bundleID;
    };
    std::vector<Keyed> catalogue;
    for (const auto& app : AppInfo::allSupported()) catalogue.push_back({app.sortPriority(), app.displayName(), app.bundleID});
    std::size_t shown = 0;
    bench_support::timeBesideBareWork(
        state, [&] { shown += AppInfo::installedSupported().size(); },
        [&] {
            std::vector<Keyed> kept;
            for (const auto& entry : catalogue) {
                if (installed.contains(entry.bundleID)) kept.push_back(entry);
            }
            std::stable_sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) {
                return a.priority != b.priority ? a.priority > b.priority : a.name < b.name;
            });
            shown += kept.size();
        });
    benchmark::DoNotOptimize(shown);
    platform::appkit::Workspace::shared().resetForTesting();
    AppInfo::resetInstalledCache();
}
BENCHMARK(InstalledSupportedApps)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

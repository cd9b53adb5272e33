// What the launch window pays at every key-window change while it is open:
// the set-up state computed afresh from the stored enabled applications (the
// default list of a new user, three of them installed) and the trust. Beside
// it, the bare work: the installed test of each identifier of the same list;
// and the ratio of the two.
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace Scribora;

void SetupStateAtAKeyWindowChange(benchmark::State& state) {
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    platform::accessibility::ProcessTrust::setTrusted(true);
    for (const char* id : {"com.apple.mail", "com.apple.Notes", "com.microsoft.Word"}) {
        platform::appkit::Workspace::shared().registerApplication(
            id, platform::foundation::URL::fileURL(std::string("/Applications/") + id + ".app", true));
    }
    AppInfo::resetInstalledCache();
    std::vector<std::string> enabled;
    for (const auto& app : AppInfo::defaultEnabled()) enabled.push_back(app.bundleID);
    SettingsStore::shared().setEnabledApps(enabled);

    LaunchSetupState computed = LaunchSetupState::appSelectionPending;
    int installed = 0;
    bench_support::timeBesideBareWork(
        state, [&] { computed = LaunchViewModel::computeSetupState(); },
        [&] {
            installed = 0;
            for (const auto& id : enabled)
                if (AppInfo(id).isSupportedAndInstalled()) ++installed;
        });
    if (computed != LaunchSetupState::complete || installed != 3) state.SkipWithError("not the machine set up here");
    benchmark::DoNotOptimize(computed);
    benchmark::DoNotOptimize(installed);
    platform::appkit::Workspace::shared().resetForTesting();
    SettingsStore::setSharedDefaults(std::nullopt);
}
BENCHMARK(SetupStateAtAKeyWindowChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

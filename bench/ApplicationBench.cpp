// The screen overlay asks the delegate's editor-element provider for the
// element to follow on every geometry pass. EditorElementProvider: the
// provider over a checked plain-editor focus (blocked list read from the
// settings suite, exclusion list, checking support) beside the bare
// editorElement() lookup it ends in.
#include "Scribora/app-shell/application/FocusProviders.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "TimedBesideBareWork.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Scribora;

void EditorElementProvider(benchmark::State& state) {
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    SettingsStore::shared().setBlockedAppInfos(std::vector<AppInfo>{AppInfo("com.example.Blocked")});
    const auto pid =
        platform::desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / "plain-editor.json");
    const auto body = platform::accessibility::AXUIElement::forNode(*simulated.find(pid, "body"));

    AXMonitor::Focus focus;
    focus.app.appInfo = AppInfo("com.example.PlainEditor");
    focus.element = body;
    focus.supportsChecking = true;
    const std::optional<AXMonitor::Focus> current = focus;
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(overlayEditorElement(current)); },
        [&] { benchmark::DoNotOptimize(editorElement(std::string("com.example.PlainEditor"), body)); });
    SettingsStore::setSharedDefaults(std::nullopt);
}
BENCHMARK(EditorElementProvider)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

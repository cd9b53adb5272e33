// The checking pipeline: an edit in the simulated desktop to the published
// proposals (the value-changed notice, the debounce, the parse, the engine's
// check, placing the matches and publishing them), engine warm, beside the
// engine's own check of the same text in the same run. The debounce waits on
// the virtual clock, so the times are the work alone.
#include "EngineFieldCheck.hpp"
#include "TimedBesideBareWork.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/EngineTextFieldConfiguration.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;
using Scribora::Checker;

std::u16string textOfAbout(std::size_t length) {
    const std::u16string sentence = u"This is an test of the the checker. ";
    std::u16string text;
    while (text.size() + sentence.size() <= length) text += sentence;
    return text;
}

struct CheckingScene {
    explicit CheckingScene(std::size_t length) : base(textOfAbout(length)) {
        Scribora::SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        platform::accessibility::ProcessTrust::setTrusted(true);
        pid = platform::desktop::loadFixture(simulated, nlohmann::json::parse(R"({
          "bundleIdentifier": "com.example.Editor", "name": "Editor",
          "windows": [{"id": "window", "frame": [80, 60, 900, 700], "children": [
            {"id": "editor", "role": "AXTextArea", "frame": [100, 100, 860, 640],
             "layout": {"lineHeight": 16}, "value": "", "focused": true}]}]})"));
        editor = *simulated.find(pid, "editor");
        simulated.activate(pid);
        Checker::shared().startObserving();
        loop.advance(700ms);
        bare = MXCore::TextField::create(Scribora::engineTextFieldConfig("bench-bare"), Scribora::engineAdapterConfig(),
                                         Scribora::MXCoreTextFields::shared().environment);
        // Warm both: the engine's first checks compile and cache.
        for (int i = 0; i < 3; ++i) {
            edit();
            bareCheck();
        }
    }
    ~CheckingScene() {
        Checker::shared().stopObserving();
        loop.runUntilIdle();
        Scribora::SettingsStore::setSharedDefaults(std::nullopt);
    }

    // The next text: the last sentence's full stop and an exclamation mark take turns.
    const std::u16string& nextText() {
        variant = 1 - variant;
        current = base;
        if (!current.empty()) current[current.size() - 2] = variant ? u'!' : u'.';
        return current;
    }
    void edit() {
        const auto before = Checker::shared().engineCheckCount();
        simulated.setValue(editor, nextText());
        loop.advance(10ms);
        loop.runUntilIdle();
        if (Checker::shared().engineCheckCount() != before + 1 ||
            !Checker::shared().status->is(Checker::Status::Case::proposals)) {
            throw std::runtime_error("the edit did not reach published proposals");
        }
    }
    void bareCheck() { bench_support::checkInEngineField(loop, bare, current); }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    platform::desktop::ProcessId pid = 0;
    platform::desktop::NodeId editor = 0;
    std::u16string base;
    std::u16string current;
    int variant = 0;
    std::shared_ptr<MXCore::TextField> bare;
};

void BM_EditToPublishedProposals(benchmark::State& state) {
    CheckingScene scene(static_cast<std::size_t>(state.range(0)));
    state.counters["characters"] = static_cast<double>(scene.base.size());
    state.counters["proposals"] = static_cast<double>(Checker::shared().correctionProposals->size());
    bench_support::timeBesideBareWork(state, [&] { scene.edit(); }, [&] { scene.bareCheck(); });
}
BENCHMARK(BM_EditToPublishedProposals)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

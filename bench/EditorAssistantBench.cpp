// A check's results published while the sidebar is open on its writing tab:
// the checker's proposals set and the tab evaluated and laid out with one
// card a proposal and the fix-all row, for 10 and 150 proposals. Beside it
// the same publication with the sidebar closed, where nothing draws them.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/web-editor/EditorWritingAssistantView.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TemporaryHome.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;

struct PublishedCheck {
    std::vector<MXCore::TextError> core;
    std::vector<Scribora::CorrectionProposal> proposals;
    Scribora::CheckerStatus status = Scribora::CheckerStatus::done();
};

// `count` grammar matches; `round` makes the identifiers of two checks differ.
PublishedCheck check(int count, int round) {
    PublishedCheck made;
    for (int i = 0; i < count; ++i) {
        MXCore::TextError match;
        match.id = "bench-" + std::to_string(round) + "-" + std::to_string(i);
        match.rule.id = "AnA";
        match.shortDescription = "Wrong article";
        match.originalPhrase = "an";
        match.contextPhrase = "This is |an| test of sentence " + std::to_string(i) + ".";
        match.fixes.emplace_back(std::string("a"));
        Scribora::CorrectionProposal proposal;
        proposal.id = match.id;
        proposal.text = match.originalPhrase;
        proposal.coreProposal = match;
        made.core.push_back(std::move(match));
        made.proposals.push_back(std::move(proposal));
    }
    made.status = Scribora::CheckerStatus::proposals({0, 0, count, 0, 0}, {});
    return made;
}

void publish(const PublishedCheck& results) {
    auto& checker = Scribora::Checker::shared();
    checker.coreProposals = results.core;
    checker.correctionProposals.set(results.proposals);
    checker.status.set(results.status);
}

void checkPublishedToTheWritingTab(benchmark::State& state) {
    test_support::TemporaryHome home;
    Scribora::SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(Scribora::kAppGroupSuiteName));
    platform::runtime::TestLoop loop;
    const int count = static_cast<int>(state.range(0));
    const PublishedCheck checks[2] = {check(count, 0), check(count, 1)};
    auto assistant = std::make_shared<Scribora::EditorAssistantState>();
    auto open = std::make_unique<ViewHost>([assistant] { return Scribora::EditorWritingAssistantView{assistant}.body(); },
                                           Size{320, 640});
    int round = 0;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            // Back on screen as the sidebar is, with what the closed round left drawn.
            open->setOnScreen(true);
            open->update();
        },
        [&] {
            publish(checks[++round % 2]);
            loop.runUntilIdle();
            open->update();
        },
        [&] {
            // The sidebar closed: the same publication, and no view draws it.
            open->setOnScreen(false);
            publish(checks[++round % 2]);
            loop.runUntilIdle();
        });
    open.reset();
    Scribora::SettingsStore::setSharedDefaults(std::nullopt);
}
BENCHMARK(checkPublishedToTheWritingTab)->Arg(10)->Arg(150)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

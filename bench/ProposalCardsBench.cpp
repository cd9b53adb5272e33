// Opening a correction card: the card's body evaluated and laid out beside
// the same texts laid out as plain text in a stack, the bare work the card's
// rows, pieces and actions wrap.

#include "Scribora/proposal-cards/CorrectionCardView.hpp"
#include "bench/TimedBesideBareWork.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::ui;

Scribora::CorrectionProposal proposal() {
    Scribora::CorrectionProposal p;
    p.id = "bench";
    p.title = "Grammar";
    p.text = "an";
    for (const char* value : {"a", "the", "one"}) p.replacements.emplace_back(std::string(value));
    return p;
}

void correctionCardLayout(benchmark::State& state) {
    platform::runtime::TestLoop loop;
    const auto p = proposal();
    ViewHost card([p] { return Scribora::CorrectionCardView{p, 3}.body(); }, {240, 240});
    ViewHost bare([] {
        ViewList texts;
        for (const char* text : {"Grammar", "a", "the", "one", "Ignore", "More"}) texts.push_back(Text(text));
        return VStack(HorizontalAlignment::leading, 2, std::move(texts));
    }, {240, 240});
    bench_support::timeBesideBareWork(
        state,
        [&] {
            card.invalidate();
            card.update();
        },
        [&] {
            bare.invalidate();
            bare.update();
        });
}
BENCHMARK(correctionCardLayout)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

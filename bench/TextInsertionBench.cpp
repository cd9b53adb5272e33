// Cutting a replacement into typed chunks: our cut at grapheme-cluster
// boundaries beside the bare cut every 20 UTF-16 units that it replaces, on a
// 140-character text with emoji, and the ratio of the two.

#include "Scribora/focus-tracking/KeyInputManager.hpp"

#include "bench/TimedBesideBareWork.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {


std::u16string replacementText() {
    std::u16string text;
    while (text.size() < 150) text += u"Dear team, thanks 👍🏽 for 🇩🇪 the 👨‍👩‍👧 help. ";
    return text;
}

std::vector<std::u16string_view> bareChunks(std::u16string_view text) {
    std::vector<std::u16string_view> chunks;
    for (std::size_t start = 0; start < text.size(); start += 20) chunks.push_back(text.substr(start, 20));
    return chunks;
}

void CutTypingChunks(benchmark::State& state) {
    const std::u16string text = replacementText();
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(Scribora::typingChunks(text)); },
        [&] { benchmark::DoNotOptimize(bareChunks(text)); });
}
BENCHMARK(CutTypingChunks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cutting a replacement into typed chunks: our cut at grapheme-cluster
// boundaries beside the bare cut every 20 UTF-16 units that it replaces, on a
// 140-character text with emoji, and the ratio of the two.

#include "Scribora/focus-tracking/KeyInputManager.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Scribora::typingChunks(text));
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(bareChunks(text));
        const auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        bare += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["bare_us"] = bare / static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(CutTypingChunks)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

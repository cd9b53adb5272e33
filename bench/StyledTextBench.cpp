// Styled text read from Markdown beside cmark's bare parse of the same
// source, for 100 KB and 1 MB: reading is linear when the two ratios match
// and the larger time is about ten times the smaller.

#include "TimedBesideBareWork.hpp"

#include "platform/ui/Text.hpp"

#include <cmark.h>

#include <string>

namespace {

// Paragraphs of soft-broken lines with the inlines a message carries.
std::string markdownOfSize(std::size_t bytes) {
    static const std::string lines[] = {
        "The meeting moved to *Thursday*, see [the notes](https://example.com/notes)\n",
        "and bring the `draft` along, with **every** open question\n",
        "written down before we start\n",
        "\n",
    };
    std::string source;
    for (std::size_t n = 0; source.size() < bytes; ++n) source += lines[n % 4];
    return source;
}

void timeReadingBesideParse(benchmark::State& state, const std::string& source) {
    bench_support::timeBesideBareWork(
        state,
        [&] {
            auto text = platform::ui::AttributedText::markdown(source);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            cmark_node* document = cmark_parse_document(source.data(), source.size(), CMARK_OPT_DEFAULT);
            benchmark::DoNotOptimize(document);
            cmark_node_free(document);
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void BM_StyledTextFromMarkdown(benchmark::State& state) {
    const std::string source = markdownOfSize(static_cast<std::size_t>(state.range(0)));
    timeReadingBesideParse(state, source);
}
BENCHMARK(BM_StyledTextFromMarkdown)->Arg(100 * 1024)->Arg(1024 * 1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// The case that was quadratic: one paragraph of nothing but soft breaks.
void BM_StyledTextFromSoftBreaks(benchmark::State& state) {
    std::string source;
    while (source.size() < static_cast<std::size_t>(state.range(0))) source += "a\n";
    timeReadingBesideParse(state, source);
}
BENCHMARK(BM_StyledTextFromSoftBreaks)->Arg(100 * 1024)->Arg(1024 * 1024)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

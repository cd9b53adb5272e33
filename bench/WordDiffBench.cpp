// The word diff the cards show under a paraphrase: a sentence, 10,000 words of
// prose with scattered edits, and the repetitive texts that once took seconds
// (4,000 alternating words, 16,000 spaces), plus a text whose every longest
// run is one word at the edge of its part. Beside each, the bare work any word
// comparison does (splitting both texts and lowercasing every word), and the
// ratio of the two.
#include "Scribora/settings-store/SimpleDiff.hpp"

#include "platform/foundation/Text.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Scribora::SimpleDiff;

struct Texts {
    std::u16string from;
    std::u16string to;
};

std::u16string repeatedWords(std::size_t count, const std::u16string& (*word)(std::size_t)) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += u' ';
        text += word(i);
    }
    return text;
}

const std::u16string& proseWord(std::size_t i) {
    static const std::u16string words[] = {u"The", u"team", u"will", u"discuss", u"the", u"new", u"plan", u"on",
                                           u"Monday,", u"and", u"most", u"letters", u"are", u"answered", u"within",
                                           u"a", u"week."};
    return words[(i * 7 + i / 17) % std::size(words)];
}

const std::u16string& editedProseWord(std::size_t i) {
    static const std::u16string edit = u"rewritten";
    return i % 50 == 25 ? edit : proseWord(i);
}

const std::u16string& distinctWord(std::size_t i) {
    static std::vector<std::u16string> words;
    while (words.size() <= i) words.push_back(u"w" + platform::foundation::toUtf16(std::to_string(words.size())));
    return words[i];
}

const std::u16string& interleavedWord(std::size_t i) {
    static const std::u16string filler = u"x";
    return i % 2 ? filler : distinctWord(i / 2);
}

Texts textsFor(int kind) {
    switch (kind) {
    case 0:
        return {u"We recieve many letters every day and most of them are answered within a week by the team.",
                u"We receive lots of letters each day, and the team answers most of them within a week."};
    case 1: return {repeatedWords(10'000, proseWord), repeatedWords(10'000, editedProseWord)};
    case 2: {
        std::u16string alternating;
        for (int i = 0; i < 4'000; ++i) alternating += i % 2 ? u"b " : u"a ";
        return {alternating, u"b " + alternating};
    }
    case 3: return {std::u16string(16'000, u' '), std::u16string(16'000, u' ')};
    default: return {repeatedWords(5'000, distinctWord), repeatedWords(10'000, interleavedWord)};
    }
}

// What a word comparison cannot do without: both texts split, every word lowercased.
std::size_t bareWork(const Texts& texts) {
    std::size_t total = 0;
    for (const auto* text : {&texts.from, &texts.to}) {
        for (const auto& word : SimpleDiff::splitWords(*text)) total += platform::foundation::lowercased(word).size();
    }
    return total;
}

double secondsPerRun(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    int runs = 0;
    do {
        benchmark::DoNotOptimize(work());
        ++runs;
    } while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void WordDiff(benchmark::State& state) {
    const Texts texts = textsFor(static_cast<int>(state.range(0)));
    const auto oldWords = SimpleDiff::splitWords(texts.from);
    const auto newWords = SimpleDiff::splitWords(texts.to);
    for (auto _ : state) benchmark::DoNotOptimize(SimpleDiff::diff(SimpleDiff::splitWords(texts.from), SimpleDiff::splitWords(texts.to)));
    const double ours = secondsPerRun([&] { return SimpleDiff::diff(SimpleDiff::splitWords(texts.from), SimpleDiff::splitWords(texts.to)).size(); });
    const double bare = secondsPerRun([&] { return bareWork(texts); });
    state.counters["words"] = static_cast<double>(oldWords.size() + newWords.size());
    state.counters["bare_us"] = bare * 1e6;
    state.counters["ratio"] = ours / bare;
}
BENCHMARK(WordDiff)
    ->ArgName("text")  // 0 sentence, 1 prose, 2 alternating, 3 spaces, 4 one-word runs at the edges
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

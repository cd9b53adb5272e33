// The on-device language detection that runs on the main thread for every
// card that opens on sentences: a text of ten sentences through the
// detector's text form (a new recogniser, the text's conversion, the
// threshold, the mapping to a variant and the log line) beside the bare CLD2
// call on the same text already in UTF-8, and the ratio of the two.
#include "Scribora/selection-tools/LanguageDetector.hpp"

#include "platform/foundation/Text.hpp"

#include "bench/TimedBesideBareWork.hpp"

#include <benchmark/benchmark.h>
#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Scribora::LanguageDetector;

// Log lines go to a store of their own, not the user's.
void useBenchHome() {
    static const bool done = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "scribora-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        ::setenv("SCRIBORA_HOME", pattern.c_str(), 1);
        return true;
    }();
    (void)done;
}

const std::u16string& tenSentences(int language) {
    static const std::u16string english =
        u"The committee met on Tuesday to discuss the budget for next year. Several members asked for more time "
        u"to read the report. The chair agreed to postpone the vote by one week. Meanwhile the finance team will "
        u"answer the open questions. Most of them concern the cost of the new offices. Some members would rather "
        u"keep the old building. Others point out that its heating is far too expensive. A short survey of the "
        u"staff is planned for the coming days. Its results will be shared before the next meeting. Everyone "
        u"hopes that a decision can then be reached quickly.";
    static const std::u16string german =
        u"Der Ausschuss hat sich am Dienstag getroffen, um den Haushalt zu besprechen. Mehrere Mitglieder baten "
        u"um mehr Zeit für den Bericht. Die Vorsitzende verschob die Abstimmung um eine Woche. In der "
        u"Zwischenzeit beantwortet das Finanzteam die offenen Fragen. Die meisten betreffen die Kosten der neuen "
        u"Büros. Einige Mitglieder würden lieber im alten Gebäude bleiben. Andere weisen darauf hin, dass seine "
        u"Heizung viel zu teuer ist. Eine kurze Umfrage unter den Mitarbeitern ist geplant. Ihre Ergebnisse "
        u"werden vor der nächsten Sitzung vorgestellt. Alle hoffen, dass dann schnell entschieden wird.";
    return language == 0 ? english : german;
}

bool bareDetection(const std::string& utf8) {
    const CLD2::CLDHints hints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
    CLD2::Language languages[3];
    int percents[3];
    double scores[3];
    int textBytes = 0;
    bool isReliable = false;
    int validPrefixBytes = 0;
    CLD2::ExtDetectLanguageSummaryCheckUTF8(utf8.data(), static_cast<int>(utf8.size()), true, &hints, 0, languages,
                                            percents, scores, nullptr, &textBytes, &isReliable, &validPrefixBytes);
    return isReliable && percents[0] >= 90;
}

void DetectTenSentences(benchmark::State& state) {
    useBenchHome();
    const std::u16string& text = tenSentences(static_cast<int>(state.range(0)));
    const std::string utf8 = platform::foundation::toUtf8(text);
    const auto detect = [&] {
        return LanguageDetector::detectLanguageLocally(text, LanguageDetector::kConfidenceThreshold).supportedVariant() !=
               nullptr;
    };
    if (!detect() || !bareDetection(utf8)) state.SkipWithError("the text was not detected");
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(detect()); },
        [&] { benchmark::DoNotOptimize(bareDetection(utf8)); });
}
BENCHMARK(DetectTenSentences)->UseManualTime()->ArgName("text")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);  // 0 English, 1 German

}  // namespace

BENCHMARK_MAIN();

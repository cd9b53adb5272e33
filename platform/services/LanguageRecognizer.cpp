#include "platform/services/LanguageRecognizer.hpp"

#include "platform/foundation/Text.hpp"

#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <algorithm>
#include <climits>
#include <mutex>

namespace platform::services {

namespace {

std::mutex& factoryMutex() {
    static std::mutex mutex;
    return mutex;
}

LanguageRecognizer::Factory& installedFactory() {
    static LanguageRecognizer::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<LanguageRecognizer> LanguageRecognizer::make() {
    Factory factory;
    {
        std::lock_guard lock(factoryMutex());
        factory = installedFactory();
    }
    if (factory) return factory();
    return std::make_unique<CLD2LanguageRecognizer>();
}

LanguageRecognizer::Factory LanguageRecognizer::install(Factory factory) {
    std::lock_guard lock(factoryMutex());
    return std::exchange(installedFactory(), std::move(factory));
}

void CLD2LanguageRecognizer::processString(std::u16string_view text) {
    // Ill-formed UTF-16 arrives as U+FFFD, so CLD2 only ever sees valid UTF-8.
    if (!text_.empty()) text_ += ' ';
    text_ += foundation::toUtf8(text);
}

std::vector<LanguageHypothesis> CLD2LanguageRecognizer::languageHypotheses(std::size_t maximum) const {
    if (maximum == 0 || text_.empty()) return {};
    const int length = static_cast<int>(std::min<std::size_t>(text_.size(), INT_MAX));
    const CLD2::CLDHints hints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
    CLD2::Language languages[3];
    int percents[3];
    double scores[3];
    int textBytes = 0;
    bool isReliable = false;
    int validPrefixBytes = 0;
    CLD2::ExtDetectLanguageSummaryCheckUTF8(text_.data(), length, true, &hints, 0, languages, percents, scores,
                                            nullptr, &textBytes, &isReliable, &validPrefixBytes);

    std::vector<LanguageHypothesis> hypotheses;
    for (int i = 0; i < 3 && hypotheses.size() < maximum; ++i) {
        if (languages[i] == CLD2::UNKNOWN_LANGUAGE || languages[i] == CLD2::TG_UNKNOWN_LANGUAGE || percents[i] <= 0) {
            continue;
        }
        double probability = percents[i] / 100.0;
        if (!isReliable) probability = std::min(probability, kUnreliableCeiling);
        hypotheses.push_back({platformLanguageCode(CLD2::LanguageCode(languages[i])), probability});
    }
    return hypotheses;
}

std::string platformLanguageCode(std::string_view cld2Code) {
    if (cld2Code == "iw") return "he";
    if (cld2Code == "jw") return "jv";
    if (cld2Code == "no") return "nb";
    if (cld2Code == "zh") return "zh-Hans";
    return std::string(cld2Code);
}

}  // namespace platform::services

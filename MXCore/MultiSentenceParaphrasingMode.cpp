/*
 * Maps paraphrasing modes to the engine's command texts and back, and picks the modes offered for
 * a language and account. Both directions and the JSON codec rest on one table indexed by the enum
 * value, so the table and the enum must keep the same order.
 */
#include "MXCore/MultiSentenceParaphrasingMode.hpp"

#include <algorithm>

namespace MXCore {

namespace {

using Mode = MultiSentenceParaphrasingMode;
using Language = ParaphrasingLanguage;

// Also the order in which premium English gets its modes.
constexpr std::array<Mode, kParaphrasingModeCount> kAllModes{
    Mode::standard, Mode::fluency, Mode::formal,   Mode::simple,    Mode::creative, Mode::expand,
    Mode::shorten,  Mode::academic, Mode::natural, Mode::undefined, Mode::custom,
};

// Position is meaning: Mode::simple has value 3 and so gives "PPHR_SIMPLIFY". Inserting a mode in
// the enum alone would shift the texts after it.
constexpr std::array<std::string_view, kParaphrasingModeCount> kRawValues{
    "PPHR_STANDARD", "PPHR_FLUENCY",  "PPHR_FORMAL",  "PPHR_SIMPLIFY", "PPHR_CREATIVE", "PPHR_EXPAND",
    "PPHR_SHORTEN",  "PPHR_ACADEMIC", "PPHR_NATURAL", "undefined",     "CUSTOM",
};

// Arabic, Catalan and Galician are not listed, so supportedModes gives an empty list for them.
constexpr std::array<Language, 23> kParaphrasingLanguages{
    Language::af, Language::zh, Language::da, Language::nl, Language::en, Language::fr,
    Language::de, Language::hi, Language::id, Language::it, Language::jp, Language::ms,
    Language::no, Language::pl, Language::pt, Language::ro, Language::ru, Language::es,
    Language::sv, Language::tl, Language::tr, Language::uk, Language::vi,
};

bool contains(const auto& list, auto value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

const std::array<MultiSentenceParaphrasingMode, kParaphrasingModeCount>& allParaphrasingModes() { return kAllModes; }

std::string_view rawValue(MultiSentenceParaphrasingMode mode) { return kRawValues[static_cast<std::size_t>(mode)]; }

// The match is exact, including case; an unknown text gives nullopt.
std::optional<MultiSentenceParaphrasingMode> paraphrasingModeFromRawValue(std::string_view text) {
    for (auto mode : kAllModes) {
        if (rawValue(mode) == text) return mode;
    }
    return std::nullopt;
}

std::vector<MultiSentenceParaphrasingMode> supportedModes(ParaphrasingLanguage language, bool isPremium) {
    if (!contains(kParaphrasingLanguages, language)) return {};
    if (isPremium) {
        // This is the full list, undefined and custom included.
        if (language == Language::en) return {kAllModes.begin(), kAllModes.end()};
        if (contains(std::array{Language::de, Language::fr, Language::nl, Language::pt, Language::es}, language)) {
            // The order differs from the enum's, and fluency, natural and undefined are left out.
            return {Mode::expand, Mode::standard, Mode::formal,  Mode::academic,
                    Mode::simple, Mode::creative, Mode::shorten, Mode::custom};
        }
        return {Mode::standard};
    }
    if (language == Language::en) return {Mode::standard, Mode::fluency};
    return {Mode::standard};
}

}  // namespace MXCore

namespace platform::foundation::json {

// Uses the same lookup as above, so a text written by encode reads back as the same mode.
MXCore::MultiSentenceParaphrasingMode Codec<MXCore::MultiSentenceParaphrasingMode>::decode(const Json& value) {
    return decodeRawValue(value, MXCore::paraphrasingModeFromRawValue, "a paraphrasing mode");
}

Json Codec<MXCore::MultiSentenceParaphrasingMode>::encode(MXCore::MultiSentenceParaphrasingMode mode) {
    return std::string(MXCore::rawValue(mode));
}

}  // namespace platform::foundation::json

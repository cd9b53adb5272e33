#pragma once

#include "platform/foundation/Json.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MXCore {

// The languages the engine can paraphrase in. The raw value is the English
// name; the case name is the short code the engine receives as the dialect.
enum class ParaphrasingLanguage : std::uint8_t {
    none, de, en, fr, nl, pt, es, zh, da, it, jp, pl, ru, sv, uk, ar, ca, gl, af, hi, id, ms, no, ro, tl, tr, vi,
};

inline constexpr std::size_t kParaphrasingLanguageCount = 27;

const std::array<ParaphrasingLanguage, kParaphrasingLanguageCount>& allParaphrasingLanguages();
// The English name ("German"); the empty text for `none`; Afrikaans is "Africaans".
std::string_view rawValue(ParaphrasingLanguage language);
// The case name ("de", "jp", "none").
std::string_view caseName(ParaphrasingLanguage language);
std::optional<ParaphrasingLanguage> paraphrasingLanguageFromRawValue(std::string_view rawValue);
// The current locale's name for the raw value taken as a language identifier, or "none".
std::string localizedName(ParaphrasingLanguage language);

}  // namespace MXCore

template <>
struct platform::foundation::json::Codec<MXCore::ParaphrasingLanguage> {
    static MXCore::ParaphrasingLanguage decode(const Json& value);
    static Json encode(MXCore::ParaphrasingLanguage language);
};

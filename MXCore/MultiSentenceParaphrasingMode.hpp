#pragma once

#include "MXCore/ParaphrasingLanguage.hpp"

#include "platform/foundation/Json.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace MXCore {

// The paraphrasing modes; the raw value is the command text the engine understands.
enum class MultiSentenceParaphrasingMode {
    standard, fluency, formal, simple, creative, expand, shorten, academic, natural, undefined, custom,
};

inline constexpr std::size_t kParaphrasingModeCount = 11;

const std::array<MultiSentenceParaphrasingMode, kParaphrasingModeCount>& allParaphrasingModes();
std::string_view rawValue(MultiSentenceParaphrasingMode mode);
std::optional<MultiSentenceParaphrasingMode> paraphrasingModeFromRawValue(std::string_view rawValue);

// The modes the engine offers for `language` to a free or premium account.
std::vector<MultiSentenceParaphrasingMode> supportedModes(ParaphrasingLanguage language, bool isPremium);

}  // namespace MXCore

template <>
struct platform::foundation::json::Codec<MXCore::MultiSentenceParaphrasingMode> {
    static MXCore::MultiSentenceParaphrasingMode decode(const Json& value);
    static Json encode(MXCore::MultiSentenceParaphrasingMode mode);
};

#pragma once

#include "MXCore/ParaphrasingLanguage.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

// One style in which a sentence can be paraphrased. A mode is its identifier:
// two modes with the same `id` are equal whatever languages they carry.
struct ParaphrasingMode {
    // The languages a mode is offered in, split by account kind; or all of them.
    struct SupportedLanguages {
        bool all = false;
        std::set<MXCore::ParaphrasingLanguage> nonPremium;
        std::set<MXCore::ParaphrasingLanguage> premium;

        static SupportedLanguages everyLanguage() { return {true, {}, {}}; }
        static SupportedLanguages languages(std::set<MXCore::ParaphrasingLanguage> nonPremium,
                                            std::set<MXCore::ParaphrasingLanguage> premium) {
            return {false, std::move(nonPremium), std::move(premium)};
        }
    };

    std::string id;
    SupportedLanguages supportedLanguages;

    // The nine modes, in catalogue order.
    static const std::vector<ParaphrasingMode>& allModes();
    // The catalogue mode with exactly this identifier.
    static std::optional<ParaphrasingMode> withID(std::string_view id);

    friend bool operator==(const ParaphrasingMode& a, const ParaphrasingMode& b) { return a.id == b.id; }
};

}  // namespace Scribora

template <>
struct std::hash<Scribora::ParaphrasingMode> {
    std::size_t operator()(const Scribora::ParaphrasingMode& mode) const noexcept {
        return std::hash<std::string>()(mode.id);
    }
};

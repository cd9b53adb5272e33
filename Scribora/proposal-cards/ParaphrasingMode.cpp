#include "Scribora/proposal-cards/ParaphrasingMode.hpp"

namespace Scribora {

using MXCore::ParaphrasingLanguage;

const std::vector<ParaphrasingMode>& ParaphrasingMode::allModes() {
    using L = ParaphrasingLanguage;
    static const std::vector<ParaphrasingMode> modes = [] {
        const std::set<L> six{L::en, L::de, L::fr, L::nl, L::pt, L::es};
        const auto premiumOnly = [](std::set<L> languages) {
            return SupportedLanguages::languages({}, std::move(languages));
        };
        return std::vector<ParaphrasingMode>{
            {"general", SupportedLanguages::everyLanguage()},
            {"formality", premiumOnly(six)},
            {"paraphrase", SupportedLanguages::languages({L::en}, {L::en})},
            {"shortened", premiumOnly(six)},
            {"simplicity", premiumOnly(six)},
            {"creative", premiumOnly(six)},
            {"expanded", premiumOnly(six)},
            {"academic", premiumOnly(six)},
            {"natural", premiumOnly({L::en})},
        };
    }();
    return modes;
}

std::optional<ParaphrasingMode> ParaphrasingMode::withID(std::string_view id) {
    for (const auto& mode : allModes()) {
        if (mode.id == id) return mode;
    }
    return std::nullopt;
}

}  // namespace Scribora

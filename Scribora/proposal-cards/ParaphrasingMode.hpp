#pragma once

// One style in which a sentence can be paraphrased. A mode is its identifier:
// two modes with the same `id` are equal whatever languages they carry, and
// everything else a mode shows or sends (title, icon, order, analytics
// strength, server and engine names) follows from the identifier, so a mode
// stored by identifier and read back behaves as the catalogue's. The
// identifier "all" names no mode of the catalogue; a filter set to it stands
// for every mode.

#include "MXCore/MultiSentenceParaphrasingMode.hpp"
#include "MXCore/ParaphrasingLanguage.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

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

    // The nine modes, in catalogue order (not the display order: sort by sortIndex()).
    static const std::vector<ParaphrasingMode>& allModes();
    static const std::vector<ParaphrasingMode>& allCases() { return allModes(); }
    // The catalogue mode with exactly this identifier; none for "all" and any other text.
    static std::optional<ParaphrasingMode> withID(std::string_view id);
    static std::optional<ParaphrasingMode> fromRawValue(std::string_view rawValue) { return withID(rawValue); }
    // The catalogue's "natural".
    static const ParaphrasingMode& natural();

    const std::string& rawValue() const { return id; }

    // The localized title, looked up once per key and kept; the empty text
    // (without a lookup) for an identifier outside the catalogue and "all".
    const std::string& title() const;
    const std::string& localizedTitle() const { return title(); }
    const std::string& localizedName() const { return title(); }
    const ImageResource& icon() const;
    // The display order, ascending: "all" first, unknown identifiers last.
    int sortIndex() const;
    // Sent beside `serverName()` in the paraphrasing analytics.
    int strength() const;
    // The mode's name for the backend and for analytics ("STANDARD").
    std::string_view serverName() const;
    // The engine's mode for a paraphrase request.
    MXCore::MultiSentenceParaphrasingMode coreMode() const;

    // The engine's paraphrasing language of a variant's language ("en-GB" ->
    // en); none where the engine has no such language under that code
    // ("ja-JP": the engine calls Japanese jp), and for Arabic, Catalan and Galician.
    static std::optional<MXCore::ParaphrasingLanguage> paraphrasingLanguage(SupportedLanguageVariant variant);

    friend bool operator==(const ParaphrasingMode& a, const ParaphrasingMode& b) { return a.id == b.id; }
};

}  // namespace Scribora

template <>
struct std::hash<Scribora::ParaphrasingMode> {
    std::size_t operator()(const Scribora::ParaphrasingMode& mode) const noexcept {
        return std::hash<std::string>()(mode.id);
    }
};

/*
 * Derives everything a mode shows or sends from its identifier, and holds the catalogue of modes.
 * One static table has a row for each known identifier, and each accessor scans it through
 * traitsOf for one column, so a mode built from any string still gets an answer. The catalogue is
 * a second static list, pairing identifiers with languages; a new mode needs an entry in both. The
 * language lookup at the end uses neither list: it matches the start of a variant code against the
 * engine's case names.
 */
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"

#include <array>

namespace Scribora {

using MXCore::MultiSentenceParaphrasingMode;
using MXCore::ParaphrasingLanguage;

namespace {

// What follows from an identifier.
struct ModeTraits {
    std::string_view id;
    const LocalizedEntry* title;  // nullptr: the empty text
    // A function, called when the icon is asked for, not when the table is built; traitsOf's
    // callers rely on it not being null.
    const ImageResource& (*icon)();
    // Gaps leave room between neighbours: "natural" with 21 sorts right after "paraphrase" with 20
    // and before "formality" with 30.
    int sortIndex;
    int strength;
    std::string_view serverName;
    MultiSentenceParaphrasingMode coreMode;
};

using M = MultiSentenceParaphrasingMode;

// The size is spelled out and must match the rows: an eleventh row does not compile until it is
// raised, and raising it without a row leaves an entry with an empty id and a null icon function.
const std::array<ModeTraits, 10>& knownTraits() {
    static const std::array<ModeTraits, 10> traits{{
        {"general", &Strings::ErrorCardRephrasingLabelGeneral, &ImageResource::pphrModeStandard, 10, 2, "STANDARD",
         M::standard},
        {"formality", &Strings::ErrorCardRephrasingLabelFormal, &ImageResource::pphrModeFormal, 30, 9, "FORMAL",
         M::formal},
        {"paraphrase", &Strings::ErrorCardRephrasingLabelFluent, &ImageResource::pphrModeFluency, 20, 0, "FLUENCY",
         M::fluency},
        {"shortened", &Strings::ErrorCardRephrasingLabelShort, &ImageResource::pphrModeShorten, 40, 7, "SHORTEN",
         M::shorten},
        {"simplicity", &Strings::ErrorCardRephrasingLabelSimple, &ImageResource::pphrModeSimple, 50, 10, "SIMPLE",
         M::simple},
        {"creative", &Strings::ErrorCardRephrasingLabelCreative, &ImageResource::pphrModeCreative, 60, 6, "CREATIVE",
         M::creative},
        {"expanded", &Strings::ErrorCardRephrasingLabelExpanded, &ImageResource::pphrModeExpand, 70, 8, "EXPANDED",
         M::expand},
        {"academic", &Strings::ErrorCardRephrasingLabelAcademic, &ImageResource::pphrModeAcademic, 80, 99,
         "ACADEMIC", M::academic},
        {"natural", &Strings::ErrorCardRephrasingLabelNatural, &ImageResource::pphrModeHumanizer, 21, 12, "NATURAL",
         M::natural},
        {"all", &Strings::ErrorCardRephrasingLabelAll, &ImageResource::iconParaphrase, 0, -1, "UNDEFINED",
         M::standard},
    }};
    return traits;
}

// Exact, case-sensitive match, so "General" gets the fallback row: no title, order 99999, and the
// server and engine names of "general". Both kinds of row are static, so the reference stays
// valid.
const ModeTraits& traitsOf(std::string_view id) {
    static const ModeTraits unknown{"", nullptr, &ImageResource::iconParaphrase, 99999, 2, "STANDARD", M::standard};
    for (const auto& traits : knownTraits()) {
        if (traits.id == id) return traits;
    }
    return unknown;
}

}  // namespace

const std::vector<ParaphrasingMode>& ParaphrasingMode::allModes() {
    using L = ParaphrasingLanguage;
    static const std::vector<ParaphrasingMode> modes = [] {
        const std::set<L> six{L::en, L::de, L::fr, L::nl, L::pt, L::es};
        // The empty first set is the non-premium one.
        const auto premiumOnly = [](std::set<L> languages) {
            return SupportedLanguages::languages({}, std::move(languages));
        };
        // "natural" has to stay the last entry, because natural() returns the back of this list.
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

const ParaphrasingMode& ParaphrasingMode::natural() { return allModes().back(); }

const std::string& ParaphrasingMode::title() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    const auto* entry = traitsOf(id).title;
    return entry ? (*entry)() : empty;
}

const ImageResource& ParaphrasingMode::icon() const { return traitsOf(id).icon(); }
int ParaphrasingMode::sortIndex() const { return traitsOf(id).sortIndex; }
int ParaphrasingMode::strength() const { return traitsOf(id).strength; }
std::string_view ParaphrasingMode::serverName() const { return traitsOf(id).serverName; }
MultiSentenceParaphrasingMode ParaphrasingMode::coreMode() const { return traitsOf(id).coreMode; }

std::optional<ParaphrasingLanguage> ParaphrasingMode::paraphrasingLanguage(SupportedLanguageVariant variant) {
    using L = ParaphrasingLanguage;
    // The engine's languages that a variant can name, in the order they are tried.
    static constexpr std::array<L, 24> candidates{L::none, L::af, L::zh, L::da, L::nl, L::en, L::fr, L::de,
                                                  L::hi,   L::id, L::it, L::jp, L::ms, L::no, L::pl, L::pt,
                                                  L::ro,   L::ru, L::es, L::sv, L::tl, L::tr, L::uk, L::vi};
    // The first non-empty subtag of the code (between "-" signs).
    const std::string_view code = variant.variantCode();
    std::string_view subtag;
    // Skips empty subtags: for "-en" the first pass finds the dash at 0 and moves start to 1, the
    // second takes "en". An empty code, or one of dashes alone, ends the loop with subtag still
    // empty.
    for (std::size_t start = 0; start <= code.size();) {
        // When no dash is left, find returns npos and min turns it into the end of the code, so
        // "fr" is taken whole.
        const std::size_t dash = std::min(code.find('-', start), code.size());
        if (dash > start) {
            subtag = code.substr(start, dash - start);
            break;
        }
        start = dash + 1;
    }
    for (const L candidate : candidates) {
        if (MXCore::caseName(candidate) == subtag) return candidate;
    }
    return std::nullopt;
}

}  // namespace Scribora

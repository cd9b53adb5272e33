/*
 * Checks the table behind a paraphrasing mode: titles, icon, order, strength and server name as
 * they follow from the identifier, then lookup, equality, display order and the language each
 * supported variant maps to. Titles need the application's resources, so the suite sets the main
 * bundle before its first test and clears it after the last one. Expected values are written out
 * in full, so a change in the mode's own table needs the same change here.
 */
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"

#include "platform/foundation/Bundle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Scribora {
namespace {

using platform::foundation::Bundle;
using MXCore::MultiSentenceParaphrasingMode;
using MXCore::ParaphrasingLanguage;

class ParaphrasingModeTest : public ::testing::Test {
protected:
    // The titles come from the application's string table, looked up once.
    static void SetUpTestSuite() { Bundle::setMain(Bundle::open(SCRIBORA_APP_SHELL_RESOURCES)); }
    // The main bundle is shared by the whole process, so it is cleared for suites that run later.
    static void TearDownTestSuite() { Bundle::setMain(std::nullopt); }
};

TEST_F(ParaphrasingModeTest, EverythingAModeShowsAndSendsFollowsFromItsIdentifier) {
    using M = MultiSentenceParaphrasingMode;
    struct Case {
        const char* id;
        const char* title;
        const char* icon;
        int sortIndex;
        int strength;
        const char* serverName;
        M coreMode;
    };
    // The last two rows are not in the catalogue. "all" sends UNDEFINED with -1, yet maps to the
    // standard core mode. An identifier that is not known gets an empty title and the sort index
    // 99999, behind all others, and sends what general sends: strength 2 and STANDARD.
    const Case cases[] = {
        {"general", "Standard", "pphr_mode_standard", 10, 2, "STANDARD", M::standard},
        {"formality", "Formal", "pphr_mode_formal", 30, 9, "FORMAL", M::formal},
        {"paraphrase", "Fluent", "pphr_mode_fluency", 20, 0, "FLUENCY", M::fluency},
        {"shortened", "Shorter", "pphr_mode_shorten", 40, 7, "SHORTEN", M::shorten},
        {"simplicity", "Simple", "pphr_mode_simple", 50, 10, "SIMPLE", M::simple},
        {"creative", "Creative", "pphr_mode_creative", 60, 6, "CREATIVE", M::creative},
        {"expanded", "Longer", "pphr_mode_expand", 70, 8, "EXPANDED", M::expand},
        {"academic", "Academic", "pphr_mode_academic", 80, 99, "ACADEMIC", M::academic},
        {"natural", "Natural", "pphr_mode_humanizer", 21, 12, "NATURAL", M::natural},
        {"all", "All", "icon_paraphrase", 0, -1, "UNDEFINED", M::standard},
        {"retired-mode", "", "icon_paraphrase", 99999, 2, "STANDARD", M::standard},
    };
    for (const auto& c : cases) {
        // Languages play no part.
        const ParaphrasingMode mode{c.id, ParaphrasingMode::SupportedLanguages::languages({}, {})};
        EXPECT_EQ(mode.title(), c.title) << c.id;
        EXPECT_EQ(mode.localizedTitle(), c.title) << c.id;
        EXPECT_EQ(mode.localizedName(), c.title) << c.id;
        EXPECT_EQ(mode.icon().name, c.icon) << c.id;
        EXPECT_EQ(mode.sortIndex(), c.sortIndex) << c.id;
        EXPECT_EQ(mode.strength(), c.strength) << c.id;
        EXPECT_EQ(mode.serverName(), c.serverName) << c.id;
        EXPECT_EQ(mode.coreMode(), c.coreMode) << c.id;
        EXPECT_EQ(mode.rawValue(), c.id);
    }
}

TEST_F(ParaphrasingModeTest, LookupIsExactAndIdentityIsTheIdentifier) {
    // Near misses: the lookup neither ignores case nor trims, and "all" can be built but not
    // looked up.
    for (const char* id : {"all", "Formality", "", "general "}) {
        EXPECT_EQ(ParaphrasingMode::withID(id), std::nullopt) << id;
        EXPECT_EQ(ParaphrasingMode::fromRawValue(id), std::nullopt) << id;
    }
    const auto natural = ParaphrasingMode::fromRawValue("natural");
    ASSERT_TRUE(natural);
    // Ninth in the catalogue, though its sort index 21 puts it third on display.
    EXPECT_EQ(*natural, ParaphrasingMode::allCases()[8]);
    EXPECT_EQ(ParaphrasingMode::natural(), *natural);
    EXPECT_TRUE(natural->supportedLanguages.nonPremium.empty());
    EXPECT_EQ(natural->supportedLanguages.premium, (std::set{ParaphrasingLanguage::en}));
    // Same address, so both names give one list and not two equal copies.
    EXPECT_EQ(&ParaphrasingMode::allCases(), &ParaphrasingMode::allModes());

    // Built by hand, not taken from the catalogue. Equal modes must also have equal hashes, or
    // hashed containers could hold one mode twice.
    const ParaphrasingMode formality{"formality", ParaphrasingMode::SupportedLanguages::everyLanguage()};
    EXPECT_EQ(formality, *ParaphrasingMode::withID("formality"));
    EXPECT_EQ(std::hash<ParaphrasingMode>()(formality), std::hash<ParaphrasingMode>()(*ParaphrasingMode::withID("formality")));
}

TEST_F(ParaphrasingModeTest, DisplayOrderIsBySortIndex) {
    // A copy, so that sorting leaves the shared catalogue in its own order.
    auto modes = ParaphrasingMode::allModes();
    std::stable_sort(modes.begin(), modes.end(),
                     [](const ParaphrasingMode& a, const ParaphrasingMode& b) { return a.sortIndex() < b.sortIndex(); });
    std::vector<std::string> ids;
    for (const auto& mode : modes) ids.push_back(mode.id);
    // The mode natural with 21 falls between paraphrase with 20 and formality with 30.
    EXPECT_EQ(ids, (std::vector<std::string>{"general", "paraphrase", "natural", "formality", "shortened", "simplicity",
                                             "creative", "expanded", "academic"}));
}

TEST_F(ParaphrasingModeTest, ParaphrasingLanguageOfEverySupportedVariant) {
    using L = ParaphrasingLanguage;
    // Regional variants share one language, so de-DE, de-AT and de-CH all give de.
    const std::map<std::string, L> supported{
        {"da-DK", L::da}, {"de-DE", L::de}, {"de-AT", L::de}, {"de-CH", L::de}, {"en-US", L::en}, {"en-AU", L::en},
        {"en-CA", L::en}, {"en-GB", L::en}, {"en-NZ", L::en}, {"en-ZA", L::en}, {"es", L::es},    {"fr", L::fr},
        {"it", L::it},    {"nl", L::nl},    {"no", L::no},    {"pl-PL", L::pl}, {"pt-BR", L::pt}, {"pt-PT", L::pt},
        {"pt-AO", L::pt}, {"ro-RO", L::ro}, {"ru-RU", L::ru}, {"sv", L::sv},    {"tl-PH", L::tl}, {"uk-UA", L::uk},
        {"zh-CN", L::zh},
    };
    // Among the rest: "ja-JP" (the engine calls Japanese jp), "ar", "ca-ES-valencia", "gl-ES".
    for (const auto variant : SupportedLanguageVariant::allCases()) {
        const std::string code(variant.variantCode());
        const auto found = supported.find(code);
        // A variant missing from the table is expected to have no language, so a variant that
        // gains one fails here until it is listed.
        const auto expected = found == supported.end() ? std::nullopt : std::optional(found->second);
        EXPECT_EQ(ParaphrasingMode::paraphrasingLanguage(variant), expected) << code;
    }
}

}  // namespace
}  // namespace Scribora

/*
 * Checks the language types and the settings built on them: parsing of codes, names, the stored
 * forms of preferred languages, variants and mother tongue, and their first seeding. Tests of the
 * types work mostly on plain values. Those with the fixture compare raw text in suite with what
 * store reports, so they pin both the stored format and its reading. Seeding runs as a task, so
 * its results are read after the loop has run.
 */
#include "Scribora/settings-store/tests/SettingsTestEnvironment.hpp"

#include "Scribora/settings-store/LanguageSeeding.hpp"
#include "Scribora/settings-store/PreferredUserLanguage.hpp"
#include "Scribora/settings-store/SupportedLanguage.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"

#include "platform/ui/Assets.hpp"

#include <gmock/gmock.h>

#include <set>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using foundation::PropertyValue;
using ::testing::ElementsAre;
using V = SupportedLanguageVariant;
using P = PreferredUserLanguage;

class LanguagesTests : public testing::SettingsTest {};

TEST(SupportedLanguageVariantTests, CasesKeepTheirDeclarationOrderAndCodes) {
    const auto& all = V::allCases();
    ASSERT_EQ(all.size(), 41u);
    EXPECT_EQ(all.front().variantCode(), "ar");
    EXPECT_EQ(all[5].variantCode(), "ca-ES-valencia");
    EXPECT_EQ(all[11].variantCode(), "en-US");
    EXPECT_EQ(all[27].variantCode(), "no");
    EXPECT_EQ(all.back().variantCode(), "zh-CN");
    // Each case must survive the trip through its raw value, which also proves that no two cases
    // share one.
    for (auto variant : all) EXPECT_EQ(V::fromRawValue(variant.rawValue()), variant);
    EXPECT_EQ(V(V::ca_es_valencia).caseName(), "ca_es_valencia");
}

TEST(SupportedLanguageVariantTests, ParsesCodesLeniently) {
    struct Case {
        const char* code;
        std::optional<V> expected;
    };
    // Letter case and the choice of hyphen or underscore do not matter, but the whole code must
    // name a variant: es does, while en and de do not. A doubled hyphen is not folded into one.
    const Case cases[] = {
        {"en-US", V::en_us},      {"en_us", V::en_us},      {"EN-us", V::en_us},     {"ca_es_VALENCIA", V::ca_es_valencia},
        {"es", V::es},            {"pt_BR", V::pt_br},      {"SV", V::sv},           {"de", std::nullopt},
        {"en", std::nullopt},     {"es-ES", std::nullopt},  {"nl-NL", std::nullopt}, {"", std::nullopt},
        {"en--US", std::nullopt},
    };
    for (const auto& c : cases) {
        // Created anew for each case, so that an entry from an earlier one cannot satisfy the
        // check.
        foundation::LogCapture logs;
        EXPECT_EQ(V::fromVariantCode(c.code), c.expected) << c.code;
        EXPECT_EQ(logs.contains("language code is not supported or invalid"), !c.expected) << c.code;
    }
}

TEST(SupportedLanguageVariantTests, UnknownCodeIsLoggedAtInfoLevel) {
    foundation::LogCapture logs;
    EXPECT_FALSE(V::fromVariantCode("es_es"));
    ASSERT_EQ(logs.entries().size(), 1u);
    // Text arguments are private in the log.
    EXPECT_EQ(logs.entries()[0].message, "<private> > language code is not supported or invalid: <private>");
    EXPECT_EQ(logs.entries()[0].category, "SupportedLanguageVariant");
    EXPECT_EQ(logs.entries()[0].level, foundation::LogLevel::info);
}

TEST(SupportedLanguageVariantTests, ClosestToTakesTheFirstVariantInDeclarationOrder) {
    struct Case {
        const char* code;
        std::optional<V> expected;
    };
    // The code is matched as a prefix of the variant codes, ignoring case: e finds el-GR, the
    // first code that starts with it, and the empty text fits the very first variant, ar. It does
    // not work the other way round, so en-IN finds nothing although en would.
    const Case cases[] = {
        {"en", V::en_us},       {"de", V::de_de},          {"pt", V::pt_br},  {"ca", V::ca_es},
        {"en-gb", V::en_gb},    {"e", V::el_gr},           {"", V::ar},       {"ca-ES-valencia", V::ca_es_valencia},
        {"ca-es", V::ca_es},    {"EN", V::en_us},          {"en-IN", std::nullopt}, {"nb", std::nullopt},
        {"zh-TW", std::nullopt},
    };
    for (const auto& c : cases) {
        foundation::LogCapture logs;
        EXPECT_EQ(V::closestTo(c.code), c.expected) << c.code;
        EXPECT_EQ(logs.contains("language code is not supported or invalid"), !c.expected) << c.code;
    }
}

TEST(SupportedLanguageVariantTests, LanguageCodeAndTranslationLanguage) {
    EXPECT_EQ(V(V::ca_es_valencia).languageCode(), "ca");
    EXPECT_EQ(V(V::en_gb).languageCode(), "en");
    EXPECT_EQ(V(V::sv).languageCode(), "sv");
    // Regional variants share the translation language of their base language. Catalan and
    // Belarusian have none, so callers have to handle an empty result.
    EXPECT_EQ(V(V::de_ch).translationLanguage(), MXCore::TranslationLanguage::de);
    EXPECT_EQ(V(V::ja_jp).translationLanguage(), MXCore::TranslationLanguage::ja);
    EXPECT_EQ(V(V::ca_es).translationLanguage(), std::nullopt);
    EXPECT_EQ(V(V::be_by).translationLanguage(), std::nullopt);
    EXPECT_EQ(V(V::en_us).flagImageName(), "en-us");
}

TEST(SupportedLanguageVariantTests, PickerGroups) {
    // Groups have an order of their own: en_us comes last among the English variants here,
    // although closestTo finds it first in declaration order.
    const auto& groups = V::pickerGroups();
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_THAT(groups[0], ElementsAre(V::nl));
    EXPECT_THAT(groups[1], ElementsAre(V::en_au, V::en_ca, V::en_gb, V::en_us));
    EXPECT_THAT(groups[2], ElementsAre(V::fr));
    EXPECT_THAT(groups[3], ElementsAre(V::de_de, V::de_ch));
    EXPECT_THAT(groups[4], ElementsAre(V::pt_br, V::es));
}

TEST_F(LanguagesTests, DisplayNamesComeFromTheStringTable) {
    EXPECT_EQ(V(V::en_us).displayName(), "English (US)");
    EXPECT_EQ(V(V::en_us).languageName(), "English");
    EXPECT_EQ(V(V::ca_es_valencia).displayName(), "Catalan (Valencian)");
    EXPECT_EQ(V(V::nl).languageName(), "Dutch");
}

TEST(SupportedLanguageVariantTests, FlagImageFallsBackToNotFoundThenToEmpty) {
    std::set<std::string> catalogue{"en-us", "not_found"};
    // The set is captured by reference, so clearing it below takes the images away without
    // installing another resolver.
    platform::ui::setAssetImageResolver([&](const std::string& name) -> std::optional<platform::ui::ImageAsset> {
        if (!catalogue.contains(name)) return std::nullopt;
        return platform::ui::ImageAsset{};
    });
    EXPECT_EQ(V(V::en_us).flagImage().name, "en-us");
    EXPECT_EQ(V(V::de_ch).flagImage().name, "not_found");
    catalogue.clear();
    EXPECT_TRUE(V(V::de_ch).flagImage().isEmpty());
    // The resolver refers to a local set, so leaving it installed would let later tests reach a
    // destroyed object.
    platform::ui::setAssetImageResolver(nullptr);
}

TEST(SupportedLanguageTests, RawValuesDescriptionsAndCoding) {
    const auto& all = SupportedLanguage::allCases();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].rawValue(), "none");
    EXPECT_EQ(all[6].rawValue(), "es");
    // The none case is a value with its own raw value, not an absent language; only its
    // description and name are empty.
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::none).description(), "");
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::pt).description(), "Portuguese");
    EXPECT_EQ(SupportedLanguage::fromRawValue("DE"), std::nullopt);
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::none).localizedName(), "");
    EXPECT_FALSE(SupportedLanguage(SupportedLanguage::de).localizedName().empty());

    namespace json = foundation::json;
    EXPECT_EQ(json::encode(SupportedLanguage(SupportedLanguage::fr)), json::Json("fr"));
    EXPECT_EQ(json::decode<SupportedLanguage>(json::Json("nl")), SupportedLanguage::nl);
    // Decoding is strict: an unknown text throws and does not turn into the none case.
    EXPECT_THROW(json::decode<SupportedLanguage>(json::Json("xx")), json::DecodingError);
}

TEST(PreferredUserLanguageTests, CasesCodesAndNames) {
    const auto& all = P::allCases();
    ASSERT_EQ(all.size(), 104u);
    EXPECT_EQ(all.front().rawValue(), "ak");
    EXPECT_EQ(all[92].rawValue(), "fil");
    EXPECT_EQ(all.back().rawValue(), "zu");
    // The enumerator needs its underscore because or is a C++ keyword; the raw value goes without
    // it.
    EXPECT_EQ(P(P::or_).rawValue(), "or");
    EXPECT_EQ(P(P::de).name(), "Deutsch");
    // The Hausa name ends in a left-to-right mark.
    EXPECT_TRUE(P(P::ha).name().ends_with("\u200E"));
    EXPECT_EQ(P::fromRawValue("pt"), P::pt);
    EXPECT_EQ(P::fromRawValue("PT"), std::nullopt);
}

TEST_F(LanguagesTests, PreferredLanguagesRoundTripInOrderWithRepeats) {
    store().setPreferredLanguages({P::de, P::en, P::de});
    // An entry is the code and the language's own name joined by an ampersand, and commas separate
    // the entries.
    EXPECT_EQ(suite().string(SettingsKey::preferredLanguages), "de&Deutsch,en&English,de&Deutsch");
    EXPECT_THAT(store().preferredLanguages(), ElementsAre(P::de, P::en, P::de));
}

TEST_F(LanguagesTests, PreferredLanguagesReaderSkipsEmptyAndUnknownEntries) {
    // A code may stand without a name, as en does, and surplus separators are skipped, so &&fr&
    // still yields fr. The unknown xx is dropped without affecting its neighbours.
    suite().set(SettingsKey::preferredLanguages, PropertyValue(",,xx&Foo,en,&&fr&"));
    EXPECT_THAT(store().preferredLanguages(), ElementsAre(P::en, P::fr));
    store().setPreferredLanguages({});
    EXPECT_EQ(suite().string(SettingsKey::preferredLanguages), "");
    EXPECT_TRUE(store().preferredLanguages().empty());
}

TEST_F(LanguagesTests, LanguageVariantsParseStoredCodesAndFallBack) {
    suite().set(SettingsKey::languageVariantEnglish, PropertyValue("en_gb"));
    // The reader accepts a supported variant of another language, here fr under the German key.
    // The unsupported pt-XX falls back to pt_br.
    suite().set(SettingsKey::languageVariantGerman, PropertyValue("fr"));
    suite().set(SettingsKey::languageVariantPortuguese, PropertyValue("pt-XX"));
    const auto variants = store().languageVariants();
    EXPECT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants.at("en"), V::en_gb);
    EXPECT_EQ(variants.at("de"), V::fr);
    EXPECT_EQ(variants.at("pt"), V::pt_br);
}

TEST_F(LanguagesTests, VariantUpdateKeepsTheEarliestCodeOfEachLanguage) {
    suite().set(SettingsKey::languageVariantPortuguese, PropertyValue("pt-BR"));
    // en-GB stands before en-US and is therefore the one stored for English, while pt-PT leaves
    // the stored pt-BR in place.
    store().setPreferredLanguageVariants({"en-GB", "en-US", "de-CH", "pt-PT"});
    EXPECT_EQ(suite().string(SettingsKey::languageVariantEnglish), "en-GB");
    EXPECT_EQ(suite().string(SettingsKey::languageVariantGerman), "de-CH");
    EXPECT_EQ(suite().string(SettingsKey::languageVariantPortuguese), "pt-BR");

    foundation::LogCapture logs;
    // A bare de is no variant code, so it is logged and skipped, and the stored de-CH survives.
    store().setPreferredLanguageVariants({"de"});
    ASSERT_EQ(logs.entries().size(), 2u);  // the parse, then the skip
    EXPECT_EQ(logs.entries()[1].message, "<private> > Skipping unsupported variant code: <private>");
    EXPECT_EQ(logs.entries()[1].level, foundation::LogLevel::error);
    EXPECT_EQ(logs.entries()[1].category, "Settings");
    EXPECT_EQ(suite().string(SettingsKey::languageVariantGerman), "de-CH");
}

TEST_F(LanguagesTests, MotherTongueIsStoredAsItsRawValue) {
    store().setMotherTongue(SupportedLanguage::fr);
    EXPECT_EQ(suite().string(SettingsKey::motherTongue), "fr");
    EXPECT_EQ(store().motherTongue(), SupportedLanguage::fr);
    // None is stored as an empty text and not by removing the key, yet it reads back as none.
    store().setMotherTongue(std::nullopt);
    EXPECT_EQ(suite().string(SettingsKey::motherTongue), "");
    EXPECT_EQ(store().motherTongue(), std::nullopt);
}

TEST_F(LanguagesTests, MotherTongueIsSeededOnlyFromGermanFrenchOrEnglishLocales) {
    struct Case {
        std::optional<const char*> stored;
        const char* locale;
        std::optional<const char*> expected;
    };
    // A missing, unknown or none value counts as not chosen and may be seeded, while a real choice
    // such as nl stays even under a German locale. Just the language part of the locale matters,
    // with either separator: de_CH gives de and en-GB gives en.
    const Case cases[] = {
        {std::nullopt, "de_CH", "de"}, {"nl", "de_CH", "nl"},  {"none", "de_CH", "de"},
        {"klingon", "fr_FR", "fr"},    {std::nullopt, "es_ES", std::nullopt}, {std::nullopt, "en-GB", "en"},
        {std::nullopt, "", std::nullopt},
    };
    for (const auto& c : cases) {
        suite().set(SettingsKey::motherTongue, c.stored ? std::optional(PropertyValue(*c.stored)) : std::nullopt);
        initializeMotherTongueIfNeeded(c.locale);
        const auto stored = suite().string(SettingsKey::motherTongue);
        EXPECT_EQ(stored, c.expected ? std::optional<std::string>(*c.expected) : std::nullopt) << c.locale;
    }
}

// A geo-IP lookup that answers at once.
GeoIpLanguagesLookup answering(std::optional<std::vector<std::string>> languages) {
    // The coroutine reads languages through the lambda object and not from its own frame, so the
    // lookup must stay alive until its task has finished.
    return [languages]() -> runtime::Task<std::optional<std::vector<std::string>>> { co_return languages; };
}

TEST_F(LanguagesTests, SeedingStoresEnglishTheLocaleAndTheGeoIpLanguages) {
    auto seeding = initializeLanguagesIfNeeded("fr_FR", answering(std::vector<std::string>{"de", "fr", "xx"}),
                                               {"en-GB", "de-CH"});
    ASSERT_TRUE(seeding);
    loop.runUntilIdle();
    ASSERT_TRUE(seeding->isCompleted());
    // English comes first, then fr from the locale, then de from the lookup. The repeated fr is
    // stored once and the unknown xx is dropped.
    EXPECT_THAT(store().preferredLanguages(), ElementsAre(P::en, P::fr, P::de));
    EXPECT_EQ(store().motherTongue(), SupportedLanguage::fr);
    EXPECT_EQ(store().languageVariants().at("en"), V::en_gb);
    EXPECT_EQ(store().languageVariants().at("de"), V::de_ch);
}

TEST_F(LanguagesTests, SeedingWithAFailedLookupStoresEnglishOnly) {
    auto seeding = initializeLanguagesIfNeeded("en_US", answering(std::nullopt), {});
    ASSERT_TRUE(seeding);
    loop.runUntilIdle();
    // A failed lookup does not stop the seeding, and the en of the locale is not stored a second
    // time.
    EXPECT_THAT(store().preferredLanguages(), ElementsAre(P::en));
}

TEST_F(LanguagesTests, StoredPreferredLanguagesAreNeverReseeded) {
    store().setPreferredLanguages({P::nl});
    // With a list already stored the call returns no task, so neither the locale's de nor the
    // lookup's fr is added.
    EXPECT_FALSE(initializeLanguagesIfNeeded("de_DE", answering(std::vector<std::string>{"fr"}), {}));
    loop.runUntilIdle();
    EXPECT_THAT(store().preferredLanguages(), ElementsAre(P::nl));
}

}  // namespace
}  // namespace Scribora

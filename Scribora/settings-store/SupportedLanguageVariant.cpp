/*
 * Maps each checking variant to its code, display text, flag image and translation language, and
 * finds a variant from text. Codes and case names sit in one table indexed by the enum value, and
 * the other names are derived from it at each call. Text can be matched exactly, after normalizing
 * its separators and case, or by a prefix; the last two log when nothing fits. JSON decoding
 * accepts exact codes only.
 */
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/foundation/CaseIterable.hpp"
#include "platform/foundation/Text.hpp"

#include <utility>

namespace Scribora {

namespace foundation = platform::foundation;

namespace {

struct VariantEntry {
    std::string_view caseName;
    std::string_view code;
};

// Indexed by SupportedLanguageVariant::Case.
constexpr std::array<VariantEntry, SupportedLanguageVariant::count> kVariantEntries{{
    {"ar", "ar"},
    {"ast_es", "ast-ES"},
    {"be_by", "be-BY"},
    {"br_fr", "br-FR"},
    {"ca_es", "ca-ES"},
    {"ca_es_valencia", "ca-ES-valencia"},
    {"da_dk", "da-DK"},
    {"de_de", "de-DE"},
    {"de_at", "de-AT"},
    {"de_ch", "de-CH"},
    {"el_gr", "el-GR"},
    {"en_us", "en-US"},
    {"en_au", "en-AU"},
    {"en_ca", "en-CA"},
    {"en_gb", "en-GB"},
    {"en_nz", "en-NZ"},
    {"en_za", "en-ZA"},
    {"eo", "eo"},
    {"es", "es"},
    {"fa", "fa"},
    {"fr", "fr"},
    {"ga_ie", "ga-IE"},
    {"gl_es", "gl-ES"},
    {"it", "it"},
    {"ja_jp", "ja-JP"},
    {"km_kh", "km-KH"},
    {"nl", "nl"},
    {"no", "no"},
    {"pl_pl", "pl-PL"},
    {"pt_br", "pt-BR"},
    {"pt_pt", "pt-PT"},
    {"pt_ao", "pt-AO"},
    {"ro_ro", "ro-RO"},
    {"ru_ru", "ru-RU"},
    {"sk_sk", "sk-SK"},
    {"sl_si", "sl-SI"},
    {"sv", "sv"},
    {"ta_in", "ta-IN"},
    {"tl_ph", "tl-PH"},
    {"uk_ua", "uk-UA"},
    {"zh_cn", "zh-CN"},
}};

constexpr auto kAllVariants = platform::foundation::allCasesOf<SupportedLanguageVariant>();

// Built on first use, so it does not depend on the initialization order of other files; the
// language makes that first construction thread-safe.
const foundation::Logger& supportedLanguageVariantLog() {
    static const foundation::Logger logger = appLogger("SupportedLanguageVariant");
    return logger;
}

// "en_us" -> "en-US", "ca_es_VALENCIA" -> "ca-ES-valencia".
std::string normalizedVariantCode(std::string_view text) {
    std::string lowered = foundation::lowercased(text);
    // Both separators become a dash before the split, so "en_us" and "en-us" are cut at the same
    // place.
    for (char& c : lowered) {
        if (c == '_') c = '-';
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are kept, so "en-" splits into "en" and "" and is joined back to "en-", which
    // matches no code. At least one part always results, even without a dash.
    while (true) {
        const std::size_t dash = lowered.find('-', start);
        parts.push_back(lowered.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // Gives the parts the casing the table uses: language lower, region upper, third part lower.
    // Parts after the third keep the lower case from the first step.
    if (parts.size() >= 2) parts[1] = foundation::uppercased(parts[1]);
    if (parts.size() >= 3) parts[2] = foundation::lowercased(parts[2]);
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += '-';
        joined += parts[i];
    }
    return joined;
}

}  // namespace

const std::array<SupportedLanguageVariant, SupportedLanguageVariant::count>& SupportedLanguageVariant::allCases() {
    return kAllVariants;
}

std::optional<SupportedLanguageVariant> SupportedLanguageVariant::fromRawValue(std::string_view rawValue) {
    return platform::foundation::caseWithRawValue(kAllVariants, rawValue);
}

std::optional<SupportedLanguageVariant> SupportedLanguageVariant::fromVariantCode(std::string_view variantCode) {
    // A code already in table form returns here, before any string is built.
    if (auto exact = fromRawValue(variantCode)) return exact;
    const std::string rebuilt = normalizedVariantCode(variantCode);
    if (auto variant = fromRawValue(rebuilt)) return variant;
    // Logs the rebuilt code, not the caller's text: "EN_xx" appears as "en-XX".
    supportedLanguageVariantLog().info("%s > language code is not supported or invalid: %s", "init(variantCode:)", rebuilt);
    return std::nullopt;
}

// A plain prefix test in declaration order: "de" gives de-DE because it stands before de-AT, and
// "e" gives el-GR. An empty code is a prefix of everything and gives ar. Underscores are not
// converted here, so "en_us" finds nothing; use fromVariantCode for such text.
std::optional<SupportedLanguageVariant> SupportedLanguageVariant::closestTo(std::string_view code) {
    const std::string wanted = foundation::lowercased(code);
    for (auto variant : kAllVariants) {
        if (foundation::lowercased(variant.variantCode()).starts_with(wanted)) return variant;
    }
    supportedLanguageVariantLog().info("%s > language code is not supported or invalid: %s", "init(closestTo:)", code);
    return std::nullopt;
}

// Built once and shared by reference for the rest of the run. Both the order of the groups and the
// order inside each group are spelled out here, independent of the enum's order.
const std::vector<std::vector<SupportedLanguageVariant>>& SupportedLanguageVariant::pickerGroups() {
    static const std::vector<std::vector<SupportedLanguageVariant>> groups{
        {nl},
        {en_au, en_ca, en_gb, en_us},
        {fr},
        {de_de, de_ch},
        {pt_br, es},
    };
    return groups;
}

std::string_view SupportedLanguageVariant::variantCode() const { return kVariantEntries[value_].code; }

std::string_view SupportedLanguageVariant::caseName() const { return kVariantEntries[value_].caseName; }

std::string SupportedLanguageVariant::languageCode() const {
    const std::string_view code = variantCode();
    // Without a dash, find gives npos and substr keeps the whole code: "nl" stays "nl", while
    // "ca-ES-valencia" becomes "ca".
    return std::string(code.substr(0, code.find('-')));
}

std::string SupportedLanguageVariant::displayName() const {
    return localizedText("lang_" + std::string(caseName()));
}

std::string SupportedLanguageVariant::languageName() const {
    const std::string name = displayName();
    // The same npos rule applies: a name such as "English (US)" is cut to "English", and one
    // without " (" is returned whole.
    return name.substr(0, name.find(" ("));
}

std::string SupportedLanguageVariant::flagImageName() const { return foundation::lowercased(variantCode()); }

platform::appkit::Image SupportedLanguageVariant::flagImage() const {
    using platform::appkit::Image;
    if (auto flag = Image::named(flagImageName())) return *flag;
    if (auto missing = Image::named("not_found")) return *missing;
    return Image::empty({0, 0});
}

// The region plays no part in the comparison, so pt-BR, pt-PT and pt-AO all give the same result.
std::optional<MXCore::TranslationLanguage> SupportedLanguageVariant::translationLanguage() const {
    const std::string code = languageCode();
    for (auto language : MXCore::TranslationLanguage::allCases()) {
        if (language.code() == code) return language;
    }
    return std::nullopt;
}

}  // namespace Scribora

Scribora::SupportedLanguageVariant platform::foundation::json::Codec<Scribora::SupportedLanguageVariant>::decode(
    const Json& value) {
    return decodeRawValue(value, Scribora::SupportedLanguageVariant::fromRawValue, "a language variant code");
}

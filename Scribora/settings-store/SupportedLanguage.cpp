/*
 * Turns a mother-tongue language into its code, English name or localized name, and a code back
 * into the language. Both fixed texts come from one constant table indexed by the enum value,
 * while reading a code searches the list of all cases. JSON decoding goes through that same
 * search.
 */
#include "Scribora/settings-store/SupportedLanguage.hpp"

#include "Scribora/settings-store/LocaleNames.hpp"
#include "platform/foundation/CaseIterable.hpp"

namespace Scribora {

namespace {

struct LanguageEntry {
    std::string_view code;
    std::string_view englishName;
};

// Rows must stand in the enum's order, because value_ is the index: fr is 3 and reads the "French"
// row. A missing row would still compile and leave empty texts at the end.
constexpr std::array<LanguageEntry, SupportedLanguage::count> kLanguageEntries{{
    {"none", ""},
    {"nl", "Dutch"},
    {"en", "English"},
    {"fr", "French"},
    {"de", "German"},
    {"pt", "Portuguese"},
    {"es", "Spanish"},
}};

constexpr auto kAllLanguages = platform::foundation::allCasesOf<SupportedLanguage>();

}  // namespace

const std::array<SupportedLanguage, SupportedLanguage::count>& SupportedLanguage::allCases() { return kAllLanguages; }

std::optional<SupportedLanguage> SupportedLanguage::fromRawValue(std::string_view rawValue) {
    return platform::foundation::caseWithRawValue(kAllLanguages, rawValue);
}

std::string_view SupportedLanguage::rawValue() const { return kLanguageEntries[value_].code; }

std::string_view SupportedLanguage::description() const { return kLanguageEntries[value_].englishName; }

std::string SupportedLanguage::localizedName() const {
    if (auto name = languageDisplayName(rawValue())) return *name;
    return std::string(description());
}

}  // namespace Scribora

Scribora::SupportedLanguage platform::foundation::json::Codec<Scribora::SupportedLanguage>::decode(const Json& value) {
    return decodeRawValue(value, Scribora::SupportedLanguage::fromRawValue, "a supported language code");
}

/*
 * Holds the code and English name of each paraphrasing language in one table indexed by the enum
 * value, and answers lookups, the JSON codec and display names from it. The name, not the code, is
 * the raw value that JSON carries.
 */
#include "MXCore/ParaphrasingLanguage.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <utility>

namespace MXCore {

namespace {

// Changing a name changes what encode writes and which texts decode recognises; the code is seen
// only through caseName.
struct Entry {
    std::string_view code;
    std::string_view name;
};

// Indexed by ParaphrasingLanguage.
constexpr std::array<Entry, kParaphrasingLanguageCount> kEntries{{
    {"none", ""},        {"de", "German"},    {"en", "English"},  {"fr", "French"},     {"nl", "Dutch"},
    {"pt", "Portuguese"}, {"es", "Spanish"},   {"zh", "Chinese"},  {"da", "Danish"},     {"it", "Italian"},
    {"jp", "Japanese"},  {"pl", "Polish"},    {"ru", "Russian"},  {"sv", "Swedish"},    {"uk", "Ukrainian"},
    {"ar", "Arabic"},    {"ca", "Catalan"},   {"gl", "Galician"}, {"af", "Africaans"},  {"hi", "Hindi"},
    {"id", "Indonesian"}, {"ms", "Malay"},     {"no", "Norwegian"}, {"ro", "Romanian"}, {"tl", "Tagalog"},
    {"tr", "Turkish"},   {"vi", "Vietnamese"},
}};

// Builds the list by casting 0, 1, 2 and so on to the enum, so the enum's values must run from 0
// without gaps up to kParaphrasingLanguageCount.
template <std::size_t... I>
constexpr std::array<ParaphrasingLanguage, sizeof...(I)> makeAll(std::index_sequence<I...>) {
    return {static_cast<ParaphrasingLanguage>(I)...};
}

constexpr auto kAllLanguages = makeAll(std::make_index_sequence<kParaphrasingLanguageCount>{});

const Entry& entry(ParaphrasingLanguage language) { return kEntries[static_cast<std::size_t>(language)]; }

}  // namespace

const std::array<ParaphrasingLanguage, kParaphrasingLanguageCount>& allParaphrasingLanguages() { return kAllLanguages; }

std::string_view rawValue(ParaphrasingLanguage language) { return entry(language).name; }

std::string_view caseName(ParaphrasingLanguage language) { return entry(language).code; }

// Compares with the name: "German" gives the language with code "de", while "de" itself gives
// nullopt.
std::optional<ParaphrasingLanguage> paraphrasingLanguageFromRawValue(std::string_view text) {
    for (auto language : kAllLanguages) {
        if (rawValue(language) == text) return language;
    }
    return std::nullopt;
}

std::string localizedName(ParaphrasingLanguage language) {
    // A std::string copy, because ICU's constructor needs a terminated C string and a string_view
    // does not promise one.
    const std::string identifier(rawValue(language));
    const icu::Locale locale(identifier.c_str());
    icu::UnicodeString name;
    // The name is asked for in the process's default locale, so the result can differ between
    // devices.
    locale.getDisplayLanguage(icu::Locale::getDefault(), name);
    std::string text;
    name.toUTF8String(text);
    // ICU echoes an identifier it has no name for.
    if (text.empty() || icu::UnicodeString::fromUTF8(text).caseCompare(
                            icu::UnicodeString::fromUTF8(identifier), U_FOLD_CASE_DEFAULT) == 0) {
        // Callers get this fixed word, not an empty text, when ICU has no name.
        return "none";
    }
    return text;
}

}  // namespace MXCore

namespace platform::foundation::json {

MXCore::ParaphrasingLanguage Codec<MXCore::ParaphrasingLanguage>::decode(const Json& value) {
    return decodeRawValue(value, MXCore::paraphrasingLanguageFromRawValue, "a paraphrasing language");
}

// Copied into a string of its own, so the JSON value does not refer to the table.
Json Codec<MXCore::ParaphrasingLanguage>::encode(MXCore::ParaphrasingLanguage language) {
    return std::string(MXCore::rawValue(language));
}

}  // namespace platform::foundation::json

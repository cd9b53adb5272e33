/*
 * Maps each language case to its code and English name through one constant table, and finds a
 * case again from its name. The case's number is the table index, so lookups in that direction
 * need no search. All the data is constexpr and shared, and nothing here changes at run time.
 */
#include "MXCore/TranslationLanguage.hpp"

#include "platform/foundation/CaseIterable.hpp"

namespace MXCore {

namespace {

// The order must follow the enum: or_ is case 32 and finds {"or", "Odia"} at index 32. Too many
// entries fail to compile, but too few would leave empty strings at the end.
struct Entry {
    std::string_view code;
    std::string_view name;
};

// Indexed by TranslationLanguage::Case.
constexpr std::array<Entry, TranslationLanguage::count> kEntries{{
    {"de", "German"},     {"fr", "French"},     {"es", "Spanish"},    {"en", "English"},   {"pt", "Portuguese"},
    {"nl", "Dutch"},      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"as", "Assamese"},  {"bn", "Bengali"},
    {"bs", "Bosnian"},    {"ceb", "Cebuano"},   {"cs", "Czech"},      {"da", "Danish"},    {"el", "Greek"},
    {"fa", "Persian"},    {"fi", "Finnish"},    {"gu", "Gujarati"},   {"he", "Hebrew"},    {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
    {"kn", "Kannada"},    {"ko", "Korean"},     {"ml", "Malayalam"},  {"mr", "Marathi"},   {"ms", "Malay"},
    {"ne", "Nepali"},     {"no", "Norwegian"},  {"or", "Odia"},       {"pa", "Punjabi"},   {"pl", "Polish"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sa", "Sanskrit"},   {"sl", "Slovenian"}, {"sr", "Serbian"},
    {"sv", "Swedish"},    {"ta", "Tamil"},      {"te", "Telugu"},     {"th", "Thai"},      {"tl", "Tagalog"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"ur", "Urdu"},       {"vi", "Vietnamese"}, {"zh", "Chinese"},
}};

constexpr auto kAllCases = platform::foundation::allCasesOf<TranslationLanguage>();

}  // namespace

const std::array<TranslationLanguage, TranslationLanguage::count>& TranslationLanguage::allCases() {
    return kAllCases;
}

// Takes "German", not "de"; text that matches no name gives nullopt.
std::optional<TranslationLanguage> TranslationLanguage::fromRawValue(std::string_view rawValue) {
    return platform::foundation::caseWithRawValue(kAllCases, rawValue);
}

std::string_view TranslationLanguage::rawValue() const { return kEntries[value_].name; }

std::string_view TranslationLanguage::code() const { return kEntries[value_].code; }

}  // namespace MXCore

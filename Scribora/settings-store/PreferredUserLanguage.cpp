/*
 * Maps each preferred language to its code and its own name through one constant table. The enum
 * value held by a PreferredUserLanguage is the index into that table, so rawValue and name are
 * plain array reads, and fromRawValue goes the other way by searching the list of all cases.
 * Adding a language means changing the enum, count and the table together, at the same position.
 * Everything here is constant data, so no call order or locking is needed.
 */
#include "Scribora/settings-store/PreferredUserLanguage.hpp"

#include "platform/foundation/CaseIterable.hpp"

namespace Scribora {

namespace {

// One row of the table. Both views point at string literals, so what rawValue and name return
// stays valid for the whole process.
struct PreferredLanguageEntry {
    // The text matched by fromRawValue. It can differ from the enumerator's name: or_ has the code
    // "or".
    std::string_view code;
    std::string_view name;
};

// Indexed by PreferredUserLanguage::Case. The Hausa name ends with a
// left-to-right mark that belongs to it.
constexpr std::array<PreferredLanguageEntry, PreferredUserLanguage::count> kPreferredLanguageEntries{{
    {"ak", "Akan"},
    {"am", "አማርኛ"},
    {"an", "aragonés"},
    {"ar", "عربي"},
    {"as", "অসমীয়া"},
    {"ast", "Asturianu"},
    {"be", "Беларуская"},
    {"bg", "Български"},
    {"bm", "Bamanankan"},
    {"bn", "বাংলা"},
    {"br", "Brezhoneg"},
    {"bs", "босански"},
    {"ca", "Català"},
    {"cs", "čeština"},
    {"cy", "Cymraeg"},
    {"da", "Dansk"},
    {"de", "Deutsch"},
    {"el", "Ελληνικά"},
    {"en", "English"},
    {"eo", "Esperanto"},
    {"es", "Español"},
    {"et", "Eesti keel"},
    {"eu", "Euskara"},
    {"fa", "فارسی"},
    {"fi", "suomi"},
    {"fj", "Vosa vaka-Viti"},
    {"fr", "Français"},
    {"ga", "Gaeilge"},
    {"gd", "Gàidhlig"},
    {"gl", "Galego"},
    {"gn", "Avañe'ẽ"},
    {"gu", "ગુજરાતી"},
    {"ha", "هَرْشَن هَوْسَ\u200E"},
    {"he", "עברית"},
    {"hi", "हिन्दी"},
    {"hr", "hrvatski"},
    {"hu", "magyar"},
    {"hy", "Հայերեն"},
    {"ia", "Interlingua"},
    {"id", "Bahasa Indonesia"},
    {"ig", "Ásụ̀sụ̀ Ìgbò"},
    {"is", "íslenska"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"kk", "Қазақ"},
    {"km", "ខ្មែរ"},
    {"kn", "ಕನ್ನಡ"},
    {"ko", "한국어"},
    {"ku", "Kurdî"},
    {"ks", "كشمیری"},
    {"la", "Latina"},
    {"lg", "Luganda"},
    {"lo", "ພາສາລາວ"},
    {"lt", "Lietuvių"},
    {"lv", "Latviešu"},
    {"mg", "malagasy"},
    {"mi", "Māori"},
    {"ml", "മലയാളം"},
    {"mk", "Македонски"},
    {"mn", "Монгол"},
    {"mr", "मराठी"},
    {"ms", "Melayu"},
    {"my", "မြန်မာဘာသာ"},
    {"nb", "Norsk bokmål"},
    {"ne", "नेपाली"},
    {"nn", "Norsk nynorsk"},
    {"no", "Norsk"},
    {"nl", "Nederlands"},
    {"nr", "isiNdebele"},
    {"oc", "Occitano"},
    {"or", "ଓଡ଼ିଆ"},
    {"pa", "ਪੰਜਾਬੀ"},
    {"pl", "Polski"},
    {"ps", "پښتو"},
    {"pt", "Português"},
    {"rm", "rumantsch"},
    {"ro", "românesc"},
    {"ru", "Русский"},
    {"rw", "Ikinyarwanda"},
    {"sa", "संस्कृत"},
    {"si", "සිංහල"},
    {"sk", "slovenčina"},
    {"sl", "Slovenščina"},
    {"so", "Soomaali"},
    {"sr", "Српски"},
    {"ss", "siSwati"},
    {"st", "Sesotho"},
    {"sv", "Svenska"},
    {"ta", "தமிழ்"},
    {"te", "తెలుగు"},
    {"th", "ภาษาไทย"},
    {"tl", "Tagalog"},
    {"fil", "Filipino"},
    {"tr", "Türkçe"},
    {"ts", "Xitsonga"},
    {"tt", "Tatarça"},
    {"uk", "Українська"},
    {"ur", "اُردو"},
    {"uz", "Oʻzbek tili"},
    {"ve", "Tshivenḓa"},
    {"vi", "Tiếng Việt"},
    {"yo", "عِدعِ يوْرُبا"},
    {"zh", "中文"},
    {"zu", "isiZulu"},
}};

// Built at compile time, and kept at namespace scope so that allCases can return a reference that
// stays valid.
constexpr auto kAllPreferredLanguages = platform::foundation::allCasesOf<PreferredUserLanguage>();

}  // namespace

// The order is that of the enum, which is not strictly alphabetical: ku comes before ks, and tl
// before fil. Code that needs sorted names or codes has to sort a copy.
const std::array<PreferredUserLanguage, PreferredUserLanguage::count>& PreferredUserLanguage::allCases() {
    return kAllPreferredLanguages;
}

// "de" gives the German case, while "DE" and "de_AT" give nullopt. A full locale identifier must
// therefore be cut down to its language code first.
std::optional<PreferredUserLanguage> PreferredUserLanguage::fromRawValue(std::string_view code) {
    return platform::foundation::caseWithRawValue(kAllPreferredLanguages, code);
}

// The value is used as an index without a range check. For example, de has the value 16 and reads
// the row with "de" and "Deutsch".
std::string_view PreferredUserLanguage::rawValue() const { return kPreferredLanguageEntries[value_].code; }

std::string_view PreferredUserLanguage::name() const { return kPreferredLanguageEntries[value_].name; }

}  // namespace Scribora

#include "Scribora/settings-store/SupportedLanguage.hpp"

#include "Scribora/settings-store/LocaleNames.hpp"

namespace Scribora {

namespace {

struct Entry {
    std::string_view code;
    std::string_view englishName;
};

constexpr std::array<Entry, SupportedLanguage::count> kEntries{{
    {"none", ""},
    {"nl", "Dutch"},
    {"en", "English"},
    {"fr", "French"},
    {"de", "German"},
    {"pt", "Portuguese"},
    {"es", "Spanish"},
}};

constexpr std::array<SupportedLanguage, SupportedLanguage::count> kAllCases{
    SupportedLanguage::none, SupportedLanguage::nl, SupportedLanguage::en, SupportedLanguage::fr,
    SupportedLanguage::de,   SupportedLanguage::pt, SupportedLanguage::es,
};

}  // namespace

const std::array<SupportedLanguage, SupportedLanguage::count>& SupportedLanguage::allCases() { return kAllCases; }

std::optional<SupportedLanguage> SupportedLanguage::fromRawValue(std::string_view rawValue) {
    for (auto language : kAllCases) {
        if (language.rawValue() == rawValue) return language;
    }
    return std::nullopt;
}

std::string_view SupportedLanguage::rawValue() const { return kEntries[value_].code; }

std::string_view SupportedLanguage::description() const { return kEntries[value_].englishName; }

std::string SupportedLanguage::localizedName() const {
    if (auto name = languageDisplayName(rawValue())) return *name;
    return std::string(description());
}

}  // namespace Scribora

Scribora::SupportedLanguage platform::foundation::json::Codec<Scribora::SupportedLanguage>::decode(const Json& value) {
    const auto text = Codec<std::string>::decode(value);
    if (auto language = Scribora::SupportedLanguage::fromRawValue(text)) return *language;
    throw DecodingError(DecodingError::Kind::dataCorrupted, "a supported language code", text);
}

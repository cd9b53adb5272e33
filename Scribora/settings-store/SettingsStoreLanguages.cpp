/*
 * Keeps the language settings as plain text in the suite and turns them back into typed values.
 * The preferred languages share one delimited text, while the variants of English, German and
 * Portuguese each have a key of their own. Reading is lenient: a code that is not recognised is
 * dropped or replaced by a default, and nothing is written back.
 */
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

using platform::foundation::PropertyValue;

namespace {

// Pieces of `text` between `separator`s, empty pieces dropped.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The pieces are views into `text`, so its owner must outlive them. For "de,,en" the loop
    // finds "de", an empty piece it drops, and "en"; the last step sets start past the size, which
    // ends it.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The fallback covers both a missing key and a stored code that names no known variant.
SupportedLanguageVariant storedVariant(const SettingsStore& store, const char* key,
                                       SupportedLanguageVariant fallback) {
    const auto code = store.defaults().string(key);
    if (!code) return fallback;
    return SupportedLanguageVariant::fromVariantCode(*code).value_or(fallback);
}

}  // namespace

std::vector<PreferredUserLanguage> SettingsStore::preferredLanguages() const {
    std::vector<PreferredUserLanguage> languages;
    const auto stored = defaults().string(SettingsKey::preferredLanguages);
    if (!stored) return languages;
    for (std::string_view entry : nonEmptyPieces(*stored, ',')) {
        const auto parts = nonEmptyPieces(entry, '&');
        // An entry made of separators alone, such as "&", has no pieces, and front() needs at
        // least one.
        if (parts.empty()) continue;
        // Only the code before the "&" is read; the name after it is written along but plays no
        // part in reading.
        if (auto language = PreferredUserLanguage::fromRawValue(parts.front())) languages.push_back(*language);
    }
    return languages;
}

void SettingsStore::setPreferredLanguages(const std::vector<PreferredUserLanguage>& languages) {
    std::string text;
    for (const auto& language : languages) {
        // Each entry holds at least its "&", so the text is empty only before the first one and no
        // comma leads the list.
        if (!text.empty()) text += ',';
        text += std::string(language.rawValue()) + "&" + std::string(language.name());
    }
    write(SettingsKey::preferredLanguages, PropertyValue(text));
}

std::map<std::string, SupportedLanguageVariant> SettingsStore::languageVariants() const {
    return {
        {"de", storedVariant(*this, SettingsKey::languageVariantGerman, SupportedLanguageVariant::de_de)},
        {"pt", storedVariant(*this, SettingsKey::languageVariantPortuguese, SupportedLanguageVariant::pt_br)},
        {"en", storedVariant(*this, SettingsKey::languageVariantEnglish, SupportedLanguageVariant::en_us)},
    };
}

// With "en-GB", "de-CH", "en-US" the writes are en-US, de-CH, then en-GB, which leaves en-GB for
// English and de-CH for German. Portuguese is not in that list, so its stored variant stays as it
// was.
void SettingsStore::setPreferredLanguageVariants(const std::vector<std::string>& variantCodes) {
    static const platform::foundation::Logger log = appLogger("Settings");
    // Backwards, so that the earliest code of a language is written last and wins.
    for (auto code = variantCodes.rbegin(); code != variantCodes.rend(); ++code) {
        const auto variant = SupportedLanguageVariant::fromVariantCode(*code);
        if (!variant) {
            log.error("%s > Skipping unsupported variant code: %s", "setPreferredLanguageVariants(variantCodes:)",
                      *code);
            continue;
        }
        const char* key = nullptr;
        // The variants of one language share a key, so a later write replaces the earlier one. A
        // new variant needs a case here, or it is passed over without a log entry.
        switch (variant->value()) {
        case SupportedLanguageVariant::en_au:
        case SupportedLanguageVariant::en_ca:
        case SupportedLanguageVariant::en_gb:
        case SupportedLanguageVariant::en_us: key = SettingsKey::languageVariantEnglish; break;
        case SupportedLanguageVariant::de_de:
        case SupportedLanguageVariant::de_ch: key = SettingsKey::languageVariantGerman; break;
        case SupportedLanguageVariant::pt_br: key = SettingsKey::languageVariantPortuguese; break;
        default: break;
        }
        if (key) write(key, PropertyValue(variant->variantCode()));
    }
}

void SettingsStore::setMotherTongue(std::optional<SupportedLanguage> language) {
    // The key is written even for none, so clearing the mother tongue leaves a text in the suite
    // and does not remove the entry.
    write(SettingsKey::motherTongue, PropertyValue(language ? language->rawValue() : std::string_view()));
}

std::optional<SupportedLanguage> SettingsStore::motherTongue() const {
    const auto stored = defaults().string(SettingsKey::motherTongue);
    if (!stored) return std::nullopt;
    return SupportedLanguage::fromRawValue(*stored);
}

}  // namespace Scribora

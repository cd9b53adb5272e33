/*
 * Fills in language settings that the store does not have yet. The mother tongue is settled
 * directly in the call. Preferred languages are seeded only when none are stored, in a task on the
 * background executor, because the location lookup has to be awaited.
 */
#include "Scribora/settings-store/LanguageSeeding.hpp"

#include "Scribora/settings-store/BackgroundExecutor.hpp"
#include "Scribora/settings-store/CollectionHelpers.hpp"
#include "Scribora/settings-store/LocaleNames.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

namespace runtime = platform::runtime;

void initializeMotherTongueIfNeeded(std::string_view localeIdentifier) {
    auto& store = SettingsStore::shared();
    const auto stored = store.motherTongue();
    // A stored `none` counts as not set and may be replaced.
    if (stored && *stored != SupportedLanguage::none) return;
    const auto code = localeLanguageCode(localeIdentifier);
    // An empty code equals none of these texts, so it is dereferenced only after a match, and
    // other locales leave the store as it was.
    if (code == "de" || code == "fr" || code == "en") store.setMotherTongue(SupportedLanguage::fromRawValue(*code));
}

std::optional<runtime::Task<void>> initializeLanguagesIfNeeded(std::string_view localeIdentifier,
                                                               GeoIpLanguagesLookup geoIpLanguages,
                                                               std::vector<std::string> systemPreferredLanguages) {
    initializeMotherTongueIfNeeded(localeIdentifier);
    if (!SettingsStore::shared().preferredLanguages().empty()) return std::nullopt;

    // The task outlives this call while localeIdentifier is only a view, so the language code is
    // worked out now and captured.
    return runtime::spawn(backgroundExecutor(),
                          [localeCode = localeLanguageCode(localeIdentifier), geoIpLanguages = std::move(geoIpLanguages),
                           systemPreferredLanguages = std::move(systemPreferredLanguages)]() -> runtime::Task<void> {
                              std::vector<std::string> codes{"en"};
                              if (localeCode) codes.push_back(*localeCode);
                              // Without a lookup, or when it reports nothing, English and the
                              // locale's language are still stored.
                              if (geoIpLanguages) {
                                  if (auto located = co_await geoIpLanguages()) {
                                      codes.insert(codes.end(), located->begin(), located->end());
                                  }
                              }
                              std::vector<PreferredUserLanguage> languages;
                              // Order matters, as the first occurrence stays: locale "de" with
                              // located "de" and "fr" gives en, de, de, fr, and then en, de, fr.
                              // Codes that PreferredUserLanguage does not know are dropped.
                              for (const auto& code : uniqued(codes)) {
                                  if (auto language = PreferredUserLanguage::fromRawValue(code)) {
                                      languages.push_back(*language);
                                  }
                              }
                              auto& store = SettingsStore::shared();
                              store.setPreferredLanguages(languages);
                              store.setPreferredLanguageVariants(systemPreferredLanguages);
                          });
}

}  // namespace Scribora

#pragma once

#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/PreferredUserLanguage.hpp"
#include "Scribora/settings-store/ServerType.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/StoreProperty.hpp"
#include "Scribora/settings-store/SupportedLanguage.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/reactive/Publisher.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// The typed settings of the system on the shared application-group suite.
// Nothing is cached: every read goes to the suite and every write straight
// into it, so a value another of the three applications wrote is seen by the
// next read. Any thread may use it.
class SettingsStore {
public:
    using Date = platform::foundation::PropertyValue::Date;
    using Value = platform::foundation::UserDefaults::Value;

    // The shared suite, opened on first use; a suite that cannot be opened is
    // logged and ends the process (there is nothing to run on without it).
    static SettingsStore& shared();
    // Points the shared store at `defaults` (tests, on a fresh root); none
    // opens the application-group suite again.
    static void setSharedDefaults(std::optional<platform::foundation::UserDefaults> defaults);

    explicit SettingsStore(platform::foundation::UserDefaults defaults);

    // The suite itself, for keys without a typed accessor.
    platform::foundation::UserDefaults defaults() const;

    // ---- observable properties ------------------------------------------------
    template <class T>
    T get(const StoreProperty<T>& property) const {
        return property.read(defaults().object(property.key));
    }
    template <class T>
    void set(const StoreProperty<T>& property, const T& value) {
        property.write(*this, value);
    }
    // The property's current value, then every change, also by another
    // process, delivered on the main executor.
    template <class T>
    platform::reactive::Publisher<T> publisher(const StoreProperty<T>& property) const {
        return defaults().publisher(property.key).map(property.read);
    }

    bool dontShowLaunchWindow() const { return get(StoreProperties::dontShowLaunchWindow); }
    void setDontShowLaunchWindow(bool value) { set(StoreProperties::dontShowLaunchWindow, value); }
    bool betaChannelUpdatesEnabled() const { return get(StoreProperties::betaChannelUpdatesEnabled); }
    void setBetaChannelUpdatesEnabled(bool value) { set(StoreProperties::betaChannelUpdatesEnabled, value); }
    bool onboardingCompleted() const { return get(StoreProperties::onboardingCompleted); }
    void setOnboardingCompleted(bool value) { set(StoreProperties::onboardingCompleted, value); }
    bool openOnSystemLaunch() const { return get(StoreProperties::openOnSystemLaunch); }
    void setOpenOnSystemLaunch(bool value) { set(StoreProperties::openOnSystemLaunch, value); }
    bool showFloatingWidget() const { return get(StoreProperties::showFloatingWidget); }
    void setShowFloatingWidget(bool value) { set(StoreProperties::showFloatingWidget, value); }
    bool showPremiumRecommendations() const { return get(StoreProperties::showPremiumRecommendations); }
    void setShowPremiumRecommendations(bool value) { set(StoreProperties::showPremiumRecommendations, value); }
    bool showMenuBarExtrasIcon() const { return get(StoreProperties::showMenuBarExtrasIcon); }
    void setShowMenuBarExtrasIcon(bool value) { set(StoreProperties::showMenuBarExtrasIcon, value); }
    bool forcePreferredLanguages() const { return get(StoreProperties::forcePreferredLanguages); }
    void setForcePreferredLanguages(bool value) { set(StoreProperties::forcePreferredLanguages, value); }
    bool useOxfordSpelling() const { return get(StoreProperties::useOxfordSpelling); }
    void setUseOxfordSpelling(bool value) { set(StoreProperties::useOxfordSpelling, value); }
    bool hasAICursorEnabled() const { return get(StoreProperties::hasAICursorEnabled); }
    void setHasAICursorEnabled(bool value) { set(StoreProperties::hasAICursorEnabled, value); }
    // The text as stored (empty when missing), for the settings field.
    std::string customServerURL() const { return get(StoreProperties::customServerURL).value_or(""); }
    void setCustomServerURL(std::optional<std::string> value) { set(StoreProperties::customServerURL, value); }
    std::string serverType() const { return get(StoreProperties::serverType); }
    void setServerType(const std::string& value) { set(StoreProperties::serverType, value); }
    std::optional<std::vector<std::string>> enabledApps() const { return get(StoreProperties::enabledApps); }
    void setEnabledApps(const std::optional<std::vector<std::string>>& value) { set(StoreProperties::enabledApps, value); }
    std::optional<std::vector<std::string>> blockedApps() const { return get(StoreProperties::blockedApps); }
    void setBlockedApps(const std::optional<std::vector<std::string>>& value) { set(StoreProperties::blockedApps, value); }

    // The server kind; a missing or unknown text counts as cloud.
    ServerType currentServerType() const;
    // The custom checking server the engine may talk to: only when it is
    // https, or http to localhost or 127.0.0.1, since the user's text and
    // token go there. Anything else is logged and reads as none.
    std::optional<platform::foundation::URL> customServer() const;

    // ---- dates ------------------------------------------------------------------
    // The stored date; none when missing or of another kind.
    std::optional<Date> date(const char* key) const;
    // Stores the date; none removes the key.
    void setDate(const char* key, std::optional<Date> value);

    std::optional<Date> firstUse() const { return date(SettingsKey::firstUse); }
    std::optional<Date> enablePagesHintLastShown() const { return date(SettingsKey::enablePagesHintLastShown); }
    std::optional<Date> enableTelegramHintLastShown() const { return date(SettingsKey::enableTelegramHintLastShown); }
    std::optional<Date> enableWhatsAppHintLastShown() const { return date(SettingsKey::enableWhatsAppHintLastShown); }
    std::optional<Date> enableOutlookHintLastShown() const { return date(SettingsKey::enableOutlookHintLastShown); }
    std::optional<Date> enableScrivenerHintLastShown() const {
        return date(SettingsKey::enableScrivenerHintLastShown);
    }
    std::optional<Date> terms_2024_11_19_AcceptedDate() const {
        return date(SettingsKey::terms_2024_11_19_AcceptedDate);
    }
    std::optional<Date> lastCheckedForAutoUpdateInstall() const {
        return date(SettingsKey::lastCheckedForAutoUpdateInstall);
    }
    std::optional<Date> lastShownUninstallFeedbackPrompt() const {
        return date(SettingsKey::lastShownUninstallFeedbackPrompt);
    }

    // ---- addresses ----------------------------------------------------------
    // The stored address (kept as its absolute text); none when missing, of
    // another kind, or no URL.
    std::optional<platform::foundation::URL> url(const char* key) const;
    // Stores the address; none removes the key.
    void setURL(const char* key, const std::optional<platform::foundation::URL>& value);

    // The signed-in user's photo, as the identity service gave it.
    std::optional<platform::foundation::URL> userPhotoURL() const { return url(SettingsKey::srUserPhotoURL); }
    void setUserPhotoURL(const std::optional<platform::foundation::URL>& value) {
        setURL(SettingsKey::srUserPhotoURL, value);
    }

    // ---- paraphrasing modes ---------------------------------------------------
    // The identifiers stored under lastUsedParaphrasingModes; none when missing
    // or when any element is not a text. The typed list lives with the modes.
    std::optional<std::vector<std::string>> lastUsedParaphrasingModeIDs() const;
    // Stores the identifiers in order; none removes the key.
    void setLastUsedParaphrasingModeIDs(const std::optional<std::vector<std::string>>& ids);

    // ---- application lists --------------------------------------------------
    // The blocked applications in stored order; empty when none are stored.
    std::vector<AppInfo> blockedAppInfos() const;
    void setBlockedAppInfos(const std::optional<std::vector<AppInfo>>& apps);
    // The enabled applications in stored order; when no list is stored (or it
    // holds something else) the default set is written and returned.
    std::vector<AppInfo> enabledAppInfos();
    void setEnabledAppInfos(const std::optional<std::vector<AppInfo>>& apps);
    // Adds (once) or removes every occurrence of the application, keeping the
    // others in order.
    void setAppBlocked(const std::string& bundleID, bool blocked);
    void setAppEnabled(const std::string& bundleID, bool enabled);

    // ---- languages ----------------------------------------------------------
    // Stored as "de&Deutsch,en&English"; unknown codes read back as nothing.
    std::vector<PreferredUserLanguage> preferredLanguages() const;
    void setPreferredLanguages(const std::vector<PreferredUserLanguage>& languages);
    // "de", "pt" and "en" to the chosen variants, defaulting to de-DE, pt-BR and en-US.
    std::map<std::string, SupportedLanguageVariant> languageVariants() const;
    // Takes the system's preferred languages ("en-GB", ...): the earliest
    // English, German and Portuguese variant of the list is stored.
    void setPreferredLanguageVariants(const std::vector<std::string>& variantCodes);
    // Stores the raw value; none stores empty text.
    void setMotherTongue(std::optional<SupportedLanguage> language);
    // The stored mother tongue; none when missing, empty or unknown.
    std::optional<SupportedLanguage> motherTongue() const;

    // ---- rating -------------------------------------------------------------
    // Notes that the user just rated this version of the application.
    void recordRating();
    void recordAppRating() { recordRating(); }

    // Writes one key; a write that does not reach the disk is logged.
    void write(const char* key, Value value);

private:
    mutable std::mutex mutex_;
    platform::foundation::UserDefaults defaults_;
};

}  // namespace Scribora

#include "Scribora/tracking/analytics/EventProperties.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/settings-store/SemanticVersion.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/analytics/ChromeExtensionDetector.hpp"
#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"

#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/services/KeyboardShortcuts.hpp"
#include "platform/services/SystemLanguageModel.hpp"
#include "platform/services/UsageAnalytics.hpp"

namespace Scribora {

namespace services = platform::services;

namespace {

// The editor shortcut's name as the settings define it; read here without a default.
constexpr const char* kOpenInEditorShortcutName = "OpenInEditorShortcut";

nlohmann::json optionalJson(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

std::string variantCode(const std::map<std::string, SupportedLanguageVariant>& variants, const char* language,
                        const char* fallback) {
    const auto found = variants.find(language);
    return found == variants.end() ? fallback : std::string(found->second.variantCode());
}

}  // namespace

Tracker::Properties commonEventProperties(std::optional<Tracker::Properties> properties, Tracker::EventType type,
                                          std::optional<std::string> context, std::optional<std::string> appID,
                                          std::optional<Tracker::Value> value, SystemInfoHelper& system) {
    auto table = std::move(properties).value_or(Tracker::Properties{});
    table["extensionType"] = "macos-app-active";
    table["platformType"] = "desktop-active";
    table["platformVersion"] = system.appVersion();
    table["authenticated"] = isAuthenticated() ? "True" : "False";
    table["premium"] = UserProfile::storedIsPremium() ? "True" : "False";
    table["product"] = "Desktop-App";
    table["appMode"] = "Desktop App";
    if (const auto& address = system.macAddress()) {
        table["deviceId"] = *address;
    } else {
        table.erase("deviceId");
    }
    table["osName"] = system.osName();
    table["osArch"] = system.osArchitecture();
    table["osVersion"] = system.osVersion();
    table["screenCount"] = static_cast<std::int64_t>(platform::appkit::Screen::screens().size());
    table["axEnabled"] = platform::accessibility::AXIsProcessTrusted();
    if (appID) table["active_app"] = AppInfo(*appID).normalizedName();
    table["derivedVersion"] = derivedVersion();
    table["triggeredBy"] = context.value_or("");
    table["eventType"] = std::string(rawValue(type));
    if (value && !value->is_null()) {
        table["value"] = *value;
    } else {
        table.erase("value");
    }
    return table;
}

std::string derivedVersion(const std::string& appVersion) {
    try {
        const auto version = SemanticVersion::parse(appVersion);
        return std::to_string(version.major * 1'000'000 + version.minor * 1'000 + version.patch);
    } catch (const std::exception&) {
        return "-1";
    }
}

std::string derivedVersion() { return derivedVersion(Scribora::appVersion(platform::foundation::Bundle::main())); }

bool isAuthenticated() {
    const auto profile = UserProfile::stored();
    if (!profile || !profile->email || profile->email->empty()) return false;
    const auto token = currentIDToken();
    return token && !token->empty();
}

std::string appleIntelligenceStatus() {
    if (!platform::foundation::ProcessEnvironment::shared().isOperatingSystemAtLeast({26, 0, 0})) return "notEligible";
    const auto availability = services::SystemLanguageModel::defaultModel().availability();
    if (availability.isAvailable()) return "available";
    using Reason = services::SystemLanguageModelAvailability::UnavailableReason;
    switch (*availability.unavailableReason()) {
        case Reason::deviceNotEligible: return "notEligible";
        case Reason::appleIntelligenceNotEnabled: return "notEnabled";
        case Reason::modelNotReady: return "notReady";
    }
    return "unavailable";
}

std::vector<services::UserPropertyOperation> userPropertyOperations(const ObservableAccountStatus& account) {
    auto& settings = SettingsStore::shared();
    const auto browser = ChromeExtensionDetector::defaultBrowserIdentifier();
    const auto aiCursor = settings.hasAICursorEnabled();

    nlohmann::json preferred = nlohmann::json::array();
    for (const auto& language : settings.preferredLanguages()) preferred.push_back(std::string(language.rawValue()));
    const auto motherTongue = settings.motherTongue();
    const auto variants = settings.languageVariants();
    nlohmann::json allowed = nlohmann::json::array();
    for (const auto& app : settings.enabledAppInfos()) allowed.push_back(app.normalizedName());
    nlohmann::json installed = nlohmann::json::array();
    for (const auto& bundleID : AppInfo::allInstalledKnown()) installed.push_back(AppInfo(bundleID).normalizedName());
    const auto shortcut = services::KeyboardShortcuts::getShortcut(services::KeyboardShortcuts::Name(kOpenInEditorShortcutName));

    using Operation = services::UserPropertyOperation;
    return {
        Operation::set("platform_type", "macos-app"),
        Operation::set("is_picky_mode_on", false),
        Operation::set("is_paraphrasing_on", aiCursor),
        Operation::set("is_ai_cursor_enabled", aiCursor),
        Operation::set("preferred_langs", std::move(preferred)),
        Operation::set("mother_tongue", motherTongue ? std::string(motherTongue->rawValue()) : "none"),
        Operation::set("lang_var_en", variantCode(variants, "en", "en-US")),
        Operation::set("lang_var_de", variantCode(variants, "de", "de-DE")),
        Operation::set("lang_var_pt", variantCode(variants, "pt", "pt-BR")),
        Operation::set("open_on_system_start", settings.openOnSystemLaunch()),
        Operation::set("show_launch_window", !settings.dontShowLaunchWindow()),
        Operation::set("force_preferred_langs", settings.forcePreferredLanguages()),
        Operation::set("default_browser", optionalJson(browser)),
        Operation::set("is_browser_extension_installed",
                       browser ? nlohmann::json(ChromeExtensionDetector::isSRExtensionInstalled(*browser))
                               : nlohmann::json()),
        Operation::set("version_macos_app", SystemInfoHelper::shared().appVersion()),
        Operation::set("allowed_apps", std::move(allowed)),
        Operation::set("installed_apps", std::move(installed)),
        Operation::set("is_logged_in", account.isLoggedIn.get()),
        Operation::set("is_premium", account.isPremium.get()),
        Operation::set("accepted_terms_2024_11_19", settings.terms_2024_11_19_AcceptedDate().has_value()),
        Operation::set("accepted_terms_2025_10_07", settings.defaults().boolean(SettingsKey::termsJune25Accepted).value_or(false)),
        Operation::set("editor_shortcut", shortcut ? optionalJson(shortcut->description()) : nlohmann::json()),
        Operation::set("apple_intelligence_status", appleIntelligenceStatus()),
    };
}

void storeUseDates() {
    auto& settings = SettingsStore::shared();
    const auto now = platform::runtime::wallNow();
    const bool installedByEarlierGeneration =
        platform::foundation::UserDefaults::standard().boolean(StandardDefaultsKey::legacyAppInstallEvent).value_or(false);
    if (!settings.firstUse() && !installedByEarlierGeneration) settings.setDate(SettingsKey::firstUse, now);
    settings.setDate(SettingsKey::lastUse, now);
}

}  // namespace Scribora

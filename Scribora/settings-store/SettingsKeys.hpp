/*
 * Names the places where settings are kept: one suite shared between processes, and the
 * application's own standard defaults. The strings are the names under which values already lie on
 * users' machines, so changing one makes the value stored under the old text unreachable unless it
 * is migrated. Constants may be renamed freely as long as their text stays. A key has to be used
 * with the store its namespace stands for, since a value written to one is not found in the other.
 */
#pragma once

namespace Scribora {

// The application-group suite the main application, the launcher and the
// uninstall helper share.
inline constexpr const char* kAppGroupSuiteName = "4NQ7X2M5K9.com.scribora.desktop.group";

// Every key of the shared suite.
namespace SettingsKey {
// In this namespace each constant has the same spelling as its text, which keeps a stored key easy
// to find in the code.
inline constexpr const char* onboardingCompleted = "onboardingCompleted";
inline constexpr const char* dontShowLaunchWindow = "dontShowLaunchWindow";
inline constexpr const char* betaChannelUpdatesEnabled = "betaChannelUpdatesEnabled";
inline constexpr const char* openOnSystemLaunch = "openOnSystemLaunch";
inline constexpr const char* showFloatingWidget = "showFloatingWidget";
inline constexpr const char* showPremiumRecommendations = "showPremiumRecommendations";
inline constexpr const char* showMenuBarExtrasIcon = "showMenuBarExtrasIcon";
inline constexpr const char* forcePreferredLanguages = "forcePreferredLanguages";
inline constexpr const char* useOxfordSpelling = "useOxfordSpelling";
// Holds "on" or "off"; read through hasAICursorEnabled.
inline constexpr const char* hasParaphrasingTriggerEnabled = "hasParaphrasingTriggerEnabled";
// Holds the address as text. SettingsStore::customServer treats an empty text as no server, and
// ignores an address that is neither https nor http to the local machine.
inline constexpr const char* customServerUrl = "customServerUrl";
// Holds a raw value of ServerType: "cloud", "local" or "other". SettingsStore::currentServerType
// reads any other text as cloud.
inline constexpr const char* serverType = "serverType";
inline constexpr const char* enabledApps = "enabledApps";
inline constexpr const char* blockedApps = "blockedApps";
inline constexpr const char* preferredLanguages = "preferredLanguages";
// Each language with variants has a key of its own, so changing one choice leaves the others as
// they are.
inline constexpr const char* languageVariantEnglish = "languageVariantEnglish";
inline constexpr const char* languageVariantGerman = "languageVariantGerman";
inline constexpr const char* languageVariantPortuguese = "languageVariantPortuguese";
inline constexpr const char* motherTongue = "motherTongue";
// An array of mode identifiers, unlike the singular key below. A missing value and an empty array
// are distinct when read back.
inline constexpr const char* lastUsedParaphrasingModes = "lastUsedParaphrasingModes";
inline constexpr const char* lastSelectedParaphrasingMode = "lastSelectedParaphrasingMode";
inline constexpr const char* coreToolsTargetLanguage = "coreToolsTargetLanguage";
inline constexpr const char* coreToolsLanguages = "coreToolsLanguages";
inline constexpr const char* firstUse = "firstUse";
inline constexpr const char* lastUse = "lastUse";
// One key per application, so recording that one hint was shown does not affect the hints for the
// others.
inline constexpr const char* enablePagesHintLastShown = "enablePagesHintLastShown";
inline constexpr const char* enableTelegramHintLastShown = "enableTelegramHintLastShown";
inline constexpr const char* enableWhatsAppHintLastShown = "enableWhatsAppHintLastShown";
inline constexpr const char* enableOutlookHintLastShown = "enableOutlookHintLastShown";
inline constexpr const char* enableScrivenerHintLastShown = "enableScrivenerHintLastShown";
inline constexpr const char* terms_2024_11_19_AcceptedDate = "terms_2024_11_19_AcceptedDate";
inline constexpr const char* termsJune25Accepted = "termsJune25Accepted";
inline constexpr const char* lastCheckedForAutoUpdateInstall = "lastCheckedForAutoUpdateInstall";
inline constexpr const char* currentAppVersion = "currentAppVersion";
inline constexpr const char* latestAppVersion = "latestAppVersion";
// Written together with lastRatedDate by SettingsStore::recordRating; holds the version of the
// main bundle at that moment.
inline constexpr const char* lastRatedVersion = "lastRatedVersion";
inline constexpr const char* lastRatedDate = "lastRatedDate";
inline constexpr const char* appliedSuggestions = "appliedSuggestions";
inline constexpr const char* floatingWidgetSnappedIndex = "floatingWidgetSnappedIndex";
inline constexpr const char* dontShowFixAllConfirmation = "dontShowFixAllConfirmation";
inline constexpr const char* hasAgreedToChatHistoryStorage = "hasAgreedToChatHistoryStorage";
inline constexpr const char* globalPickyMode = "globalPickyMode";
// The tracker's list of once-only events already sent.
inline constexpr const char* sentOneTimeAnalyticsEvents = "sentOneTimeAnalyticsEvents";
inline constexpr const char* srUserProfile = "srUserProfile";
inline constexpr const char* srUserPhotoURL = "srUserPhotoURL";
inline constexpr const char* lastShownUninstallFeedbackPrompt = "lastShownUninstallFeedbackPrompt";
// The debug keys lie in the shared suite like the rest, so a value set here outlives a restart and
// is visible to the other processes that open the suite.
inline constexpr const char* debugMode = "debugMode";
inline constexpr const char* debugEnableAllApps = "debugEnableAllApps";
inline constexpr const char* debugShowInspector = "debugShowInspector";
inline constexpr const char* debugCollapseInspector = "debugCollapseInspector";
// The tracker's switch that keeps usage analytics off.
inline constexpr const char* debugDisableUsageAnalytics = "debugDisableUsageAnalytics";
inline constexpr const char* debugViewOutlines = "debugViewOutlines";
inline constexpr const char* debugShowWidgetBounds = "debugShowWidgetBounds";
}  // namespace SettingsKey

// Keys of the application's own standard defaults, not of the shared suite.
namespace StandardDefaultsKey {
// Kept out of the shared suite, so the launcher and the uninstall helper do not find the window
// frames there.
inline constexpr const char* floatingSidebarWindowFrame = "floatingSidebarWindowFrame";
inline constexpr const char* debugInspectorWindowFrame = "debugInspectorWindowFrame";
// Left by an earlier generation of the product; consulted when the first use is recorded.
inline constexpr const char* legacyAppInstallEvent = "flutter.APP_INSTALL_EVENT";
// From here on the texts no longer match the constants' names: these use underscores. Use the
// constant and do not derive the text from its name.
inline constexpr const char* experimentsCache = "experiments_cache";
inline constexpr const char* experimentsLastFetchTime = "experiments_last_fetch_time";
inline constexpr const char* experimentsEmittedExposures = "experiments_emitted_exposures";
// The experiments service's session identifier (an integer), sent back as a cookie.
inline constexpr const char* experimentsSessionID = "abIDV2";
}  // namespace StandardDefaultsKey

}  // namespace Scribora

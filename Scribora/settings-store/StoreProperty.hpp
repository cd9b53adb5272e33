#pragma once

#include "platform/foundation/UserDefaults.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class SettingsStore;

// One observable property of the settings store: the name observers know it
// by, the suite key behind it, how a stored value reads, and how a value is
// written (some writes touch other keys too). The C++ form of a key path.
template <class T>
struct StoreProperty {
    using Value = T;
    const char* name;
    const char* key;
    T (*read)(const platform::foundation::UserDefaults::Value& stored);
    void (*write)(SettingsStore& store, const T& value);
};

// The observable properties of the store.
namespace StoreProperties {
extern const StoreProperty<bool> dontShowLaunchWindow;
extern const StoreProperty<bool> betaChannelUpdatesEnabled;
extern const StoreProperty<bool> onboardingCompleted;
extern const StoreProperty<bool> openOnSystemLaunch;
extern const StoreProperty<bool> showFloatingWidget;
extern const StoreProperty<bool> showPremiumRecommendations;
// Writing false first turns the floating widget on.
extern const StoreProperty<bool> showMenuBarExtrasIcon;
extern const StoreProperty<bool> forcePreferredLanguages;
extern const StoreProperty<bool> useOxfordSpelling;
// Stored as "on" or "off" under hasParaphrasingTriggerEnabled.
extern const StoreProperty<bool> hasAICursorEnabled;
// Stored under customServerUrl; writing none removes the key.
extern const StoreProperty<std::optional<std::string>> customServerURL;
extern const StoreProperty<std::string> serverType;
// Written with each identifier once; none removes the key.
extern const StoreProperty<std::optional<std::vector<std::string>>> enabledApps;
extern const StoreProperty<std::optional<std::vector<std::string>>> blockedApps;
}  // namespace StoreProperties

}  // namespace Scribora

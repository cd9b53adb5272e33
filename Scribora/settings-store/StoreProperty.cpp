/*
 * Defines the observable settings, each tying a name and a suite key to a reader and a writer.
 * SettingsStore::get and publisher pass the raw stored value through the same reader, so a direct
 * read and an observed change agree on defaults and on values of the wrong kind.
 * SettingsStore::set hands over to the writer, which stores through SettingsStore::write and may
 * touch a second setting on the way.
 */
#include "Scribora/settings-store/StoreProperty.hpp"

#include "Scribora/settings-store/SettingsStore.hpp"

#include <unordered_set>

namespace Scribora {

namespace foundation = platform::foundation;
using foundation::PropertyValue;
using Stored = foundation::UserDefaults::Value;

namespace {

// False when the key is missing or its value cannot be taken as a boolean.
bool readBoolean(const Stored& stored) { return stored && stored->coercedBoolean().value_or(false); }
// Only a missing key gives true; a stored value that cannot be taken as a boolean still gives
// false.
bool readBooleanDefaultingToTrue(const Stored& stored) { return !stored || stored->coercedBoolean().value_or(false); }

void writeBoolean(SettingsStore& store, const char* key, bool value) { store.write(key, PropertyValue(value)); }

// The stored list when every element is a text.
std::optional<std::vector<std::string>> readStringList(const Stored& stored) {
    if (!stored || !stored->array()) return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& element : *stored->array()) {
        // One element of another kind discards the whole list, so callers never get a partial one.
        // A stored empty array is still a list, not none.
        if (!element.string()) return std::nullopt;
        strings.push_back(*element.string());
    }
    return strings;
}

// Each identifier once, in the order first given: the list passes through a
// set, but an order that changes with every write would make every observer
// of the list see a change that is none.
void writeAppList(SettingsStore& store, const char* key, const std::optional<std::vector<std::string>>& ids) {
    if (!ids) {
        store.write(key, std::nullopt);
        return;
    }
    std::unordered_set<std::string> seen;
    PropertyValue::Array unique;
    for (const auto& id : *ids) {
        // insert() reports whether the identifier is new, so "a", "b", "a" is stored as "a", "b".
        if (seen.insert(id).second) unique.emplace_back(id);
    }
    store.write(key, PropertyValue(std::move(unique)));
}

// The property's name also serves as its text name and as the SettingsKey constant, so a setting
// whose key constant is named differently has to be written out by hand. constinit makes the
// compiler reject a property that would need initialising at run time, so other static
// initialisers can use these at once.
#define SCRIBORA_BOOLEAN_PROPERTY(property, reader)                                                    \
    constinit const StoreProperty<bool> property{#property, SettingsKey::property, reader,                        \
                                       [](SettingsStore& store, const bool& value) {                    \
                                           writeBoolean(store, SettingsKey::property, value);           \
                                       }};

}  // namespace

namespace StoreProperties {

// The reader chosen decides what a user who never touched the setting gets: readBoolean means off,
// readBooleanDefaultingToTrue means on.
SCRIBORA_BOOLEAN_PROPERTY(dontShowLaunchWindow, readBoolean)
SCRIBORA_BOOLEAN_PROPERTY(betaChannelUpdatesEnabled, readBoolean)
SCRIBORA_BOOLEAN_PROPERTY(onboardingCompleted, readBoolean)
SCRIBORA_BOOLEAN_PROPERTY(openOnSystemLaunch, readBooleanDefaultingToTrue)
SCRIBORA_BOOLEAN_PROPERTY(showFloatingWidget, readBooleanDefaultingToTrue)
SCRIBORA_BOOLEAN_PROPERTY(showPremiumRecommendations, readBooleanDefaultingToTrue)
SCRIBORA_BOOLEAN_PROPERTY(forcePreferredLanguages, readBoolean)
SCRIBORA_BOOLEAN_PROPERTY(useOxfordSpelling, readBoolean)

// Without a menu-bar icon the widget is the only way in, so hiding the icon
// shows the widget.
constinit const StoreProperty<bool> showMenuBarExtrasIcon{
    "showMenuBarExtrasIcon", SettingsKey::showMenuBarExtrasIcon, readBooleanDefaultingToTrue,
    [](SettingsStore& store, const bool& value) {
        // The widget is switched on before the icon's own value is written, so no moment arises
        // where this change has hidden the icon but not yet shown the widget. Showing the icon
        // again leaves the widget as it is.
        if (!value) store.set(showFloatingWidget, true);
        writeBoolean(store, SettingsKey::showMenuBarExtrasIcon, value);
    }};

// Kept as the text "on" or "off" and not as a boolean. Only the exact text "off" reads as false; a
// missing key, another text or a value of another kind reads as true.
constinit const StoreProperty<bool> hasAICursorEnabled{
    "hasAICursorEnabled", SettingsKey::hasParaphrasingTriggerEnabled,
    [](const Stored& stored) { return !(stored && stored->string() && *stored->string() == "off"); },
    [](SettingsStore& store, const bool& value) {
        store.write(SettingsKey::hasParaphrasingTriggerEnabled, PropertyValue(value ? "on" : "off"));
    }};

constinit const StoreProperty<std::optional<std::string>> customServerURL{
    "customServerURL", SettingsKey::customServerUrl,
    [](const Stored& stored) -> std::optional<std::string> {
        // A stored empty text comes back as empty text, not as none; no check of the address
        // happens here, that is left to SettingsStore::customServer().
        if (stored && stored->string()) return *stored->string();
        return std::nullopt;
    },
    [](SettingsStore& store, const std::optional<std::string>& value) {
        // Wrapping the text in Stored gives both branches of the conditional a common type, with
        // none as the empty value.
        store.write(SettingsKey::customServerUrl, value ? Stored(PropertyValue(*value)) : std::nullopt);
    }};

// Only a missing or non-text value becomes "cloud" here; an unknown text is returned unchanged.
constinit const StoreProperty<std::string> serverType{
    "serverType", SettingsKey::serverType,
    [](const Stored& stored) { return stored && stored->string() ? *stored->string() : std::string("cloud"); },
    [](SettingsStore& store, const std::string& value) { store.write(SettingsKey::serverType, PropertyValue(value)); }};

// None and an empty list differ for this setting: enabledAppInfos() fills in the defaults for none
// but respects an empty list.
constinit const StoreProperty<std::optional<std::vector<std::string>>> enabledApps{
    "enabledApps", SettingsKey::enabledApps, readStringList,
    [](SettingsStore& store, const std::optional<std::vector<std::string>>& ids) {
        writeAppList(store, SettingsKey::enabledApps, ids);
    }};

// Shares reader and writer with enabledApps, but blockedAppInfos() treats none as an empty list
// and writes no defaults.
constinit const StoreProperty<std::optional<std::vector<std::string>>> blockedApps{
    "blockedApps", SettingsKey::blockedApps, readStringList,
    [](SettingsStore& store, const std::optional<std::vector<std::string>>& ids) {
        writeAppList(store, SettingsKey::blockedApps, ids);
    }};

}  // namespace StoreProperties

}  // namespace Scribora

/*
 * Keeps each tab's raw string, label key and symbol together in one switch, which the three string
 * getters and the reverse lookup all read, so what one tab is called cannot differ between them.
 */
#include "Scribora/settings-window/SettingsTab.hpp"

namespace Scribora {

namespace {

struct SettingsTabEntry {
    const char* raw;
    const char* labelKey;
    const char* symbol;
};

SettingsTabEntry settingsTabEntry(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general: return {"general", "SettingsTabGeneral", "switch.2"};
    case SettingsTab::languages: return {"languages", "SettingsTabLanguages", "flag"};
    case SettingsTab::shortcuts: return {"shortcuts", "SettingsTabShortcuts", "keyboard"};
    case SettingsTab::apps: return {"apps", "SettingsTabBlocklist", "square.grid.2x2"};
    case SettingsTab::advanced: return {"advanced", "SettingsTabAdvanced", "gear"};
    }
    return {"general", "SettingsTabGeneral", "switch.2"};
}

}  // namespace

std::string rawValue(SettingsTab tab) { return settingsTabEntry(tab).raw; }

// Compares whole strings, case included: "apps" gives SettingsTab::apps, while "Apps" or an empty
// string matches no entry and ends in none.
std::optional<SettingsTab> settingsTab(std::string_view raw) {
    for (const auto tab : kAllSettingsTabs)
        if (raw == settingsTabEntry(tab).raw) return tab;
    return std::nullopt;
}

std::string toolbarLabelKey(SettingsTab tab) { return settingsTabEntry(tab).labelKey; }

std::string toolbarSymbol(SettingsTab tab) { return settingsTabEntry(tab).symbol; }

}  // namespace Scribora

#pragma once

// The settings window's tabs, in toolbar order. The raw value names the tab's
// toolbar item.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

enum class SettingsTab { general, languages, shortcuts, apps, advanced };

inline constexpr std::array<SettingsTab, 5> kAllSettingsTabs{SettingsTab::general, SettingsTab::languages,
                                                             SettingsTab::shortcuts, SettingsTab::apps,
                                                             SettingsTab::advanced};

std::string rawValue(SettingsTab tab);
// None for a string that names no tab.
std::optional<SettingsTab> settingsTab(std::string_view raw);
// The localized-string key of the toolbar label.
std::string toolbarLabelKey(SettingsTab tab);
// The symbol shown above the label.
std::string toolbarSymbol(SettingsTab tab);

}  // namespace Scribora

/*
 * Turns the view model's selected tab into the window's content: body() reads the tab,
 * settingsTabContent() builds the matching view, and the padding, width, background and font
 * common to the tabs go around it. Observing the view model has body() evaluated again when the
 * selection changes, so the content follows it.
 */
#include "Scribora/settings-window/SettingsView.hpp"

#include "Scribora/settings-window/AdvancedSettingsView.hpp"
#include "Scribora/settings-window/EnabledAppsSettingsView.hpp"
#include "Scribora/settings-window/GeneralSettingsView.hpp"
#include "Scribora/settings-window/LanguagesSettingsView.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/settings-window/ShortcutsSettingsView.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// General, languages and shortcuts are held to 480 points here; apps and advanced get no such
// frame and are bounded by what body() puts around them.
ui::View settingsTabContent(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general: return ui::View(GeneralSettingsView(SettingsView::kContentWidth)).frame(SettingsView::kContentWidth, std::nullopt);
    case SettingsTab::languages:
        return ui::View(LanguagesSettingsView{}).frame(SettingsView::kContentWidth, std::nullopt);
    case SettingsTab::shortcuts:
        return ui::View(ShortcutsSettingsView{SettingsView::kContentWidth}).frame(SettingsView::kContentWidth, std::nullopt);
    case SettingsTab::apps: return EnabledAppsSettingsView{};
    case SettingsTab::advanced: return AdvancedSettingsView();
    }
    return GeneralSettingsView(SettingsView::kContentWidth);
}

}  // namespace

// The padding comes before the frame, so its insets count towards the 650 points and leave 650 -
// 12 - 12 = 626 for the content.
ui::View SettingsView::body() const {
    const auto tab = viewModel.selectedTab.get();
    return ui::VStack(ui::HorizontalAlignment::center, 0,
                      {
                          // A new identity per tab: its view state starts afresh each time it is chosen.
                          settingsTabContent(tab)
                              .id(rawValue(tab))
                              .padding(ui::EdgeInsets{.top = 20, .leading = 12, .bottom = 8, .trailing = 12})
                              .frame(kWidth, std::nullopt)
                              .background(ui::Color::asset("color-bgnd-default"))
                              .font(ui::Font::custom("OpenSans-Regular", 14)),
                      })
        .observe(viewModel);
}

}  // namespace Scribora

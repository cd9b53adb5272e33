/*
 * Draws the debug card, whose switches change stored settings and whose buttons open the inspector
 * or clear stored data. The settings live in one shared object used by the bindings and the body
 * alike. Two switches do more than store a value: the outline switch also updates the widget, and
 * the analytics switch starts or stops the tracker. The body observes each setting, so a change
 * from elsewhere redraws the card too.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/app-shell/application/InspectorController.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/menu-bar/PopoverRows.hpp"
#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// The debug switches' settings, made once: each redraws the card when it changes.
struct DebugSettings {
    StoredBoolSetting enableAllApps{SettingsKey::debugEnableAllApps, false};
    StoredBoolSetting disableUsageAnalytics{SettingsKey::debugDisableUsageAnalytics, false};
    StoredBoolSetting viewOutlines{SettingsKey::debugViewOutlines, false};
    StoredBoolSetting showWidgetBounds{SettingsKey::debugShowWidgetBounds, false};

    static DebugSettings& shared() {
        // Made on first use and deliberately never deleted, so the bindings that views hold stay
        // valid while the process exits.
        static DebugSettings* const settings = new DebugSettings;
        return *settings;
    }
};

}  // namespace

ui::Binding<bool> MBDebugSettingsCardView::outlineBinding() {
    return ui::Binding<bool>(
        [] {
            auto& settings = DebugSettings::shared();
            // One switch stands for two settings. It reads as on when either is set, and a choice
            // writes both: with outlines on and bounds off it shows on, and switching it off
            // clears the two together.
            return settings.viewOutlines.get() || settings.showWidgetBounds.get();
        },
        [](bool on) {
            auto& settings = DebugSettings::shared();
            settings.viewOutlines.set(on);
            settings.showWidgetBounds.set(on);
            // Setting an equal value would still announce a change to the widget.
            auto& widget = WidgetState::shared();
            if (widget.showDebugBounds.get() != on) widget.showDebugBounds = on;
        });
}

// The switch states the negative: on stores true and stops tracking, off stores false and starts
// it again. The tracker is called in the same step, so the choice takes effect without a restart.
ui::Binding<bool> MBDebugSettingsCardView::analyticsBinding() {
    return ui::Binding<bool>([] { return DebugSettings::shared().disableUsageAnalytics.get(); },
                             [](bool disabled) {
                                 DebugSettings::shared().disableUsageAnalytics.set(disabled);
                                 if (disabled) Tracker::shared().disableTracking();
                                 else Tracker::shared().enableTracking();
                             });
}

// Acts at once, with no question to the user. The profile and the token go through their own
// functions, with an empty optional for "none"; the rest is changed in the defaults directly.
// Nothing here calls the tracker or the widget state, as the bindings above do.
void MBDebugSettingsCardView::clearStoredSettings() {
    auto& store = SettingsStore::shared();
    UserProfile::store(std::nullopt);
    store.defaults().removeObject(SettingsKey::srUserPhotoURL);
    setCurrentIDToken(std::nullopt);
    // Removes the whole domain of the app group, so a setting added to it later is cleared without
    // a change here.
    store.defaults().removePersistentDomain(kAppGroupSuiteName);
    // This key is in the standard defaults and not in the app group's domain, so the removal above
    // does not reach it. It is set to false rather than removed, which leaves a value to be read.
    platform::foundation::UserDefaults::standard().set("flutter.APP_INSTALL_EVENT", platform::foundation::PropertyValue(false));
}

ui::View MBDebugSettingsCardView::body() const {
    auto& settings = DebugSettings::shared();
    const ui::View rows = ui::VStack(
        ui::HorizontalAlignment::center, std::nullopt,
        {
            MBButtonRowView{"icon_settings", "Show debug inspector", [] { InspectorController::shared().showInspector(); }},
            ui::Divider(),
            MBSwitchRowView{"icon_settings", Strings::MenuBarPopoverSectionDebugEnableAllApps(), std::nullopt, false,
                            settings.enableAllApps.binding()},
            ui::Divider(),
            MBSwitchRowView{"icon_settings", Strings::MenuBarPopoverSectionDebugToggleShowViewOutlines(), std::nullopt,
                            false, outlineBinding()},
            ui::Divider(),
            MBSwitchRowView{"icon_settings", kDisableAnalyticsLabel, std::nullopt, false, analyticsBinding()},
            ui::Divider(),
            MBButtonRowView{"icon_bin", Strings::MenuBarPopoverSectionDebugButtonClearUserDefaults(),
                            [] { clearStoredSettings(); }},
        });
    // The outline switch needs two of these observers, one for each setting it reads. A new switch
    // needs its own, or the card would not follow its setting.
    return ui::VStack(ui::HorizontalAlignment::leading, 8,
                      {menuBarSectionTitle(Strings::MenuBarPopoverSectionDebugTitle()),
                       MenuBarCardBackgroundModifier{std::nullopt, 12, 12}.apply(rows)})
        .observe(settings.enableAllApps)
        .observe(settings.disableUsageAnalytics)
        .observe(settings.viewOutlines)
        .observe(settings.showWidgetBounds)
        .accessibilityIdentifier("MBDebugSettingsCardView");
}

}  // namespace Scribora

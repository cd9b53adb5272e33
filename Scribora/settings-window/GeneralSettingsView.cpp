/*
 * Builds the General tab around a shared state object that holds a copy of the view with its four
 * settings. A switch writes through a binding to its setting, the setting reports the change, and
 * the rows are built again from the same state. Two of the switches pass through
 * trackedGeneralSwitch, which adds a tracking event after the write; the launch switch uses the
 * setting's plain binding. The rows refer to the state's copy by reference, so that copy has to
 * live as long as they do.
 */
#include "Scribora/settings-window/GeneralSettingsView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/Calendar.hpp"
#include "Scribora/settings-store/StoreProperty.hpp"
#include "Scribora/settings-window/AccountSettingsView.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/settings-window/SettingsViewState.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/runtime/Clock.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// Lives on the heap behind a shared pointer, which gives the settings a fixed address for the row
// builders to refer to.
struct GeneralSettingsState {
    GeneralSettingsView view;
    // Registers one callback with all four settings. The menu bar icon setting has no switch here
    // but is included because it decides whether the widget's switch is locked. A setting added to
    // the tab must be added here too, or its changes will not reach the callback.
    void onChange(const std::function<void()>& changed) {
        for (auto* setting : {&view.openOnSystemLaunch, &view.hideLaunchWindow, &view.showFloatingWidget,
                              &view.showMenuBarExtrasIcon})
            setting->_value->onChange(changed);
    }
};

// Writes the setting, then sends `event` with the new value.
ui::Binding<bool> trackedGeneralSwitch(AppSetting<bool> setting, Tracker::Event event) {
    // Both closures take a copy of the binding, since the setting parameter ends with this call.
    auto stored = setting.binding();
    return ui::Binding<bool>([stored] { return stored.get(); },
                             [stored, event](bool on) {
                                 // The write comes first, so the setting already holds the new
                                 // value when the event goes out. The event receives the same
                                 // value as its last argument; switching on sends true.
                                 stored.set(on);
                                 Tracker::shared().trackEvent(event, TrackerEventContext::settings, false,
                                                              TrackerEventType::user, std::nullopt, on);
                             });
}

// The row builders capture the view by reference and may run after this function returns. Pass the
// copy held in the shared state, never a temporary.
ui::View generalSettingsSwitches(GeneralSettingsView& view) {
    // Worked out anew on each build, so the footer follows the clock. If the calendar yields no
    // year, the footer gets 0.
    const int year = Calendar::current().year(platform::runtime::wallNow()).value_or(0);
    return ui::VStack(
               ui::HorizontalAlignment::leading, 20,
               {
                   AccountSettingsView{},
                   ui::Divider(),
                   PreferencesRowView{localizedText("SettingsTabGeneralToggleLabelAutoLaunch"),
                                      [&view] {
                                          // The first switch only stores its value, while the
                                          // second also reports each change to the tracker. Its
                                          // value is passed to and from the setting as it is,
                                          // without inversion.
                                          return ui::VStack(
                                              ui::HorizontalAlignment::leading, std::nullopt,
                                              {
                                                  ui::Toggle(localizedText("SettingsTabGeneralToggleDescriptionAutoLaunch"),
                                                             view.openOnSystemLaunch.binding())
                                                      .accessibilityIdentifier("GeneralSettingsOpenOnSystemLaunch"),
                                                  ui::Toggle(localizedText("LaunchWindowHideCheckbox"),
                                                             trackedGeneralSwitch(
                                                                 view.hideLaunchWindow,
                                                                 TrackerEvent::toggled_hide_launch_window_on_start))
                                                      .accessibilityIdentifier("GeneralSettingsHideLaunchWindow"),
                                              });
                                      }},
                   PreferencesRowView{localizedText("SettingsDisplayTitle"),
                                      [&view] {
                                          // Locking the switch leaves the stored widget setting
                                          // untouched, so the earlier choice shows again once the
                                          // menu bar icon is back on.
                                          return ui::VStack(
                                              ui::HorizontalAlignment::leading, std::nullopt,
                                              {
                                                  ui::Toggle(localizedText("SettingsFloatingWidgetToggleLabel"),
                                                             trackedGeneralSwitch(view.showFloatingWidget,
                                                                                  TrackerEvent::toggled_show_floating_widget))
                                                      .disabled(!view.showMenuBarExtrasIcon.value())
                                                      .accessibilityIdentifier("GeneralSettingsShowFloatingWidget"),
                                              });
                                      }},
                   ui::Divider(),
                   ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                              {ui::Spacer(), SettingsFooterView{year}, ui::Spacer()}),
               })
        .padding(ui::Edges::horizontal)
        .padding(ui::Edges::bottom)
        .accessibilityIdentifier("GeneralSettingsView");
}

}  // namespace

// Binds each field to its stored property; no default values are supplied here.
GeneralSettingsView::GeneralSettingsView(double contentWidth)
    : contentWidth(contentWidth),
      openOnSystemLaunch(StoreProperties::openOnSystemLaunch),
      hideLaunchWindow(StoreProperties::dontShowLaunchWindow),
      showFloatingWidget(StoreProperties::showFloatingWidget),
      showMenuBarExtrasIcon(StoreProperties::showMenuBarExtrasIcon) {}

ui::View GeneralSettingsView::body() const {
    // The factory below may run after this view is gone, so it captures a copy and not this.
    const auto copies = *this;
    // The factory makes the state, and the second function builds the rows from it. Passing
    // state->view hands over the copy that onChange watches, so the switches and the callback work
    // on the same settings.
    return WithSettingsState<GeneralSettingsState>(
        [copies] { return std::make_shared<GeneralSettingsState>(GeneralSettingsState{copies}); },
        [](const std::shared_ptr<GeneralSettingsState>& state) { return generalSettingsSwitches(state->view); });
}

}  // namespace Scribora

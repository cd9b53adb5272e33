/*
 * Lists applications with a switch each and writes the choices to EnabledApps. displayedApps works
 * out which applications appear and in what order, and the body, the header's label and toggleAll
 * all rely on it, so they agree on what "all" covers. A single change from a switch or a tap goes
 * through setEnableAppsListEntry, a bulk change through toggleAll; both end with one refresh of
 * the user properties. The body observes the model, which must outlive the view.
 */
#include "Scribora/settings-window/EnableAppsList.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-window/AppsListLayout.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/ui/List.hpp"

#include <algorithm>
#include <set>

namespace Scribora {

namespace ui = platform::ui;

namespace {

// Looks only at the stored list. A default application that is displayed but not stored there
// counts as off.
bool enableAppsListContains(const EnabledApps& enabledApps, const AppInfo& app) {
    const auto& enabled = enabledApps.allEnabled.get();
    return std::find(enabled.begin(), enabled.end(), app) != enabled.end();
}

void setEnableAppsListEntry(EnabledApps& enabledApps, const AppInfo& app, bool enabled) {
    enabledApps.setEnabled(enabled, app);
    Tracker::shared().updateUserProperties();
}

}  // namespace

std::vector<AppInfo> EnableAppsList::displayedApps(const EnabledApps& enabledApps) {
    // The set removes duplicates between the two sources: defaults A and B with enabled B and C
    // give A, B and C. Defaults stay listed while switched off, whereas any other application is
    // listed only as long as it is enabled.
    std::set<std::string> listed;
    for (const auto& app : AppInfo::defaultEnabled())
        if (app.isSupportedAndInstalled()) listed.insert(app.bundleID);
    for (const auto& app : enabledApps.allEnabled.get())
        if (app.isSupportedAndInstalled()) listed.insert(app.bundleID);
    std::vector<AppInfo> apps;
    apps.reserve(listed.size());
    for (const auto& bundleID : listed) apps.emplace_back(bundleID);
    // std::string compares code units: plain, case-sensitive, no locale rules.
    std::sort(apps.begin(), apps.end(), [](const AppInfo& a, const AppInfo& b) {
        // Priority decides first and the name only breaks ties: Zed with priority 2 comes before
        // Alpha and Beta with priority 1. Names compare by code unit, so "Zed" would also precede
        // "apple" at equal priority.
        const int pa = a.sortPriority(), pb = b.sortPriority();
        if (pa != pb) return pa > pb;
        return a.displayName() < b.displayName();
    });
    return apps;
}

// With three listed and two enabled this is true; with all three enabled it is false. An empty
// list gives false too, so the header then offers to disable.
bool EnableAppsList::enablesAll(const EnabledApps& enabledApps) {
    const auto apps = displayedApps(enabledApps);
    return std::any_of(apps.begin(), apps.end(),
                       [&](const AppInfo& app) { return !enableAppsListContains(enabledApps, app); });
}

void EnableAppsList::toggleAll(EnabledApps& enabledApps) {
    // The direction is settled before the loop. Asked again at each step, it would change once the
    // last missing application had been enabled. The displayed applications are likewise computed
    // once, so entries that drop out while being disabled do not disturb the loop.
    const bool enable = enablesAll(enabledApps);
    for (const auto& app : displayedApps(enabledApps)) enabledApps.setEnabled(enable, app);
    Tracker::shared().updateUserProperties();
}

// Reads the model at the moment of the tap, not the state the row was drawn with.
void EnableAppsListRow::toggle() const {
    setEnableAppsListEntry(enabledApps, appID, !enableAppsListContains(enabledApps, appID));
}

ui::View EnableAppsListRow::body() const {
    // The closures below outlive this row object, so they take a pointer to the model and copies
    // of the application and the row instead of capturing this.
    auto* model = &enabledApps;
    const auto app = appID;
    const auto row = *this;
    // The getter searches the enabled list on each read, so the switch has no value of its own
    // that could drift from the model.
    const ui::Binding<bool> isOn([model, app] { return enableAppsListContains(*model, app); },
                                 [model, app](bool on) { setEnableAppsListEntry(*model, app, on); });
    // The rectangular content shape makes the whole row a tap target, including the empty stretch
    // between name and switch.
    return ui::HStack(ui::VerticalAlignment::top, std::nullopt,
                      {
                          appsListIdentityColumn(app),
                          ui::Spacer(),
                          // The switch's label is heard, not shown.
                          ui::Toggle(ui::EmptyView(), isOn)
                              .toggleStyle(ui::ToggleStyle::switchStyle)
                              .controlSize(ui::ControlSize::small)
                              .accessibilityIdentifier("EnableAppsListRowSwitch")
                              .accessibilityLabel(replacingPlaceholder(localizedText("SettingsTabAppsListEnableApp"),
                                                                       app.displayName())),
                      })
        .contentShape(ui::Shape::rectangle())
        .onTapGesture([row] { row.toggle(); })
        .accessibilityIdentifier("EnableAppsListRow")
        .accessibilityLabel(app.bundleID);
}

ui::View EnableAppsList::body() const {
    auto* model = &enabledApps;
    std::vector<ui::ListRow> rows;
    for (const auto& app : displayedApps(enabledApps))
        rows.push_back({app.bundleID, appsListRowPadding(EnableAppsListRow{app, enabledApps})});
    std::optional<ui::View> footer;
    if (showAdditionalInfo) {
        footer = ui::VStack(ui::HorizontalAlignment::leading, 0,
                            {appsListInfoText(replacingPlaceholder(localizedText("SettingsTabAppsListInfo"), kProductName))});
    }
    // The label is chosen when the view is built, but toggleAll decides again when pressed. Both
    // ask enablesAll, so they match as long as the view follows the model.
    const char* headerKey = enablesAll(enabledApps) ? "SettingsTabAppsEnableAllButton" : "SettingsTabAppsDisableAllButton";
    return ui::View(AppsListLayout{
                        replacingPlaceholder(localizedText("SettingsTabAppsListTitle"), kProductName),
                        appsListHeaderButton(localizedText(headerKey), [model] { toggleAll(*model); }),
                        ui::List(std::move(rows)),
                        footer,
                    })
        .observe(enabledApps)
        .accessibilityIdentifier("EnableAppsList");
}

}  // namespace Scribora

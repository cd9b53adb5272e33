/*
 * Draws a fixed grid of app icons showing for which installed apps the product is enabled. rows()
 * works out the cells from the default app list and the blocked and excluded apps, and body()
 * turns each into an icon with a status mark or, where apps run out, a blank tile. Nothing is
 * cached: each call of body() reads the lists again. A click on an icon records an event and opens
 * the apps tab of the settings.
 */
#include "Scribora/onboarding/LaunchEnabledAppsGrid.hpp"

#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

#include <unordered_set>

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

namespace {

using AppEnabledIcon = LaunchEnabledAppsGrid::AppEnabledIcon;

constexpr double kEnabledAppsGridCornerRadius = 12;
// The 12-point dot centred on the 20-point circle leaves a ring 4 points wide around it.
constexpr double kEnabledAppsGridMarkSize = 20;
constexpr double kEnabledAppsGridDotSize = 12;
constexpr double kEnabledAppsGridMarkOffset = 3;

std::vector<AppInfo> enabledAppsGridApps() {
    std::vector<AppInfo> apps;
    // Filtered before sorting, so an app that is not installed never takes up a slot.
    for (const auto& app : AppInfo::defaultEnabled())
        if (app.isSupportedAndInstalled()) apps.push_back(app);
    return sortedByPriority(std::move(apps));
}

// The padding lies inside the frame: the fill is 4 points smaller than a cell each way, while the
// tile takes the same space as an icon and keeps the columns aligned.
ui::View enabledAppsGridTile() {
    return ui::Fill(ui::Shape::roundedRectangle(kEnabledAppsGridCornerRadius, ui::RoundedCornerStyle::continuous),
                    ui::ShapeStyle(ui::Color::asset("color-bgnd-sunken")))
        .padding(2)
        .frame(LaunchEnabledAppsGrid::kCellSize, LaunchEnabledAppsGrid::kCellSize);
}

// The circles are as tall as they are wide, so the mark sits on the icon's
// corner rather than halfway up its side.
ui::View enabledAppsGridMark(bool isEnabled) {
    // A disabled app keeps the same green dot, with the colour removed by full grayscale. The
    // positive offset moves the mark 3 points outward, past the icon's bottom trailing corner.
    return ui::ZStack({
                          ui::Fill(ui::Shape::circle(), ui::ShapeStyle(ui::Color::asset("color-bgnd-sunken")))
                              .frame(kEnabledAppsGridMarkSize, kEnabledAppsGridMarkSize),
                          ui::Fill(ui::Shape::circle(), ui::ShapeStyle(ui::Color::green()))
                              .frame(kEnabledAppsGridDotSize, kEnabledAppsGridDotSize)
                              .grayscale(isEnabled ? 0 : 1),
                      })
        .offset(kEnabledAppsGridMarkOffset, kEnabledAppsGridMarkOffset)
        .accessibilityIdentifier("LaunchEnabledAppsGridMark");
}

void openAppsSettingsFromGrid(SettingsController& settings) {
    Tracker::shared().trackEvent(TrackerEvent::opened_settings, TrackerEventContext::launch_window, false,
                                 TrackerEventType::user);
    // The window comes in a task of its own, after the event.
    (void)runtime::spawn(runtime::Executor::main(), [&settings]() -> runtime::Task<void> {
        auto showing = settings.showSettings(SettingsTab::apps);
        co_await showing;
    });
}

// A cell without an icon returns early and so has no tap action. The controller is captured by
// reference and must outlive the view and the task that a tap starts.
ui::View enabledAppsGridCell(const AppEnabledIcon& cell, SettingsController& settings) {
    if (!cell.icon) return enabledAppsGridTile().accessibilityIdentifier(cell.id);
    const auto size = LaunchEnabledAppsGrid::kCellSize;
    // The clip applies to the icon alone; the mark is a separate layer on top, so it can stick out
    // beyond the rounded corner. The shadow comes after the clip and follows the rounded outline.
    return ui::ZStack(ui::Alignment::bottomTrailing(),
                      {
                          cell.icon->view()
                              .resizable()
                              .scaledToFit()
                              .frame(size, size)
                              .grayscale(cell.isEnabled ? 0 : 1)
                              .clipShape(ui::Shape::roundedRectangle(kEnabledAppsGridCornerRadius,
                                                                     ui::RoundedCornerStyle::continuous))
                              .shadow(ui::Color::black().opacity(0.2), 2),
                          enabledAppsGridMark(cell.isEnabled),
                      })
        .frame(size, size)
        .onTapGesture([&settings] { openAppsSettingsFromGrid(settings); })
        .accessibilityIdentifier(cell.id);
}

}  // namespace

// The result always has kRowCount rows of kColumnCount cells: apps beyond that number are left
// out, and missing ones become cells without an icon.
std::vector<std::vector<AppEnabledIcon>> LaunchEnabledAppsGrid::rows() {
    const auto apps = enabledAppsGridApps();
    std::unordered_set<std::string> blocked;
    for (const auto& app : SettingsStore::shared().blockedAppInfos()) blocked.insert(app.bundleID);
    const auto& excluded = AppInfo::excludedApps();

    std::vector<std::vector<AppEnabledIcon>> grid(kRowCount);
    for (int index = 0; index < kRowCount * kColumnCount; ++index) {
        const int column = index % kColumnCount;
        // The id belongs to the slot, not to the app, so it stays the same when the apps change.
        // With four columns, index 5 would be row 1, column 1, with the id "5-1".
        AppEnabledIcon cell{std::to_string(index) + "-" + std::to_string(column), std::nullopt, false};
        if (static_cast<std::size_t>(index) < apps.size()) {
            const auto& app = apps[static_cast<std::size_t>(index)];
            cell.icon = app.icon();
            // Either list is enough to show the app as disabled; both are matched by bundle ID.
            cell.isEnabled = !blocked.contains(app.bundleID) && !excluded.contains(app.bundleID);
        }
        grid[static_cast<std::size_t>(index / kColumnCount)].push_back(std::move(cell));
    }
    return grid;
}

ui::View LaunchEnabledAppsGrid::body() const {
    // The tap closures get the controller itself and do not depend on this view staying alive.
    auto& settings = settingsController;
    ui::ViewList rowViews;
    for (const auto& row : rows()) {
        ui::ViewList cells;
        for (const auto& cell : row) cells.push_back(enabledAppsGridCell(cell, settings));
        rowViews.push_back(ui::HStack(ui::VerticalAlignment::center, kSpacing, cells));
    }
    // rows() takes nothing from viewModel, so observing it is what ties the grid to the model's
    // changes.
    return ui::VStack(ui::HorizontalAlignment::center, kSpacing, rowViews)
        .observe(viewModel)
        .accessibilityIdentifier("LaunchEnabledAppsGrid");
}

}  // namespace Scribora

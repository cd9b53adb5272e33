#pragma once

// The installed default applications as a grid of icons, four rows of six,
// each with a mark that shows whether checking runs in it (it is not
// blocked). A click on an icon opens the settings window on the Apps tab.

#include "platform/appkit/Image.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class LaunchViewModel;
class SettingsController;

struct LaunchEnabledAppsGrid {
    static constexpr int kRowCount = 4;
    static constexpr int kColumnCount = 6;
    static constexpr double kCellSize = 56;
    static constexpr double kSpacing = 8;

    // One cell; an empty one has no icon and is not enabled.
    struct AppEnabledIcon {
        std::string id;  // "<cell index>-<column>", such as "7-1"
        std::optional<platform::appkit::Image> icon;
        bool isEnabled = false;

        friend bool operator==(const AppEnabledIcon&, const AppEnabledIcon&) = default;
    };

    // Only its changes are used: each one redraws the grid.
    LaunchViewModel& viewModel;
    SettingsController& settingsController;

    // Computed afresh from the catalogue, the installed applications and the
    // stored blocked list: higher priority first, then by display name.
    static std::vector<std::vector<AppEnabledIcon>> rows();

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora

#pragma once

// One screen as the overlay sees it: its frame in platform coordinates
// (bottom left of the primary screen, y up), its two coordinate systems and
// its display number.

#include "coordinate-system/CoordinateSystem.hpp"
#include "platform/appkit/Screen.hpp"

#include <cstdint>
#include <ostream>
#include <vector>

namespace ScreenOverlay {

struct ScreenInfo {
    platform::ui::Rect frame;
    // Origin at the screen's top-left corner, y growing downwards.
    CoordinateSystem::CoordinateSystem coordinateSystemTopDown{{}, CoordinateSystem::YDirection::topDown};
    // Origin at the screen's bottom-left corner, y growing upwards.
    CoordinateSystem::CoordinateSystem coordinateSystemBottomUp{{}, CoordinateSystem::YDirection::bottomUp};
    std::uint32_t displayNumber = 0;

    // The zero screen at the origin (what stands in when there is no screen).
    ScreenInfo() = default;
    explicit ScreenInfo(const platform::appkit::Screen& screen);
    ScreenInfo(platform::ui::Rect frame, std::uint32_t displayNumber);

    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// The platform's screens, in its order (the first is the primary one).
std::vector<ScreenInfo> currentScreenInfos();

std::ostream& operator<<(std::ostream& stream, const ScreenInfo& screen);

}  // namespace ScreenOverlay

/*
 * Builds ScreenInfo values from the platform's screens and prints them for logs and messages.
 */
#include "screen-overlay/ScreenInfo.hpp"

namespace ScreenOverlay {

using CoordinateSystem::YDirection;

ScreenInfo::ScreenInfo(const platform::appkit::Screen& screen) : ScreenInfo(screen.frame, screen.displayNumber) {}

// Since y grows upwards in `frame`, its top edge is maxY: a frame at y 100 with height 900 gets a
// top-down origin at y 1000 and a bottom-up origin at y 100.
ScreenInfo::ScreenInfo(platform::ui::Rect frame, std::uint32_t displayNumber)
    : frame(frame),
      coordinateSystemTopDown{{frame.minX(), frame.maxY()}, YDirection::topDown},
      coordinateSystemBottomUp{{frame.minX(), frame.minY()}, YDirection::bottomUp},
      displayNumber(displayNumber) {}

std::vector<ScreenInfo> currentScreenInfos() {
    std::vector<ScreenInfo> infos;
    // The order must be kept, because users of the list take the first entry as the primary screen
    // and its height as the base for flipping y.
    for (const auto& screen : platform::appkit::Screen::screens()) infos.emplace_back(screen);
    return infos;
}

std::ostream& operator<<(std::ostream& stream, const ScreenInfo& screen) {
    return stream << "screen " << screen.displayNumber << " {" << screen.frame.x << ", " << screen.frame.y << ", "
                  << screen.frame.width << " x " << screen.frame.height << "}";
}

}  // namespace ScreenOverlay

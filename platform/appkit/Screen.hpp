#pragma once

// Displays. Screen coordinates have their origin at the bottom left of the
// primary (first) screen with y growing upwards, as window frames do.

#include "platform/reactive/Publisher.hpp"
#include "platform/ui/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::appkit {

using ui::Point;
using ui::Rect;
using ui::Size;

struct Screen {
    Rect frame;
    // The frame without the menu bar and the Dock.
    Rect visibleFrame;
    std::uint32_t displayNumber = 0;
    double backingScaleFactor = 2;

    bool operator==(const Screen&) const = default;

    // The displays in the system's order; the first is the primary one.
    static std::vector<Screen> screens();
    // The screen of the key window, else the primary one; none without screens.
    static std::optional<Screen> main();
    // The first display that shares an area with `rect` (a status item's
    // frame, say); none when it lies on no display.
    static std::optional<Screen> holding(const Rect& rect);
    // Replaces the displays (tests and the simulated desktop) and announces
    // the change, as plugging a display in does.
    static void setScreens(std::vector<Screen> screens);
    // One 1440 x 900 display with a 25 pt menu bar: the start-up arrangement.
    static std::vector<Screen> defaultScreens();
    // Sent after setScreens changed the arrangement.
    static reactive::Publisher<reactive::Unit> screenParametersDidChange();
};

// Whether two rectangles share an area (touching edges do not count).
bool intersects(const Rect& a, const Rect& b);
Rect intersection(const Rect& a, const Rect& b);

}  // namespace platform::appkit

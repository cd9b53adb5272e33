#pragma once

// A screen for tests, whose visible frame is its whole frame. Header only:
// the tests that use it link the appkit layer.

#include "platform/appkit/Screen.hpp"

#include <cstdint>

namespace test_support {

inline platform::appkit::Screen makeScreen(platform::ui::Rect frame, std::uint32_t number) {
    platform::appkit::Screen screen;
    screen.frame = frame;
    screen.visibleFrame = frame;
    screen.displayNumber = number;
    return screen;
}

}  // namespace test_support

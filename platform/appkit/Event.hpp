#pragma once

#include "platform/runtime/Clock.hpp"
#include "platform/ui/Geometry.hpp"

#include <cstdint>
#include <string>

namespace platform::appkit {

class Window;

// Raw values as the platform numbers its event types (masks are 1 << type).
enum class EventType : int {
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    scrollWheel = 22,
};

struct Event {
    EventType type = EventType::leftMouseDown;
    // In the window's coordinates (origin bottom left) when `window` is set,
    // otherwise in screen coordinates.
    ui::Point locationInWindow;
    Window* window = nullptr;
    int clickCount = 1;
    std::uint64_t modifierFlags = 0;
    std::uint16_t keyCode = 0;
    std::string characters;
    runtime::Instant timestamp{};

    // Where the pointer is, in screen coordinates; the simulated desktop moves it.
    static ui::Point mouseLocation();
    static void setMouseLocation(ui::Point location);
};

}  // namespace platform::appkit

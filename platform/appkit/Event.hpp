#pragma once

#include "platform/runtime/Clock.hpp"
#include "platform/ui/Geometry.hpp"

#include <cstdint>
#include <functional>
#include <optional>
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
    // The pointer crossed into or out of a window's frame.
    mouseEntered = 8,
    mouseExited = 9,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    scrollWheel = 22,
};

using EventMask = std::uint64_t;
constexpr EventMask eventMask(EventType type) { return EventMask{1} << static_cast<int>(type); }

// Modifier flags as the platform numbers them.
namespace ModifierFlags {
inline constexpr std::uint64_t shift = 1ull << 17;
inline constexpr std::uint64_t control = 1ull << 18;
inline constexpr std::uint64_t option = 1ull << 19;
inline constexpr std::uint64_t command = 1ull << 20;
}  // namespace ModifierFlags

// An installed event monitor, for removeMonitor.
struct EventMonitorToken {
    std::uint64_t id = 0;
    friend bool operator==(const EventMonitorToken&, const EventMonitorToken&) = default;
};

struct Event {
    EventType type = EventType::leftMouseDown;
    // In the window's coordinates (origin bottom left) when `window` is set,
    // otherwise in screen coordinates.
    ui::Point locationInWindow;
    Window* window = nullptr;
    // Where the pointer was, in screen coordinates, when the window server
    // routed the event; a window that moves meanwhile does not change it.
    std::optional<ui::Point> screenLocation;
    int clickCount = 1;
    std::uint64_t modifierFlags = 0;
    std::uint16_t keyCode = 0;
    std::string characters;
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    runtime::Instant timestamp{};

    // Where the pointer is, in screen coordinates; the simulated desktop moves it.
    static ui::Point mouseLocation();
    static void setMouseLocation(ui::Point location);
    // The mouse buttons held down, one bit each (bit 0: the left button).
    static std::uint64_t pressedMouseButtons();
    static void setPressedMouseButtons(std::uint64_t buttons);

    // Events that other applications get: the handler runs on the main
    // executor for each event of the mask. None when the system refuses. A
    // monitor installed while the process is not trusted for accessibility
    // never sees key events, mouse events it does.
    static std::optional<EventMonitorToken> addGlobalMonitorForEvents(EventMask mask,
                                                                     std::function<void(const Event&)> handler);
    // Events this application gets, before its windows: the handler passes
    // the event on (possibly changed) or swallows it by answering none.
    static std::optional<EventMonitorToken> addLocalMonitorForEvents(
        EventMask mask, std::function<std::optional<Event>(const Event&)> handler);
    static void removeMonitor(EventMonitorToken token);
};

}  // namespace platform::appkit

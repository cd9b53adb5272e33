#pragma once

// Quartz event services of the simulated system: event taps, event sources
// and synthetic keyboard and mouse-moved events. A tap is only created and released here (the
// permission request's probe, which makes the system ask for input
// monitoring); each creation is recorded for tests. Keyboard events posted to
// the HID tap are recorded, reach global monitors as typed keys do, and edit
// the focused element of the frontmost simulated application. A posted
// mouse-moved event is recorded with its location and moves the pointer there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::desktop {

using CGEventMask = std::uint64_t;
using CGEventType = std::uint32_t;

constexpr CGEventMask CGEventMaskBit(CGEventType type) { return CGEventMask{1} << type; }
inline constexpr CGEventType kCGEventKeyDown = 10;
inline constexpr CGEventType kCGEventKeyUp = 11;
inline constexpr CGEventType kCGEventMouseMoved = 5;

// A point in global display coordinates (origin top left of the primary display).
struct CGPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const CGPoint&, const CGPoint&) = default;
};
enum class CGMouseButton { left = 0, right = 1, center = 2 };

enum class CGEventTapLocation { hidEventTap, sessionEventTap, annotatedSessionEventTap };
enum class CGEventTapPlacement { headInsertEventTap, tailAppendEventTap };
enum class CGEventTapOptions { defaultTap, listenOnly };

// Answers whether the event passes on.
using CGEventTapCallBack = std::function<bool(CGEventType type)>;

struct CGEventTap {
    CGEventTapLocation location;
    CGEventTapPlacement placement;
    CGEventTapOptions options;
    CGEventMask eventsOfInterest;
    CGEventTapCallBack callback;
};
// Released when the last reference goes (CFRelease).
using CFMachPortRef = std::shared_ptr<CGEventTap>;

CFMachPortRef CGEventTapCreate(CGEventTapLocation location, CGEventTapPlacement placement, CGEventTapOptions options,
                               CGEventMask eventsOfInterest, CGEventTapCallBack callback);

// ---- event sources and keyboard events ----------------------------------------

enum class CGEventSourceStateID { privateState, combinedSessionState, hidSystemState };
struct CGEventSource {
    CGEventSourceStateID state;
};
using CGEventSourceRef = std::shared_ptr<CGEventSource>;

using CGKeyCode = std::uint16_t;
using CGEventFlags = std::uint64_t;
inline constexpr CGEventFlags kCGEventFlagMaskShift = 0x20000;
inline constexpr CGEventFlags kCGEventFlagMaskControl = 0x40000;
inline constexpr CGEventFlags kCGEventFlagMaskCommand = 0x100000;

struct CGEvent {
    CGEventType type = kCGEventKeyDown;
    CGKeyCode keyCode = 0;
    CGEventFlags flags = 0;
    // The Unicode string of a keyboard event, in UTF-16 units as set.
    std::u16string unicodeString;
    // Where a mouse event happens.
    CGPoint location;
    CGMouseButton mouseButton = CGMouseButton::left;
};
using CGEventRef = std::shared_ptr<CGEvent>;

// None when sources are made to fail (EventPosting::setSourceCreationFails).
CGEventSourceRef CGEventSourceCreate(CGEventSourceStateID state);
// `source` may be none. None when events are made to fail.
CGEventRef CGEventCreateKeyboardEvent(const CGEventSourceRef& source, CGKeyCode keyCode, bool keyDown);
// Only mouse-moved events are made; none for another type or when events are made to fail.
CGEventRef CGEventCreateMouseEvent(const CGEventSourceRef& source, CGEventType mouseType, CGPoint location,
                                   CGMouseButton mouseButton);
void CGEventSetFlags(const CGEventRef& event, CGEventFlags flags);
void CGEventSetType(const CGEventRef& event, CGEventType type);
void CGEventKeyboardSetUnicodeString(const CGEventRef& event, std::size_t length, const char16_t* units);
void CGEventPost(CGEventTapLocation tap, const CGEventRef& event);

class EventPosting {
public:
    struct Posted {
        CGEventTapLocation tap;
        CGEventType type;
        CGKeyCode keyCode;
        CGEventFlags flags;
        std::u16string unicodeString;
        CGPoint location;
    };
    // Every event posted so far, in order.
    static std::vector<Posted> posted();
    static void setSourceCreationFails(bool fails);
    static void setEventCreationFails(bool fails);
    static void resetForTesting();
};

class EventTaps {
public:
    // The masks of the taps created so far, in order.
    static std::vector<CGEventMask> createdMasks();
    static void resetForTesting();
};

}  // namespace platform::desktop

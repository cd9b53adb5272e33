#pragma once

// Quartz event services of the simulated system: event taps. A tap is only
// created and released here (the permission request's probe, which makes the
// system ask for input monitoring); each creation is recorded for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::desktop {

using CGEventMask = std::uint64_t;
using CGEventType = std::uint32_t;

constexpr CGEventMask CGEventMaskBit(CGEventType type) { return CGEventMask{1} << type; }
inline constexpr CGEventType kCGEventKeyDown = 10;
inline constexpr CGEventType kCGEventKeyUp = 11;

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

class EventTaps {
public:
    // The masks of the taps created so far, in order.
    static std::vector<CGEventMask> createdMasks();
    static void resetForTesting();
};

}  // namespace platform::desktop

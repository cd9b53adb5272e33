#pragma once

#include <cstdint>

namespace platform::appkit {

// The window server numbers every window on the desktop, this application's
// and the other applications' alike, from one counter.
class WindowNumbers {
public:
    // A number no window has had yet.
    static std::uint32_t next();
    // Keeps a number given from outside (a fixture's) from being handed out again.
    static void reserve(std::uint32_t number);
};

}  // namespace platform::appkit

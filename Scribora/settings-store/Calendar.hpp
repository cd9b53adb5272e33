#pragma once

#include "platform/runtime/Clock.hpp"

#include <string>

namespace Scribora {

// A Gregorian calendar in a time zone: what the date questions of the menu
// bar are asked of.
struct Calendar {
    // An IANA zone ("Europe/Berlin"); empty for the system's zone.
    std::string timeZoneIdentifier;

    static Calendar current() { return {}; }

    // Whether hour, minute and second of `date` are all 0 in this calendar.
    bool isMidnight(platform::runtime::WallTime date) const;
};

}  // namespace Scribora

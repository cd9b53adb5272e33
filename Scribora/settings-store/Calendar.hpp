#pragma once

#include "platform/runtime/Clock.hpp"

#include <optional>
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
    // The first moment after `date` at which the clock reads 00:00:00; where
    // the clock jumps over midnight, the first moment after the jump. None
    // when the zone or the calendar cannot be made.
    std::optional<platform::runtime::WallTime> nextMidnight(platform::runtime::WallTime after) const;
    // Whether the two moments fall on the same calendar day; false when the
    // calendar cannot be made.
    bool isDate(platform::runtime::WallTime date, platform::runtime::WallTime inSameDayAs) const;
    // The year `date` falls in; none when the calendar cannot be made.
    std::optional<int> year(platform::runtime::WallTime date) const;
};

}  // namespace Scribora

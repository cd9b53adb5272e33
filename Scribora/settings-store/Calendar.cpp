#include "Scribora/settings-store/Calendar.hpp"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>

namespace Scribora {

bool Calendar::isMidnight(platform::runtime::WallTime date) const {
    std::unique_ptr<icu::TimeZone> zone(timeZoneIdentifier.empty()
                                            ? icu::TimeZone::createDefault()
                                            : icu::TimeZone::createTimeZone(timeZoneIdentifier.c_str()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone.release(), status));
    if (U_FAILURE(status)) return false;
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    calendar->setTime(static_cast<UDate>(milliseconds), status);
    const int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const int minute = calendar->get(UCAL_MINUTE, status);
    const int second = calendar->get(UCAL_SECOND, status);
    if (U_FAILURE(status)) return false;
    return hour == 0 && minute == 0 && second == 0;
}

}  // namespace Scribora

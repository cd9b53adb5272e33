/*
 * Answers questions about days and midnights with ICU calendars. Every call builds its own
 * calendar for the zone, so calls share no changing state. Moments are converted to ICU's
 * milliseconds since the epoch, and back where a moment is returned. ICU calls given a failed
 * status do nothing, so one check after a run of calls is enough.
 */
#include "Scribora/settings-store/Calendar.hpp"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <memory>
#include <tuple>

namespace Scribora {

namespace {

std::unique_ptr<icu::Calendar> makeCalendar(const std::string& timeZoneIdentifier) {
    // For an identifier it does not know, ICU returns a zone that behaves like GMT, not null.
    std::unique_ptr<icu::TimeZone> zone(timeZoneIdentifier.empty()
                                            ? icu::TimeZone::createDefault()
                                            : icu::TimeZone::createTimeZone(timeZoneIdentifier.c_str()));
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes ownership of the zone, also when it fails, hence release().
    std::unique_ptr<icu::Calendar> calendar(icu::GregorianCalendar::createInstance(zone.release(), status));
    if (U_FAILURE(status)) return nullptr;
    return calendar;
}

UDate toUDate(platform::runtime::WallTime date) {
    // Anything finer than a millisecond is dropped here.
    return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

platform::runtime::WallTime fromUDate(UDate date) {
    return platform::runtime::WallTime(std::chrono::duration_cast<platform::runtime::WallTime::duration>(
        std::chrono::duration<double, std::milli>(date)));
}

}  // namespace

std::optional<platform::runtime::WallTime> Calendar::nextMidnight(platform::runtime::WallTime after) const {
    auto calendar = makeCalendar(timeZoneIdentifier);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // A midnight the clock skips becomes the first valid time after the gap.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    // Where the clock is set back and midnight occurs twice, the first one is taken.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setTime(toUDate(after), status);
    // The date has to be read before clear() wipes the fields.
    const int year = calendar->get(UCAL_YEAR, status);
    const int month = calendar->get(UCAL_MONTH, status);
    const int day = calendar->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return std::nullopt;
    // The calendar is lenient: the day after the last of a month rolls over.
    calendar->clear();
    // set() leaves the milliseconds alone, so without the clear() before it those of `after` would
    // carry over into the result. After 31 January this asks for 32 January, which is read as 1
    // February.
    calendar->set(year, month, day + 1, 0, 0, 0);
    const UDate midnight = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(midnight);
}

std::optional<int> Calendar::year(platform::runtime::WallTime date) const {
    auto calendar = makeCalendar(timeZoneIdentifier);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(date), status);
    // The extended year needs no era: it runs on through zero, with 1 BC as year 0.
    const int year = calendar->get(UCAL_EXTENDED_YEAR, status);
    if (U_FAILURE(status)) return std::nullopt;
    return year;
}

bool Calendar::isMidnight(platform::runtime::WallTime date) const {
    auto calendar = makeCalendar(timeZoneIdentifier);
    if (!calendar) return false;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(date), status);
    const int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const int minute = calendar->get(UCAL_MINUTE, status);
    const int second = calendar->get(UCAL_SECOND, status);
    if (U_FAILURE(status)) return false;
    // Milliseconds are not looked at, so 00:00:00.750 still counts as midnight.
    return hour == 0 && minute == 0 && second == 0;
}

bool Calendar::isDate(platform::runtime::WallTime date, platform::runtime::WallTime inSameDayAs) const {
    auto calendar = makeCalendar(timeZoneIdentifier);
    if (!calendar) return false;
    UErrorCode status = U_ZERO_ERROR;
    // One calendar is set to each moment in turn. Era and year are compared along with the day
    // number, as day 40 occurs in every year.
    const auto dayOf = [&](platform::runtime::WallTime moment) {
        calendar->setTime(toUDate(moment), status);
        return std::tuple(calendar->get(UCAL_ERA, status), calendar->get(UCAL_YEAR, status),
                          calendar->get(UCAL_DAY_OF_YEAR, status));
    };
    const bool same = dayOf(date) == dayOf(inSameDayAs);
    // The fields mean nothing after a failure, so the comparison counts only when the status is
    // still good.
    return U_SUCCESS(status) && same;
}

}  // namespace Scribora

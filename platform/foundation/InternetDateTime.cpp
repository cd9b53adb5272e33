/*
 * Reads a date-time by fixed positions, checks each part, lets an ICU calendar in GMT turn the
 * fields into an instant and then takes the zone offset off.
 */
#include "platform/foundation/InternetDateTime.hpp"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>

namespace platform::foundation {

namespace {

// Takes digits only, so a sign or blank inside a field fails. Callers ask for at most four digits,
// which can't overflow an int.
std::optional<int> internetDateDigits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// The shortest text has 19 characters of date and time plus "Z". That length is tested first, so
// the fixed indexes stay in range.
std::optional<std::chrono::system_clock::time_point> parseInternetDateTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = internetDateDigits(text, 0, 4), month = internetDateDigits(text, 5, 2),
               day = internetDateDigits(text, 8, 2), hour = internetDateDigits(text, 11, 2),
               minute = internetDateDigits(text, 14, 2), second = internetDateDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    int offsetMinutes = 0;
    const auto zone = text.substr(19);
    if (zone == "Z") {
        offsetMinutes = 0;
    } else if (zone.size() == 6 || zone.size() == 5) {
        if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
        const bool colon = zone.size() == 6;
        if (colon && zone[3] != ':') return std::nullopt;
        const auto hours = internetDateDigits(zone, 1, 2), minutes = internetDateDigits(zone, colon ? 4 : 3, 2);
        if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
        // The sign covers hours and minutes alike: "-01:30" gives -90.
        offsetMinutes = (*hours * 60 + *minutes) * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;

    // The calendar checks the day against its month and gives the instant.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), status));
    if (U_FAILURE(status)) return std::nullopt;
    // A new calendar holds the current time; without this its milliseconds would stay in the
    // result.
    calendar->clear();
    // Makes getTime fail on a day the month lacks, such as 30 February, instead of rolling into
    // March.
    calendar->setLenient(false);
    // Months count from 0 here. A leap second is read as 59, since the strict calendar would
    // refuse 60.
    calendar->set(*year, *month - 1, *day, *hour, *minute, std::min(*second, 59));
    const UDate milliseconds = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    // Local time less its offset is UTC: 12:00:00+01:00 gives 11:00:00.
    const auto instant = std::chrono::system_clock::time_point(std::chrono::milliseconds(
        static_cast<std::int64_t>(milliseconds) - static_cast<std::int64_t>(offsetMinutes) * 60'000));
    return instant;
}

}  // namespace platform::foundation

/*
 * Converts dates and strings between the forms held in memory and those written in documents.
 * Dates pass through a double counting seconds from 2001: dateValue turns it into a time point and
 * keeps the double beside it, and storedReferenceSeconds prefers that double when the date is
 * written. The ISO 8601 pair maps the same double to and from text. exactUtf16 and exactUtf8 are
 * inverses for each string that exactUtf16 accepts, and it declines the rest. No state is shared
 * between calls.
 */
#include "platform/foundation/PropertyListCoding.hpp"

#include "platform/foundation/PropertyList.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::foundation::detail {

namespace {

using namespace std::chrono;

// From 1970 to 2001 there are 31 years with 8 leap days: 11,323 days of 86,400 seconds, or
// 978,307,200 seconds.
constexpr std::int64_t kReferenceDateMilliseconds = 978'307'200'000;
// The milliseconds a PropertyValue::Date (nanoseconds in 64 bits) holds either side of 1970.
constexpr std::int64_t kLongestMilliseconds =
    duration_cast<milliseconds>(PropertyValue::Date::duration::max()).count() - 1;

PropertyValue::Date dateFromMilliseconds(double millisecondsSince1970) {
    // Clamping happens while the value is still a double, because converting an out-of-range
    // double to an integer is undefined. Infinities end at the limits too, but NaN would pass
    // through, so callers must refuse it first.
    const double clamped = std::clamp(millisecondsSince1970, -static_cast<double>(kLongestMilliseconds),
                                      static_cast<double>(kLongestMilliseconds));
    return PropertyValue::Date(milliseconds(static_cast<std::int64_t>(clamped)));
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void checkDictionaryKey(std::string_view key) {
    // The search covers the whole view, so a NUL in the middle or at the end is found as well. An
    // empty key passes.
    if (key.find('\0') != std::string_view::npos)
        throw PropertyListError("a dictionary key holds a NUL character");
}

double referenceSeconds(PropertyValue::Date date) {
    // Rounds before the subtraction, in integers, so the only floating-point step is the final
    // division. A date 1.5 s into 2001 gives 978,307,201,500 - 978,307,200,000 = 1,500, hence 1.5.
    const std::int64_t sinceReference =
        round<milliseconds>(date.time_since_epoch()).count() - kReferenceDateMilliseconds;
    return static_cast<double>(sinceReference) / 1000.0;
}

double storedReferenceSeconds(const PropertyValue& date) {
    // The argument of value_or is evaluated even when stored seconds exist, so the value must be
    // of kind date or a null pointer is dereferenced.
    return date.storedReferenceSeconds().value_or(referenceSeconds(*date.date()));
}

PropertyValue dateValue(double referenceSeconds) {
    if (std::isnan(referenceSeconds)) throw PropertyListError("a date is not a number");
    // 0.5 seconds become 500 + 978,307,200,000 milliseconds since 1970. The time point may lose
    // precision or be clamped here, which is why the untouched seconds go along in the next step.
    const auto date =
        dateFromMilliseconds(std::round(referenceSeconds * 1000.0) + static_cast<double>(kReferenceDateMilliseconds));
    return PropertyValue::storedDate(date, referenceSeconds);
}

std::string iso8601Text(double referenceSeconds) {
    constexpr double kFirst = -62'167'219'200.0 - 978'307'200.0;  // 0000-01-01T00:00:00Z
    constexpr double kLast = 253'402'300'799.0 - 978'307'200.0;   // 9999-12-31T23:59:59Z
    // The clamp keeps the year to four digits, so the text has the 20 characters the reader below
    // insists on. floor rather than truncation keeps times before 2001 in the second they belong
    // to: -0.5 becomes -1 and prints as 2000-12-31T23:59:59Z.
    const auto sinceReference = static_cast<std::int64_t>(std::floor(std::clamp(referenceSeconds, kFirst, kLast)));
    const sys_seconds wholeSeconds{seconds(sinceReference + kReferenceDateMilliseconds / 1000)};
    const auto day = floor<days>(wholeSeconds);
    const year_month_day calendar(day);
    const hh_mm_ss<seconds> time(wholeSeconds - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(calendar.year()),
                  static_cast<unsigned>(calendar.month()), static_cast<unsigned>(calendar.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

double referenceSecondsFromIso8601(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ, nothing else.
    auto field = [&](std::size_t at, std::size_t width) -> int {
        int value = 0;
        if (at + width > text.size()) throw PropertyListError("a date is not in the form YYYY-MM-DDTHH:MM:SSZ");
        const char* first = text.data() + at;
        auto [end, error] = std::from_chars(first, first + width, value);
        // from_chars accepts a minus sign, so "-5" would fill a two-character field without the
        // sign test. Comparing end refuses fields that stop being digits early, such as "1x".
        if (error != std::errc() || end != first + width || *first == '-' || *first == '+')
            throw PropertyListError("a date is not in the form YYYY-MM-DDTHH:MM:SSZ");
        return value;
    };
    // The size is tested first, which makes the indexed characters after it valid to read.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        throw PropertyListError("a date is not in the form YYYY-MM-DDTHH:MM:SSZ");
    const year_month_day calendar{year(field(0, 4)), month(static_cast<unsigned>(field(5, 2))),
                                  day(static_cast<unsigned>(field(8, 2)))};
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    // ok() refuses days the month lacks, such as 2023-02-29. It has to come before sys_days, which
    // does not report such a date. Second 60 is refused as well.
    if (!calendar.ok() || hour > 23 || minute > 59 || second > 59) throw PropertyListError("a date is out of range");
    const std::int64_t daysSince1970 = sys_days(calendar).time_since_epoch().count();
    const std::int64_t secondsSince1970 = daysSince1970 * 86'400 + hour * 3'600 + minute * 60 + second;
    // For 2001-01-02T00:00:10Z this is 978,393,610 - 978,307,200 = 86,410.
    return static_cast<double>(secondsSince1970 - kReferenceDateMilliseconds / 1000);
}

// Decodes strictly, returning none as soon as a sequence would not be reproduced by exactUtf8.
// Empty input yields an empty string, not none.
std::optional<std::u16string> exactUtf16(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    bool afterHighSurrogate = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
            // characters.
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // Must precede the loop, which reads up to length bytes from i. A sequence cut off by the
        // end of the input is refused.
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(next)) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        // Shortest forms only, so that the bytes come back as they were.
        if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10FFFF)))
            return std::nullopt;
        const bool high = point >= 0xD800 && point <= 0xDBFF;
        const bool low = point >= 0xDC00 && point <= 0xDFFF;
        // A surrogate pair written as two three-byte forms would come back as one four-byte form.
        if (low && afterHighSurrogate) return std::nullopt;
        // Updated for each sequence, so only a low surrogate directly after a high one is refused.
        // ED A0 BD ED B8 80 (D83D, then DE00) is turned down, while either half alone is accepted.
        afterHighSurrogate = high;
        if (point >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten bits 0x200 give D83D
            // DE00.
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    return units;
}

std::string exactUtf8(std::u16string_view units) {
    std::string bytes;
    // Three bytes per unit is the upper bound, since a surrogate pair takes four bytes for two
    // units.
    bytes.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t point = units[i];
        // A surrogate without its partner fails this test and is written below as a three-byte
        // form, the one exactUtf16 accepts.
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            // Skips the low half, which would otherwise be written a second time by itself.
            ++i;
        }
        if (point < 0x80) {
            bytes.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (point >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (point >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (point >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }
    return bytes;
}

}  // namespace platform::foundation::detail

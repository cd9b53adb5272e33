// Property lists from files and other processes: any bytes decode or are
// refused, what decodes survives being written again in either form, and a
// date made of the first eight bytes survives the same.

#include "fuzz/FuzzInput.hpp"
#include "fuzz/PropertyValues.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <chrono>
#include <cmath>
#include <cstring>


using fuzzing::PropertyValue;
using fuzzing::same;

namespace {

namespace foundation = platform::foundation;

// A date of the first eight bytes (seconds since 2001 as a double), within
// what a time point holds (about 1748 to 2254), is written and read back to
// the millisecond.
void checkDateRoundTrip(const std::uint8_t* data, std::size_t size) {
    double seconds = 0;
    if (size < sizeof seconds) return;
    std::memcpy(&seconds, data, sizeof seconds);
    if (!(std::fabs(seconds) < 8e9)) return;
    const auto reference = std::chrono::sys_days(std::chrono::year(2001) / 1 / 1);
    const PropertyValue::Date date = std::chrono::time_point_cast<PropertyValue::Date::duration>(
        reference + std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)));
    const PropertyValue::Dictionary document{{"date", date}};
    for (const auto format : {foundation::PropertyListFormat::binary, foundation::PropertyListFormat::xml}) {
        const auto back = foundation::decodePropertyList(foundation::encodePropertyList(PropertyValue(document), format));
        const auto* dictionary = back ? back->dictionary() : nullptr;
        const auto found = dictionary ? dictionary->find("date") : PropertyValue::Dictionary::const_iterator();
        if (!dictionary || found == dictionary->end() || !found->second.date()) fuzzing::violated("a date reads back as a date");
        const auto drift = std::chrono::abs(*found->second.date() - date);
        if (drift > (format == foundation::PropertyListFormat::xml ? std::chrono::seconds(1) : std::chrono::seconds(0))) {
            fuzzing::violated("a date reads back as written");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkDateRoundTrip(data, size);
    const auto decoded = foundation::decodePropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded) return 0;
    const auto binary = foundation::decodePropertyList(
        foundation::encodePropertyList(*decoded, foundation::PropertyListFormat::binary));
    if (!binary) fuzzing::violated("a decoded property list encodes to a binary one that decodes");
    if (!same(foundation::storedForm(*decoded), *binary)) fuzzing::violated("a binary round trip keeps every value");

    // The XML form keeps dates to the second only: once written, it is stable.
    const auto xml = [](const PropertyValue& value) {
        return foundation::decodePropertyList(foundation::encodePropertyList(value, foundation::PropertyListFormat::xml));
    };
    const auto once = xml(*decoded);
    if (!once) fuzzing::violated("a decoded property list encodes to an XML one that decodes");
    const auto twice = xml(*once);
    if (!twice || !same(*once, *twice)) fuzzing::violated("an XML round trip is stable");
    return 0;
}

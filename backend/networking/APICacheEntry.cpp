/*
 * Converts a cached answer to and from the JSON kept on disk: the body as base64, the time as
 * seconds from 2001. Decoding checks the parts before it builds the entry, so a caller gets a
 * complete entry or an exception.
 */
#include "backend/networking/APICacheEntry.hpp"

#include "platform/foundation/Base64.hpp"

#include <chrono>
#include <cmath>
#include <map>

namespace SRNetworking {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace runtime = platform::runtime;

namespace {
// 2001-01-01T00:00:00Z in Unix time.
constexpr std::chrono::seconds kReferenceDate{978'307'200};
// About 250 years either way: such a date still fits the clock's nanoseconds.
constexpr double kLargestStoredSeconds = 8e9;
}  // namespace

double secondsSinceReferenceDate(runtime::WallTime time) {
    // Negative for times before 2001. Unix time 978,307,260 gives 60.0.
    const auto sinceReference = time.time_since_epoch() - kReferenceDate;
    return std::chrono::duration<double>(sinceReference).count();
}

runtime::WallTime dateFromSecondsSinceReferenceDate(double seconds) {
    // The cast drops what is finer than the clock's tick, and a double near 8e8 seconds resolves
    // only about a tenth of a microsecond, so a time read back may differ slightly from the one
    // stored.
    const auto sinceReference = std::chrono::duration_cast<runtime::WallTime::duration>(
        std::chrono::duration<double>(seconds));
    return runtime::WallTime(kReferenceDate + sinceReference);
}

APICacheEntry APICacheEntry::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    const auto encodedPayload = json::required<std::string>(j, "payload");
    auto payload = foundation::base64Decode(encodedPayload);
    if (!payload) {
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "base64").nestedIn("payload");
    }
    foundation::HTTPHeaderFields headers;
    for (const auto& [name, value] : json::required<std::map<std::string, std::string>>(j, "headers")) {
        headers.set(name, value);
    }
    // A damaged file may hold any number; converting one beyond the clock's range is undefined.
    const double insertedAt = json::required<double>(j, "insertedAt");
    // Written as a negated "within range" so that NaN, for which every such comparison is false,
    // is refused too. At the limit, 8e9 + 978,307,200 is about 8.98e9 seconds, under the 9.22e9
    // that 64-bit nanoseconds hold.
    if (!(std::fabs(insertedAt) <= kLargestStoredSeconds)) {
        throw json::DecodingError(json::DecodingError::Kind::dataCorrupted, "date").nestedIn("insertedAt");
    }
    return APICacheEntry{dateFromSecondsSinceReferenceDate(insertedAt), std::move(*payload), std::move(headers)};
}

json::Json APICacheEntry::toJson() const {
    json::Json headerObject = json::Json::object();
    for (const auto& [name, value] : headers) headerObject[name] = value;
    return json::Json{{"insertedAt", secondsSinceReferenceDate(insertedAt)},
                      {"payload", foundation::base64Encode(payload)},
                      {"headers", std::move(headerObject)}};
}

}  // namespace SRNetworking

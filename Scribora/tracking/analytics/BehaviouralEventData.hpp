#pragma once

// How a usage event becomes the behavioural tracker's generic event: its
// properties split into the product, device, user and event tables, with
// snake-case keys and plain values.

#include "Scribora/tracking/Tracker.hpp"

#include "platform/runtime/Clock.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ZizOrevevu {
struct GenericEventData;
}

namespace platform::foundation {
class URL;
class Uuid;
}  // namespace platform::foundation

namespace Scribora {

struct UserProfile;

// "deviceId" -> "device_id", "URLString" -> "u_rlstring": one underscore
// before a run of capitals after the first character.
std::string snakeCased(std::string_view key);

// The value as the collector takes it: lists and tables converted element by
// element, binary data as its textual description, everything else as it is.
Tracker::Value plainValue(const Tracker::Value& value);

// Values of the platform's own kinds, as the tracker carries them: a UUID's
// string, a date in ISO 8601, a URL's absolute string.
Tracker::Value trackerValue(const platform::foundation::Uuid& uuid);
Tracker::Value trackerValue(platform::runtime::WallTime date);
Tracker::Value trackerValue(const platform::foundation::URL& url);

// The generic event of `name` with the caller's `properties`, for `profile`
// (none when signed out), at `now` rounded to the nearest second. Never a token.
ZizOrevevu::GenericEventData behaviouralEventData(const std::string& name, const Tracker::Properties& properties,
                                                  const std::optional<UserProfile>& profile,
                                                  platform::runtime::WallTime now);

}  // namespace Scribora

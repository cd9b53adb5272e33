#pragma once

// What the tracker says about the user, the machine and the application: the
// properties merged into every usage event, the user properties, and the
// first and last use dates.

#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::services {
struct UserPropertyOperation;
}

namespace Scribora {

class ObservableAccountStatus;

// The caller's table with the common properties written over it. `context`
// none gives an empty "triggeredBy"; "active_app" is set only for an `appID`.
Tracker::Properties commonEventProperties(std::optional<Tracker::Properties> properties, Tracker::EventType type,
                                          std::optional<std::string> context, std::optional<std::string> appID,
                                          std::optional<Tracker::Value> value,
                                          SystemInfoHelper& system = SystemInfoHelper::shared());

// Major * 1 000 000 + minor * 1 000 + patch of the main bundle's version; "-1"
// when it does not read.
std::string derivedVersion();
std::string derivedVersion(const std::string& appVersion);

// A stored profile with an e-mail address and a non-empty ID token.
bool isAuthenticated();

// The user properties, one set operation each, in the order they are sent.
std::vector<platform::services::UserPropertyOperation> userPropertyOperations(const ObservableAccountStatus& account);

// "notEligible" before macOS 26; else the on-device model's availability.
std::string appleIntelligenceStatus();

// `lastUse` as now, and `firstUse` when missing, unless an earlier
// generation of the product left its install flag.
void storeUseDates();

}  // namespace Scribora

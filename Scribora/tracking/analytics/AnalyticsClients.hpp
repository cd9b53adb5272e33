#pragma once

// The outside clients behind the application's tracker, made replaceable so
// that tests record what each one receives.

#include "platform/runtime/Task.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform::services {
class UsageAnalyticsClient;
}

namespace ZizOrevevu {
struct ZizOrevevuConfig;
struct GenericEventData;
}  // namespace ZizOrevevu

namespace Scribora {

class ObservableAccountStatus;

struct AnalyticsClients {
    // The usage-analytics client, created with the API key.
    std::function<std::shared_ptr<platform::services::UsageAnalyticsClient>(const std::string& apiKey)>
        makeUsageAnalytics;
    // Creates the behavioural tracker; throws when it could not be created.
    std::function<platform::runtime::Task<void>(ZizOrevevu::ZizOrevevuConfig config)> initZizOrevevu;
    // Hands one behavioural event to the behavioural tracker.
    std::function<void(const ZizOrevevu::GenericEventData& data)> trackGenericEvent;
    // The signed-in and premium flags the user properties report.
    std::function<const ObservableAccountStatus&()> accountStatus;

    // The usage-analytics client on the configured address, the shared
    // behavioural tracker, and the account flags of the stored profile.
    static AnalyticsClients standard();
};

// The usage-analytics API key of the main bundle's Info entry "UsageAnalyticsAPIKey".
std::string usageAnalyticsAPIKey();

}  // namespace Scribora

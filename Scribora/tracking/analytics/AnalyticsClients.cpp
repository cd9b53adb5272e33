/*
 * Supplies the standard set of analytics hooks as replaceable functions, so the code using them
 * does not have to name the concrete clients. Nothing is contacted while the set is built; each
 * hook does its work when it is called.
 */
#include "Scribora/tracking/analytics/AnalyticsClients.hpp"

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "event-tracker/BehaviouralEvents.hpp"
#include "event-tracker/ZizOrevevu.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/services/UsageAnalytics.hpp"

namespace Scribora {

// A missing entry and one that is not a string both give an empty key.
std::string usageAnalyticsAPIKey() {
    const auto entry = platform::foundation::Bundle::main().objectForInfoDictionaryKey("UsageAnalyticsAPIKey");
    if (const auto* text = entry ? entry->string() : nullptr) return *text;
    return {};
}

AnalyticsClients AnalyticsClients::standard() {
    AnalyticsClients clients;
    clients.makeUsageAnalytics = [](const std::string& apiKey) -> std::shared_ptr<platform::services::UsageAnalyticsClient> {
        // The address is read when the client is made, so a host override active at that moment
        // applies.
        return std::make_shared<platform::services::HTTPUsageAnalyticsClient>(platform::services::UsageAnalyticsConfiguration{
            apiKey, SRNetworking::BackendHosts::current().usageAnalyticsURL, std::nullopt});
    };
    clients.initZizOrevevu = [](ZizOrevevu::ZizOrevevuConfig config) -> platform::runtime::Task<void> {
        auto creating = ZizOrevevu::ZizOrevevu::shared().initTracker(std::move(config));
        (void)co_await creating;
    };
    clients.trackGenericEvent = [](const ZizOrevevu::GenericEventData& data) {
        ZizOrevevu::GenericEvent(data).track(true);
    };
    // Without the account controller (the helper applications): the stored profile's flags.
    clients.accountStatus = []() -> const ObservableAccountStatus& {
        // One object serves all calls and is refreshed from the stored profile on each, so
        // references handed out earlier see the new flags too.
        static ObservableAccountStatus stored;
        stored.isLoggedIn.set(UserProfile::stored().has_value());
        stored.isPremium.set(UserProfile::storedIsPremium());
        return stored;
    };
    return clients;
}

}  // namespace Scribora

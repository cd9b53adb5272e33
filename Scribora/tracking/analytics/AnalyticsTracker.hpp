#pragma once

// The application's tracker: usage events go to the usage-analytics client
// and the behavioural tracker, held back until both are ready; error reports
// go to the unified log and the crash reporter.

#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/tracking/analytics/AnalyticsClients.hpp"

#include "platform/foundation/Uuid.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {
class CrashReporter;
struct CrashEvent;
class UsageAnalyticsClient;
}  // namespace platform::services

namespace Scribora {

// One event held back until both clients are ready.
struct UsageAnalyticsCacheEvent {
    platform::foundation::Uuid id;
    // The event-type string.
    std::string event;
    // The context's name, "UNKNOWN" for none.
    std::string context;
    bool onlyOnce = false;
    Tracker::EventType type = Tracker::EventType::user;
    std::optional<std::string> activeAppID;
    std::optional<Tracker::Value> value;
    std::optional<Tracker::Properties> properties;
};

// The name an event is sent under, and its one-time key.
std::string eventTypeString(Tracker::Event event, Tracker::EventType type,
                            std::optional<Tracker::EventContext> context);

class AnalyticsTracker final : public Tracker {
public:
    // `crashReportDSN` is where the reporter sends once started.
    AnalyticsTracker(std::shared_ptr<platform::services::CrashReporter> crashReporter, std::string crashReportDSN,
                     AnalyticsClients clients = AnalyticsClients::standard());
    ~AnalyticsTracker() override;

    // The most events held back; later ones are dropped.
    static constexpr std::size_t kMaximumCachedEvents = 64;

    void trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce, EventType type,
                    std::optional<std::string> appID, std::optional<Value> value,
                    std::optional<Properties> properties) override;
    void updateUserProperties() override;
    void updateUseDates() override;
    void disableTracking() override;
    void enableTracking() override;
    void configureCrashReporter() override;
    void configureUsageAnalytics() override;
    platform::runtime::Task<void> configureZizOrevevu() override;
    void setDeviceID(const std::string& deviceID) override;
    void trackExposure(const SRExperimentation::ExposurePayload& payload) override;
    void trackAssignment(const SRExperimentation::AssignmentPayload& payload) override;
    platform::runtime::Task<bool> waitForSetupCompletion(std::chrono::milliseconds timeout) override;
    platform::runtime::Task<void> sync(std::chrono::milliseconds timeout) override;

    // Sends and empties the cache when both clients are ready.
    void sendCachedEvents();
    // Sends one behavioural event built from the caller's properties.
    void sendZizOrevevuEvent(const std::string& name, const Properties& properties) override;
    bool isAuthenticated() const override;
    Properties commonEventProperties(std::optional<Properties> properties, EventType type,
                                     std::optional<std::string> context, std::optional<std::string> appID,
                                     std::optional<Value> value) override;
    platform::services::UsageAnalyticsClient* usageAnalyticsClient() const override { return usageAnalytics_.get(); }

    void reportAndLogError(const std::string& message, const std::exception& error, std::optional<std::string> traceID,
                           std::optional<ErrorContext> context, const SourceLocation& location) override;
    void reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                std::optional<ErrorContext> context, const SourceLocation& location) override;

    // The reports' user: the stored profile's identifier while signed in, else none.
    void updateCrashReporterUser(bool isAuthenticated);

    platform::services::CrashReporter& crashReporter() const { return *crashReporter_; }
    const std::shared_ptr<platform::services::UsageAnalyticsClient>& usageAnalytics() const { return usageAnalytics_; }
    const std::vector<UsageAnalyticsCacheEvent>& cachedEvents() const { return cachedEvents_; }
    bool isUsageAnalyticsReady() const { return isUsageAnalyticsReady_; }
    bool isZizOrevevuReady() const { return isZizOrevevuReady_; }

private:
    bool areBothClientsReady() const { return isUsageAnalyticsReady_ && isZizOrevevuReady_; }
    // The usage-analytics part of an event: the one-time rule, the common
    // properties and the client.
    void sendUsageEvent(const std::string& eventType, const std::string& context, bool onlyOnce, EventType type,
                        const std::optional<std::string>& appID, const std::optional<Properties>& properties);

    std::shared_ptr<platform::services::CrashReporter> crashReporter_;
    std::string crashReportDSN_;
    AnalyticsClients clients_;
    std::shared_ptr<platform::services::UsageAnalyticsClient> usageAnalytics_;
    std::vector<UsageAnalyticsCacheEvent> cachedEvents_;
    bool isUsageAnalyticsReady_ = false;
    bool isZizOrevevuReady_ = false;
};

// Whether the version the update controller announced last is newer than the
// running one; an absent or unreadable version is not.
bool isRunningOutdatedAppVersion();

// Fills the reporter's scope before a capture: the "Error" context (merged
// with a context of that name) and any other context beside it.
void setErrorScopeContext(platform::services::CrashReporter& scope, const std::string& message,
                          const std::string& location, const std::string& errorText,
                          const std::optional<std::string>& traceID, const std::optional<ErrorContext>& context);

// Drops reports of errors whose user information says the connection failed
// or timed out.
bool shouldDropCrashReport(const platform::services::CrashEvent& event);

}  // namespace Scribora

#pragma once

#include "Scribora/tracking/Tracker.hpp"
#include "experimentation/ExperimentPayloads.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Records what reaches the tracker facade. Install it with ScopedTracker.
class RecordingTracker final : public Scribora::Tracker {
public:
    // The arguments of one trackEvent call, in parameter order. The .cpp fills it by position, so
    // a reordered field must be reordered there too.
    struct TrackedEvent {
        Event event;
        std::optional<EventContext> context;
        bool onlyOnce = false;
        EventType type = EventType::user;
        std::optional<std::string> appID;
        std::optional<Value> value;
        std::optional<Properties> properties;
    };
    // Shared by both reporting methods, and filled by position in each. Which of error and summary
    // is set tells which method was called, although an exception with an empty what() leaves both
    // empty.
    struct ErrorReport {
        std::string message;
        // The error's description; empty for a report without an error.
        std::string error;
        // The summary of a report without an error.
        std::string summary;
        // Empty for reportAndLogErrorEvent, which takes no trace ID.
        std::optional<std::string> traceID;
        std::optional<Scribora::ErrorContext> context;
        Scribora::SourceLocation location;
    };

    void trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce, EventType type,
                    std::optional<std::string> appID, std::optional<Value> value,
                    std::optional<Properties> properties) override;
    void updateUserProperties() override;
    void updateUseDates() override;
    // Only noted in trackingSwitches(); later events are still recorded.
    void disableTracking() override;
    void enableTracking() override;
    void configureCrashReporter() override;
    void configureUsageAnalytics() override;
    // Counts the call and completes without suspending in its own body.
    platform::runtime::Task<void> configureZizOrevevu() override;
    void setDeviceID(const std::string& deviceID) override;
    void trackExposure(const SRExperimentation::ExposurePayload& payload) override;
    void trackAssignment(const SRExperimentation::AssignmentPayload& payload) override;
    // Records the time-out and answers true at once.
    platform::runtime::Task<bool> waitForSetupCompletion(std::chrono::milliseconds timeout) override;

    // Records the time-out and returns at once.
    platform::runtime::Task<void> sync(std::chrono::milliseconds timeout) override;
    void reportAndLogError(const std::string& message, const std::exception& error, std::optional<std::string> traceID,
                           std::optional<Scribora::ErrorContext> context,
                           const Scribora::SourceLocation& location) override;
    void reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                std::optional<Scribora::ErrorContext> context,
                                const Scribora::SourceLocation& location) override;

    // False until setAuthenticated(true) is called.
    bool isAuthenticated() const override;
    // The caller's properties with "eventType", "triggeredBy" and, for an
    // application, "active_app" written over them.
    Properties commonEventProperties(std::optional<Properties> properties, EventType type,
                                     std::optional<std::string> context, std::optional<std::string> appID,
                                     std::optional<Value> value) override;
    // Hands back the pointer last given to setUsageAnalyticsClient, so that client must live for
    // as long as code under test may use it.
    platform::services::UsageAnalyticsClient* usageAnalyticsClient() const override;
    void sendZizOrevevuEvent(const std::string& name, const Properties& properties) override;

    void setAuthenticated(bool authenticated);
    // Not owned; none (the default) for a tracker without a client.
    void setUsageAnalyticsClient(platform::services::UsageAnalyticsClient* client);
    struct ZizOrevevuEvent {
        std::string name;
        Properties properties;
    };
    std::vector<ZizOrevevuEvent> zizOrevevuEvents() const;

    // In the order in which the calls took the lock; for calls from one thread, that is call
    // order.
    std::vector<TrackedEvent> events() const;
    std::vector<ErrorReport> errorReports() const;
    int userPropertyUpdates() const;
    int useDateUpdates() const;
    // "disable" and "enable", in the order asked.
    std::vector<std::string> trackingSwitches() const;
    int crashReporterConfigurations() const;
    int usageAnalyticsConfigurations() const;
    int zizOrevevuConfigurations() const;
    std::vector<std::string> deviceIDs() const;
    std::vector<SRExperimentation::ExposurePayload> exposures() const;
    std::vector<SRExperimentation::AssignmentPayload> assignments() const;
    std::vector<std::chrono::milliseconds> setupWaitTimeouts() const;

    // One entry for each sync call, so the size also tells how often sync ran.
    std::vector<std::chrono::milliseconds> syncTimeouts() const;

private:
    // Mutable so that the const getters can lock it. It is not recursive: a method that holds it
    // must not call another method that locks it, or the thread blocks itself.
    mutable std::mutex mutex_;
    std::vector<TrackedEvent> events_;
    std::vector<ErrorReport> errorReports_;
    int userPropertyUpdates_ = 0;
    int useDateUpdates_ = 0;
    std::vector<std::string> trackingSwitches_;
    int crashReporterConfigurations_ = 0;
    int usageAnalyticsConfigurations_ = 0;
    int zizOrevevuConfigurations_ = 0;
    std::vector<std::string> deviceIDs_;
    std::vector<SRExperimentation::ExposurePayload> exposures_;
    std::vector<SRExperimentation::AssignmentPayload> assignments_;
    std::vector<std::chrono::milliseconds> setupWaitTimeouts_;

    std::vector<std::chrono::milliseconds> syncTimeouts_;
    bool authenticated_ = false;
    platform::services::UsageAnalyticsClient* usageAnalyticsClient_ = nullptr;
    std::vector<ZizOrevevuEvent> zizOrevevuEvents_;
};

// Installs a fresh RecordingTracker for its lifetime.
class ScopedTracker {
public:
    ScopedTracker();
    ~ScopedTracker();
    // A copy would reinstall the previous tracker a second time, possibly while another scope is
    // still active, so copying is ruled out.
    ScopedTracker(const ScopedTracker&) = delete;
    ScopedTracker& operator=(const ScopedTracker&) = delete;

    // The reference is good for as long as this scope lives; copy results out of the getters if
    // they are needed later.
    RecordingTracker& operator*() const { return *tracker_; }
    RecordingTracker* operator->() const { return tracker_.get(); }

private:
    // Must stay declared before previous_: members are initialized in declaration order, and the
    // initializer of previous_ passes tracker_ to install.
    std::shared_ptr<RecordingTracker> tracker_;
    // Holding a shared pointer keeps the former tracker alive until it is installed again.
    std::shared_ptr<Scribora::Tracker> previous_;
};

}  // namespace test_support

#pragma once

// The analytics facade every subsystem sends its events and error reports
// through. This header is the facade's contract; the implementation that talks
// to the analytics and crash-reporting services is installed at start-up, so
// that low modules (the settings store among them) can report without
// depending on what the implementation itself needs.

#include "Scribora/tracking/TrackerEvent.hpp"

#include "platform/runtime/Task.hpp"

#include <nlohmann/json.hpp>

#include <chrono>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace SRExperimentation {
struct AssignmentPayload;
struct ExposurePayload;
}  // namespace SRExperimentation

namespace platform::services {
class UsageAnalyticsClient;
}

namespace Scribora {

// Where a report was raised: "Scribora/LogStorage", the function's signature and the line.
struct SourceLocation {
    std::string file;
    std::string function;
    int line = 0;

    // "Scribora/LogStorage:42 showSaveSheet(content:)".
    std::string description() const;
    bool operator==(const SourceLocation&) const = default;
};

// Extra details attached to an error report under a name of their own.
struct ErrorContext {
    std::string name;
    std::map<std::string, std::string> values;
    bool operator==(const ErrorContext&) const = default;
};

class Tracker {
public:
    using Event = TrackerEvent;
    using EventContext = TrackerEventContext;
    using EventType = TrackerEventType;
    // Any JSON value; null values count as absent and are dropped.
    using Value = nlohmann::json;
    using Properties = std::map<std::string, Value>;

    virtual ~Tracker() = default;

    // The installed tracker; until one is installed, one that drops events
    // and writes error reports to the log only.
    static Tracker& shared();
    // Installs the process's tracker (start-up, tests); nullptr restores the
    // built-in one. Returns the one installed before.
    static std::shared_ptr<Tracker> install(std::shared_ptr<Tracker> tracker);

    // Sends one usage event, or holds it until the clients are ready. Never fails.
    virtual void trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce = false,
                            EventType type = EventType::user, std::optional<std::string> appID = std::nullopt,
                            std::optional<Value> value = std::nullopt,
                            std::optional<Properties> properties = std::nullopt) = 0;
    // Recomputes the analytics user properties from the settings and the account and sends them.
    virtual void updateUserProperties() = 0;
    // Stores `lastUse` (and `firstUse` when missing) as now.
    virtual void updateUseDates() = 0;
    // Closes the crash reporter and drops the usage-analytics client.
    virtual void disableTracking() = 0;
    // Configures the crash reporter and the usage-analytics client again.
    virtual void enableTracking() = 0;
    // Starts the crash reporter, unless the server is a local one.
    virtual void configureCrashReporter() = 0;
    // Creates the usage-analytics client (unless switched off or the server is
    // local), sends the user properties and counts usage analytics as ready.
    virtual void configureUsageAnalytics() = 0;
    // Creates the behavioural tracker, on the main executor; once it and usage
    // analytics are ready the events held back leave.
    virtual platform::runtime::Task<void> configureZizOrevevu() = 0;
    // The device identifier the usage-analytics client sends from now on.
    virtual void setDeviceID(const std::string& deviceID) = 0;
    // Records a first exposure to an experiment's variant.
    virtual void trackExposure(const SRExperimentation::ExposurePayload& payload) = 0;
    // Records the experiments' assignments as user properties.
    virtual void trackAssignment(const SRExperimentation::AssignmentPayload& payload) = 0;
    // Waits until both clients are ready or `timeout` passed; whether they are.
    virtual platform::runtime::Task<bool> waitForSetupCompletion(std::chrono::milliseconds timeout) = 0;

    // Sends the events held so far and flushes before the process ends or
    // relaunches; returns after `timeout`. The built-in body returns at once
    // (test trackers).
    virtual platform::runtime::Task<void> sync(std::chrono::milliseconds timeout);

    // Writes the error line to the log and hands the error to the crash
    // reporter, unless the running version is outdated.
    virtual void reportAndLogError(const std::string& message, const std::exception& error,
                                   std::optional<std::string> traceID, std::optional<ErrorContext> context,
                                   const SourceLocation& location) = 0;
    // The same for an error known by a summary code alone ("NoEmail").
    virtual void reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                        std::optional<ErrorContext> context, const SourceLocation& location) = 0;

    // A stored profile with an e-mail address and a non-empty ID token. The
    // built-in tracker knows no account: false.
    virtual bool isAuthenticated() const { return false; }
    // The properties of one usage event: the caller's (none counts as empty)
    // with the common ones written over them. The built-in tracker adds none.
    virtual Properties commonEventProperties(std::optional<Properties> properties, EventType type,
                                             std::optional<std::string> context, std::optional<std::string> appID,
                                             std::optional<Value> value);
    // The usage-analytics client once configured; none before, after tracking
    // was disabled, and in the built-in tracker.
    virtual platform::services::UsageAnalyticsClient* usageAnalyticsClient() const { return nullptr; }
    // One behavioural event with the tracker's common context entities; the
    // built-in tracker drops it.
    virtual void sendZizOrevevuEvent(const std::string& name, const Properties& properties);
};

// The one report-and-log routine: Tracker::shared().reportAndLogError(...).
void reportAndLogError(const std::string& message, const std::exception& error, const SourceLocation& location,
                       std::optional<std::string> traceID = std::nullopt,
                       std::optional<ErrorContext> context = std::nullopt);
void reportAndLogErrorEvent(const std::string& message, const std::string& summary, const SourceLocation& location,
                            std::optional<ErrorContext> context = std::nullopt);

}  // namespace Scribora

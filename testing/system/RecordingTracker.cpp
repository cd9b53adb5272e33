/*
 * Each call on the tracker locks one mutex and appends its arguments to a list, increments a
 * counter or replaces a stored value, so calls may come from several threads. The getters lock the
 * same mutex and return copies, which a test can walk while more calls arrive. The coroutines
 * finish without waiting for anything; they only note that they ran and with what time-out.
 * ScopedTracker puts such a recorder in place of the installed tracker and later puts the former
 * one back.
 */
#include "testing/system/RecordingTracker.hpp"

namespace test_support {

void RecordingTracker::trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce, EventType type,
                                  std::optional<std::string> appID, std::optional<Value> value,
                                  std::optional<Properties> properties) {
    std::lock_guard lock(mutex_);
    // Stored as received: onlyOnce is kept as a flag and not acted on, so the same event sent
    // twice gives two entries.
    events_.push_back({event, context, onlyOnce, type, std::move(appID), std::move(value), std::move(properties)});
}

void RecordingTracker::updateUserProperties() {
    std::lock_guard lock(mutex_);
    ++userPropertyUpdates_;
}

void RecordingTracker::updateUseDates() {
    std::lock_guard lock(mutex_);
    ++useDateUpdates_;
}

void RecordingTracker::reportAndLogError(const std::string& message, const std::exception& error,
                                         std::optional<std::string> traceID,
                                         std::optional<Scribora::ErrorContext> context,
                                         const Scribora::SourceLocation& location) {
    std::lock_guard lock(mutex_);
    // The text of what() is copied into a string here, because the exception is only borrowed for
    // the call. The empty third field is the summary, which this kind of report lacks.
    errorReports_.push_back({message, error.what(), {}, std::move(traceID), std::move(context), location});
}

void RecordingTracker::reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                              std::optional<Scribora::ErrorContext> context,
                                              const Scribora::SourceLocation& location) {
    std::lock_guard lock(mutex_);
    // The mirror image of reportAndLogError: error stays empty, summary is filled, and there is no
    // trace ID to store.
    errorReports_.push_back({message, {}, summary, std::nullopt, std::move(context), location});
}

platform::runtime::Task<void> RecordingTracker::sync(std::chrono::milliseconds timeout) {
    {
        // The inner block ends the lock before co_return, so no part of the coroutine's completion
        // runs with the mutex held. The other coroutines here do the same.
        std::lock_guard lock(mutex_);
        syncTimeouts_.push_back(timeout);
    }
    co_return;
}

std::vector<std::chrono::milliseconds> RecordingTracker::syncTimeouts() const {
    std::lock_guard lock(mutex_);
    return syncTimeouts_;
}

bool RecordingTracker::isAuthenticated() const {
    std::lock_guard lock(mutex_);
    return authenticated_;
}

void RecordingTracker::setAuthenticated(bool authenticated) {
    std::lock_guard lock(mutex_);
    authenticated_ = authenticated;
}

// Works on its arguments alone and so takes no lock. The value argument is ignored.
RecordingTracker::Properties RecordingTracker::commonEventProperties(std::optional<Properties> properties, EventType type,
                                                                     std::optional<std::string> context,
                                                                     std::optional<std::string> appID,
                                                                     std::optional<Value>) {
    Properties table = properties.value_or(Properties{});
    table["eventType"] = std::string(Scribora::rawValue(type));
    // A missing context still writes the key, with an empty string. A missing appID writes
    // nothing, so an "active_app" that the caller passed in survives.
    table["triggeredBy"] = context.value_or("");
    if (appID) table["active_app"] = *appID;
    return table;
}

platform::services::UsageAnalyticsClient* RecordingTracker::usageAnalyticsClient() const {
    // The lock covers reading the pointer, not the use of the client behind it.
    std::lock_guard lock(mutex_);
    return usageAnalyticsClient_;
}

void RecordingTracker::setUsageAnalyticsClient(platform::services::UsageAnalyticsClient* client) {
    std::lock_guard lock(mutex_);
    usageAnalyticsClient_ = client;
}

void RecordingTracker::sendZizOrevevuEvent(const std::string& name, const Properties& properties) {
    std::lock_guard lock(mutex_);
    zizOrevevuEvents_.push_back({name, properties});
}

std::vector<RecordingTracker::ZizOrevevuEvent> RecordingTracker::zizOrevevuEvents() const {
    std::lock_guard lock(mutex_);
    return zizOrevevuEvents_;
}

std::vector<RecordingTracker::TrackedEvent> RecordingTracker::events() const {
    // The copy is a snapshot: events tracked after this call do not show up in it.
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<RecordingTracker::ErrorReport> RecordingTracker::errorReports() const {
    std::lock_guard lock(mutex_);
    return errorReports_;
}

int RecordingTracker::userPropertyUpdates() const {
    std::lock_guard lock(mutex_);
    return userPropertyUpdates_;
}

void RecordingTracker::disableTracking() {
    std::lock_guard lock(mutex_);
    // Both switches write to one list, which keeps their relative order. Nothing else reads it, so
    // events are still recorded after a "disable".
    trackingSwitches_.push_back("disable");
}

void RecordingTracker::enableTracking() {
    std::lock_guard lock(mutex_);
    trackingSwitches_.push_back("enable");
}

void RecordingTracker::configureCrashReporter() {
    std::lock_guard lock(mutex_);
    ++crashReporterConfigurations_;
}

int RecordingTracker::crashReporterConfigurations() const {
    std::lock_guard lock(mutex_);
    return crashReporterConfigurations_;
}

std::vector<std::string> RecordingTracker::trackingSwitches() const {
    std::lock_guard lock(mutex_);
    return trackingSwitches_;
}

int RecordingTracker::useDateUpdates() const {
    std::lock_guard lock(mutex_);
    return useDateUpdates_;
}

void RecordingTracker::configureUsageAnalytics() {
    std::lock_guard lock(mutex_);
    ++usageAnalyticsConfigurations_;
}

platform::runtime::Task<void> RecordingTracker::configureZizOrevevu() {
    {
        std::lock_guard lock(mutex_);
        ++zizOrevevuConfigurations_;
    }
    co_return;
}

void RecordingTracker::setDeviceID(const std::string& deviceID) {
    std::lock_guard lock(mutex_);
    deviceIDs_.push_back(deviceID);
}

void RecordingTracker::trackExposure(const SRExperimentation::ExposurePayload& payload) {
    std::lock_guard lock(mutex_);
    exposures_.push_back(payload);
}

void RecordingTracker::trackAssignment(const SRExperimentation::AssignmentPayload& payload) {
    std::lock_guard lock(mutex_);
    assignments_.push_back(payload);
}

platform::runtime::Task<bool> RecordingTracker::waitForSetupCompletion(std::chrono::milliseconds timeout) {
    {
        std::lock_guard lock(mutex_);
        setupWaitTimeouts_.push_back(timeout);
    }
    // The answer does not depend on the time-out; even a time-out of zero gets true.
    co_return true;
}

int RecordingTracker::usageAnalyticsConfigurations() const {
    std::lock_guard lock(mutex_);
    return usageAnalyticsConfigurations_;
}

int RecordingTracker::zizOrevevuConfigurations() const {
    std::lock_guard lock(mutex_);
    return zizOrevevuConfigurations_;
}

std::vector<std::string> RecordingTracker::deviceIDs() const {
    std::lock_guard lock(mutex_);
    return deviceIDs_;
}

std::vector<SRExperimentation::ExposurePayload> RecordingTracker::exposures() const {
    std::lock_guard lock(mutex_);
    return exposures_;
}

std::vector<SRExperimentation::AssignmentPayload> RecordingTracker::assignments() const {
    std::lock_guard lock(mutex_);
    return assignments_;
}

std::vector<std::chrono::milliseconds> RecordingTracker::setupWaitTimeouts() const {
    std::lock_guard lock(mutex_);
    return setupWaitTimeouts_;
}

// The new tracker has to exist before install is called with it, so tracker_ is initialized first.
// What install returns is kept for the destructor.
ScopedTracker::ScopedTracker()
    : tracker_(std::make_shared<RecordingTracker>()), previous_(Scribora::Tracker::install(tracker_)) {}

// Runs while tracker_ is still alive, since members are destroyed after the body. Nested scopes
// end in reverse order, so each one puts back the tracker that it found.
ScopedTracker::~ScopedTracker() { Scribora::Tracker::install(previous_); }

}  // namespace test_support

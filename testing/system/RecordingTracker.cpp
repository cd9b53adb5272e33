#include "testing/system/RecordingTracker.hpp"

namespace test_support {

void RecordingTracker::trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce, EventType type,
                                  std::optional<std::string> appID, std::optional<Value> value,
                                  std::optional<Properties> properties) {
    std::lock_guard lock(mutex_);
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
    errorReports_.push_back({message, error.what(), {}, std::move(traceID), std::move(context), location});
}

void RecordingTracker::reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                              std::optional<Scribora::ErrorContext> context,
                                              const Scribora::SourceLocation& location) {
    std::lock_guard lock(mutex_);
    errorReports_.push_back({message, {}, summary, std::nullopt, std::move(context), location});
}

platform::runtime::Task<void> RecordingTracker::sync(std::chrono::milliseconds timeout) {
    {
        std::lock_guard lock(mutex_);
        syncTimeouts_.push_back(timeout);
    }
    co_return;
}

std::vector<std::chrono::milliseconds> RecordingTracker::syncTimeouts() const {
    std::lock_guard lock(mutex_);
    return syncTimeouts_;
}

std::vector<RecordingTracker::TrackedEvent> RecordingTracker::events() const {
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

ScopedTracker::ScopedTracker()
    : tracker_(std::make_shared<RecordingTracker>()), previous_(Scribora::Tracker::install(tracker_)) {}

ScopedTracker::~ScopedTracker() { Scribora::Tracker::install(previous_); }

}  // namespace test_support

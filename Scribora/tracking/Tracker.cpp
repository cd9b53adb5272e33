/*
 * Keeps the process-wide tracker in a slot guarded by a mutex, with a built-in log-only tracker
 * for when the slot is empty. The free reporting functions look up the current tracker on every
 * call, so a report follows whichever tracker is installed at that moment. The base class bodies
 * at the end let simple trackers leave out what they do not need.
 */
#include "Scribora/tracking/Tracker.hpp"

#include "Scribora/tracking/ErrorReportLog.hpp"

#include "platform/foundation/Logger.hpp"

#include <mutex>

namespace Scribora {

namespace {

// Until the analytics implementation is installed: no events go anywhere, but
// error reports still reach the log.
class LogOnlyTracker final : public Tracker {
public:
    void trackEvent(Event, std::optional<EventContext>, bool, EventType, std::optional<std::string>,
                    std::optional<Value>, std::optional<Properties>) override {}
    void updateUserProperties() override {}
    void updateUseDates() override {}
    void disableTracking() override {}
    void enableTracking() override {}
    void configureCrashReporter() override {}
    void configureUsageAnalytics() override {}
    platform::runtime::Task<void> configureZizOrevevu() override { co_return; }
    void setDeviceID(const std::string&) override {}
    void trackExposure(const SRExperimentation::ExposurePayload&) override {}
    void trackAssignment(const SRExperimentation::AssignmentPayload&) override {}
    // Answers at once without waiting for the timeout: no clients will ever become ready here.
    platform::runtime::Task<bool> waitForSetupCompletion(std::chrono::milliseconds) override { co_return false; }

    void reportAndLogError(const std::string& message, const std::exception& error, std::optional<std::string>,
                           std::optional<ErrorContext>, const SourceLocation& location) override {
        // The trace identifier and the context are dropped; the log line carries just the message,
        // the location and the error.
        logReportedError(message, error, location);
    }
    void reportAndLogErrorEvent(const std::string& message, const std::string& summary, std::optional<ErrorContext>,
                                const SourceLocation& location) override {
        logReportedErrorEvent(message, summary, location);
    }
};

// A static inside a function is created on first use, so a report raised while other globals are
// still being initialized finds a working mutex and slot.
std::mutex& installMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Tracker>& installed() {
    static std::shared_ptr<Tracker> tracker;
    return tracker;
}

}  // namespace

platform::runtime::Task<void> Tracker::sync(std::chrono::milliseconds) { co_return; }

std::string SourceLocation::description() const { return file + ":" + std::to_string(line) + " " + function; }

// The lock covers the lookup alone. The returned reference owns nothing, so whoever replaces a
// tracker should hold on to the old one while others may still be using it.
Tracker& Tracker::shared() {
    static LogOnlyTracker fallback;
    std::lock_guard lock(installMutex());
    if (auto& tracker = installed()) return *tracker;
    return fallback;
}

std::shared_ptr<Tracker> Tracker::install(std::shared_ptr<Tracker> tracker) {
    std::lock_guard lock(installMutex());
    // The former tracker moves out to the caller. If the caller discards it, its destructor runs
    // after the lock is released and may itself call shared().
    return std::exchange(installed(), std::move(tracker));
}

void reportAndLogError(const std::string& message, const std::exception& error, const SourceLocation& location,
                       std::optional<std::string> traceID, std::optional<ErrorContext> context) {
    // The location comes third here but last in the virtual method, so that the optional arguments
    // can have defaults.
    Tracker::shared().reportAndLogError(message, error, std::move(traceID), std::move(context), location);
}

void reportAndLogErrorEvent(const std::string& message, const std::string& summary, const SourceLocation& location,
                            std::optional<ErrorContext> context) {
    Tracker::shared().reportAndLogErrorEvent(message, summary, std::move(context), location);
}

Tracker::Properties Tracker::commonEventProperties(std::optional<Properties> properties, EventType, std::optional<std::string>,
                                                   std::optional<std::string>, std::optional<Value>) {
    return properties.value_or(Properties{});
}

void Tracker::sendZizOrevevuEvent(const std::string&, const Properties&) {}

}  // namespace Scribora

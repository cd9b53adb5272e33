#pragma once

// The application's tracker: error reports go to the unified log and the crash
// reporter. Usage and behavioural events are accepted and not sent yet.

#include "Scribora/tracking/Tracker.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform::services {
class CrashReporter;
struct CrashEvent;
}

namespace Scribora {

class AnalyticsTracker final : public Tracker {
public:
    // `crashReportDSN` is where the reporter sends once started.
    AnalyticsTracker(std::shared_ptr<platform::services::CrashReporter> crashReporter, std::string crashReportDSN);
    ~AnalyticsTracker() override;

    void trackEvent(Event event, std::optional<EventContext> context, bool onlyOnce, EventType type,
                    std::optional<std::string> appID, std::optional<Value> value,
                    std::optional<Properties> properties) override;
    void updateUserProperties() override;
    void updateUseDates() override;
    void disableTracking() override;
    void enableTracking() override;
    void configureCrashReporter() override;

    void reportAndLogError(const std::string& message, const std::exception& error, std::optional<std::string> traceID,
                           std::optional<ErrorContext> context, const SourceLocation& location) override;
    void reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                std::optional<ErrorContext> context, const SourceLocation& location) override;

    // The reports' user: the stored profile's identifier while signed in, else none.
    void updateCrashReporterUser(bool isAuthenticated);

    platform::services::CrashReporter& crashReporter() const { return *crashReporter_; }

private:
    std::shared_ptr<platform::services::CrashReporter> crashReporter_;
    std::string crashReportDSN_;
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

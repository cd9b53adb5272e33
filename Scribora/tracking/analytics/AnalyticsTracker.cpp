#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"

#include "MXCore/PlatformErrorBridge.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/settings-store/SemanticVersion.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/ErrorReportLog.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/services/CrashReporter.hpp"

namespace Scribora {

namespace services = platform::services;

namespace {

constexpr const char* kAnalyticsErrorSignature = "reportAndLogError(_:_:traceID:context:file:function:line:)";
constexpr const char* kAnalyticsErrorEventSignature = "reportAndLogErrorEvent(_:summary:context:file:function:line:)";
constexpr const char* kAnalyticsConfigureSignature = "configureCrashReporter()";

void logNotReportedAsOutdated(const char* signature) {
    trackerLogger().info("🔍⚠️ %s > not reported because app version is outdated", signature);
}

// The caught error itself when it is the one being handled, so that its type
// and user information survive; else a plain copy of its text.
std::exception_ptr analyticsErrorPointer(const std::exception& error) {
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& handled) {
            if (&handled == &error) return current;
        } catch (...) {
        }
    }
    return std::make_exception_ptr(std::runtime_error(error.what()));
}

}  // namespace

bool isRunningOutdatedAppVersion() {
    const auto latest = SettingsStore::shared().defaults().string(SettingsKey::latestAppVersion);
    if (!latest) return false;
    try {
        const auto running = SemanticVersion::parse(appVersion(platform::foundation::Bundle::main()));
        const auto announced = SemanticVersion::parse(*latest);
        return running < announced;
    } catch (const std::exception&) {
        return false;
    }
}

void setErrorScopeContext(services::CrashReporter& scope, const std::string& message, const std::string& location,
                          const std::string& errorText, const std::optional<std::string>& traceID,
                          const std::optional<ErrorContext>& context) {
    services::CrashContext table{{"Summary", message}, {"Location", location}, {"Error", errorText}};
    if (traceID) table["traceID"] = *traceID;
    if (context && context->name == "Error") {
        for (const auto& [key, value] : context->values) table[key] = value;
    } else if (context) {
        scope.setContext(context->name, context->values);
    }
    scope.setContext("Error", std::move(table));
}

bool shouldDropCrashReport(const services::CrashEvent& event) {
    if (!event.error || !event.error->userInfo.is_object()) return false;
    const auto reason = event.error->userInfo.find("reason");
    if (reason == event.error->userInfo.end() || !reason->is_string()) return false;
    const auto& text = reason->get_ref<const std::string&>();
    return text == "ConnectionError" || text == "TimeoutError";
}

AnalyticsTracker::AnalyticsTracker(std::shared_ptr<services::CrashReporter> crashReporter, std::string crashReportDSN)
    : crashReporter_(std::move(crashReporter)), crashReportDSN_(std::move(crashReportDSN)) {}

AnalyticsTracker::~AnalyticsTracker() = default;

void AnalyticsTracker::trackEvent(Event, std::optional<EventContext>, bool, EventType, std::optional<std::string>,
                                  std::optional<Value>, std::optional<Properties>) {}

void AnalyticsTracker::updateUserProperties() {}

void AnalyticsTracker::updateUseDates() {}

void AnalyticsTracker::disableTracking() { crashReporter_->close(); }

void AnalyticsTracker::enableTracking() { configureCrashReporter(); }

void AnalyticsTracker::configureCrashReporter() {
    if (SettingsStore::shared().serverType() == "local") {
        trackerLogger().info("🔍 %s > disabled for local server", kAnalyticsConfigureSignature);
        return;
    }
    crashReporter_->start([this](services::CrashReporterOptions& options) {
        options.dsn = crashReportDSN_;
        options.debug = false;
        options.sampleRate = 1.0;
        options.attachStacktrace = true;
        options.enableCrashHandler = true;
        options.enableCaptureFailedRequests = false;
        options.enableNetworkTracking = false;
        options.enableSwizzling = false;
        options.tracesSampleRate = 1.0;
        options.profileSessionSampleRate = 1.0;
        options.beforeSend = [](services::CrashEvent event) -> std::optional<services::CrashEvent> {
            if (shouldDropCrashReport(event)) return std::nullopt;
            return event;
        };
        options.enableMetricKit = true;
        options.swiftAsyncStacktraces = true;
        options.enableAppHangTracking = false;
    });
    trackerLogger().info("🔍 %s > configured", kAnalyticsConfigureSignature);
}

void AnalyticsTracker::reportAndLogError(const std::string& message, const std::exception& error,
                                         std::optional<std::string> traceID, std::optional<ErrorContext> context,
                                         const SourceLocation& location) {
    try {
        if (isRunningOutdatedAppVersion()) return logNotReportedAsOutdated(kAnalyticsErrorSignature);
        const auto where = location.description();
        logReportedError(message, error, location);
        const auto pointer = analyticsErrorPointer(error);
        const auto description = MXCore::errorDescription(pointer);
        setErrorScopeContext(*crashReporter_, message, where, description, traceID, context);
        auto bridged = MXCore::bridgeToPlatformError(pointer);
        crashReporter_->captureError({bridged.domain, bridged.code, std::move(bridged.userInfo), description});
    } catch (...) {
        // A report is never worth failing the error path that made it.
    }
}

void AnalyticsTracker::reportAndLogErrorEvent(const std::string& message, const std::string& summary,
                                              std::optional<ErrorContext> context, const SourceLocation& location) {
    try {
        if (isRunningOutdatedAppVersion()) return logNotReportedAsOutdated(kAnalyticsErrorEventSignature);
        logReportedErrorEvent(message, summary, location);
        setErrorScopeContext(*crashReporter_, message, location.description(), summary, std::nullopt, context);
        crashReporter_->captureMessage(summary);
    } catch (...) {
        // As above.
    }
}

void AnalyticsTracker::updateCrashReporterUser(bool isAuthenticated) {
    const auto profile = isAuthenticated ? UserProfile::stored() : std::nullopt;
    crashReporter_->setUser(profile ? profile->uid : std::nullopt);
}

}  // namespace Scribora

#include "MXCore/ErrorReporting.hpp"

#include "platform/foundation/Logger.hpp"

#include <mutex>

namespace MXCore {

namespace {

std::mutex& reporterMutex() {
    static std::mutex mutex;
    return mutex;
}

ErrorReporter& installedReporter() {
    static ErrorReporter reporter;
    return reporter;
}

void logOnly(const std::string& message, const std::exception& error, const ReportLocation& location) {
    static const platform::foundation::Logger log("MXCore", "ErrorReporting");
    log.error("❌ %{public}s\n\t%{public}s\n\t%{public}@", message,
              location.file + ":" + std::to_string(location.line) + " " + location.function, error);
}

}  // namespace

void setErrorReporter(ErrorReporter reporter) {
    std::lock_guard lock(reporterMutex());
    installedReporter() = std::move(reporter);
}

void reportError(const std::string& message, const std::exception& error, const ReportLocation& location) {
    ErrorReporter reporter;
    {
        std::lock_guard lock(reporterMutex());
        reporter = installedReporter();
    }
    if (reporter) {
        reporter(message, error, location);
    } else {
        logOnly(message, error, location);
    }
}

}  // namespace MXCore

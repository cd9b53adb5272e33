/*
 * Turns an error report into one multi-line entry at error level. Both functions fetch their
 * logger from the same factory, so the two kinds of report end up under one category.
 */
#include "Scribora/tracking/ErrorReportLog.hpp"

#include "Scribora/tracking/Tracker.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Logger.hpp"

namespace Scribora {

// Builds a new logger on each call and falls back to an empty string when the main bundle has no
// identifier.
platform::foundation::Logger trackerLogger() {
    return platform::foundation::Logger(platform::foundation::Bundle::main().bundleIdentifier().value_or(""),
                                        "Tracker");
}

void logReportedError(const std::string& message, const std::exception& error, const SourceLocation& location) {
    trackerLogger().error("❌ %{public}s\n\t%{public}s\n\t%{public}@", message, location.description(), error);
}

void logReportedErrorEvent(const std::string& message, const std::string& summary, const SourceLocation& location) {
    trackerLogger().error("❌ %{public}s\n\t%{public}s\n\t%{public}s", summary, message, location.description());
}

}  // namespace Scribora

#pragma once

// The engine adapter's way into the application's report-and-log routine.
// MXCore sits below the main module, so the application installs the
// routine at start-up; until then failures are written to the log.

#include <exception>
#include <functional>
#include <source_location>
#include <string>

namespace MXCore {

struct ReportLocation {
    std::string file;      // module folder and file name, "MXCore/MXCoreEnvironment"
    std::string function;  // the reporting function's signature
    int line = 0;
};

using ErrorReporter = std::function<void(const std::string& message, const std::exception& error,
                                         const ReportLocation& location)>;

// Installs the routine; nullptr restores the built-in one that only logs.
void setErrorReporter(ErrorReporter reporter);

void reportError(const std::string& message, const std::exception& error, const ReportLocation& location);

}  // namespace MXCore

#pragma once

// The error lines both trackers write for a report.

#include <exception>
#include <string>

namespace platform::foundation {
class Logger;
}

namespace Scribora {

struct SourceLocation;

// The tracker's own logger: the main bundle's identifier, category "Tracker".
platform::foundation::Logger trackerLogger();
// "❌ message", the location and the error, each on a line of its own.
void logReportedError(const std::string& message, const std::exception& error, const SourceLocation& location);
// "❌ summary", the message and the location.
void logReportedErrorEvent(const std::string& message, const std::string& summary, const SourceLocation& location);

}  // namespace Scribora

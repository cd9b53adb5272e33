#pragma once

#include "platform/foundation/LogStore.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <string>
#include <vector>

namespace Scribora {

// The export of the application's own log entries to a file the user picks.
struct LogStorage {
    platform::foundation::Logger log;

    LogStorage();

    // One line per entry of the last 24 hours: the application's own entries
    // at every level, other subsystems' errors only. Runs on the background
    // executor; never fails, but may give a failure text instead.
    platform::runtime::Task<std::string> collectLogEntries() const;

    // Asks for a file in a save panel and writes `content` to it as UTF-8.
    // Answers whether it was written: a cancelled panel writes nothing, and a
    // failed write is reported and answers false.
    bool showSaveSheet(const std::string& content) const;

    // The export text of `entries`, in their order: the lines joined by a line feed.
    static std::string exportText(const std::vector<platform::foundation::LogEntry>& entries,
                                  const std::string& mainBundleIdentifier);
};

}  // namespace Scribora

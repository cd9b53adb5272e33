#pragma once

#include "platform/runtime/Clock.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

enum class LogLevel { debug, info, error };

// "debug", "info", "error".
std::string_view logLevelName(LogLevel level);
std::optional<LogLevel> logLevelFromName(std::string_view name);

struct LogEntry {
    runtime::WallTime time;
    LogLevel level = LogLevel::info;
    std::string subsystem;
    std::string category;
    std::string message;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// One process's log store: <root>/Library/Logs/<process name>/log.jsonl, one
// JSON object per line with "time" (ISO 8601, UTC, milliseconds), "level",
// "subsystem", "category" and "message".
class LogStore {
public:
    explicit LogStore(std::string processName = currentProcessName());

    const std::string& processName() const { return processName_; }
    std::filesystem::path path() const;

    // Appends one line with a single O_APPEND write, so that concurrent
    // writers never interleave. Throws std::system_error on failure.
    void append(const LogEntry& entry) const;

    // Entries in file order; lines that do not parse (a write cut short) are skipped.
    std::vector<LogEntry> entries() const;
    // Entries at or after `since`.
    std::vector<LogEntry> entries(runtime::WallTime since) const;

    // The name this process logs under; program_invocation_short_name unless set.
    static std::string currentProcessName();
    static void setCurrentProcessName(std::string name);

    // The line as stored, without the newline.
    static std::string encodeLine(const LogEntry& entry);
    static std::optional<LogEntry> decodeLine(std::string_view line);

private:
    std::string processName_;
};

// "2026-01-01T09:30:00.250Z"; times are cut to whole milliseconds.
std::string formatLogTime(runtime::WallTime time);
std::optional<runtime::WallTime> parseLogTime(std::string_view text);

}  // namespace platform::foundation

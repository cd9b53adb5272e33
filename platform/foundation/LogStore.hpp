#pragma once

#include "platform/runtime/Clock.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

// The platform's levels, least to most severe; notice is the default level.
enum class LogLevel { debug, info, notice, error, fault };

// "debug", "info", "notice", "error", "fault".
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

struct LogStoreLimits {
    std::uintmax_t maximumFileSize = 10 * 1024 * 1024;
    runtime::Duration maximumAge = std::chrono::hours(7 * 24);
};

// One process's log store: <root>/Library/Logs/<process name>/log.jsonl, one
// JSON object per line with "time" (ISO 8601, UTC, milliseconds), "level",
// "subsystem", "category" and "message".
//
// The store is bounded: when a line would take the file past its size limit,
// or the file's first entry is older than the age limit, the file becomes
// log.1.jsonl (replacing the one before) and a new file starts. So at most two
// files of at most the limit each are kept.
class LogStore {
public:
    using Limits = LogStoreLimits;

    explicit LogStore(std::string processName = currentProcessName(), Limits limits = {});

    const std::string& processName() const { return processName_; }
    const Limits& limits() const { return limits_; }
    std::filesystem::path path() const;
    // The file the last rotation kept.
    std::filesystem::path olderPath() const;

    // Appends one line with a single O_APPEND write under the file's lock, so
    // that concurrent writers (threads or processes) never interleave and a
    // rotation loses nothing. Throws std::system_error on failure.
    void append(const LogEntry& entry) const;

    // Entries of the older file, then the current one, in file order; lines
    // that do not parse (a write cut short) are skipped.
    std::vector<LogEntry> entries() const;
    // Entries at or after `since`; older lines are passed over by their time
    // alone, without decoding them.
    std::vector<LogEntry> entries(runtime::WallTime since) const;

    // The name this process logs under; program_invocation_short_name unless set.
    static std::string currentProcessName();
    static void setCurrentProcessName(std::string name);

    // The line as stored, without the newline.
    static std::string encodeLine(const LogEntry& entry);
    static std::optional<LogEntry> decodeLine(std::string_view line);

    // The time of a stored line, read from its start without decoding the
    // rest; none when the line does not start as encodeLine writes it.
    static std::optional<runtime::WallTime> lineTime(std::string_view line);

private:
    std::string processName_;
    Limits limits_;
};

// "2026-01-01T09:30:00.250Z"; times are cut to whole milliseconds.
std::string formatLogTime(runtime::WallTime time);
std::optional<runtime::WallTime> parseLogTime(std::string_view text);

}  // namespace platform::foundation

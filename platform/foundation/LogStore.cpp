#include "platform/foundation/LogStore.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Json.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace platform::foundation {

namespace {

std::mutex processNameMutex;
std::string processNameOverride;

bool readDigits(std::string_view text, std::size_t offset, std::size_t count, int& value) {
    if (offset + count > text.size()) return false;
    for (std::size_t index = offset; index < offset + count; ++index) {
        if (text[index] < '0' || text[index] > '9') return false;
    }
    const char* begin = text.data() + offset;
    const auto [end, error] = std::from_chars(begin, begin + count, value);
    return error == std::errc() && end == begin + count;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::error:
        return "error";
    }
    return "info";
}

std::optional<LogLevel> logLevelFromName(std::string_view name) {
    for (const auto level : {LogLevel::debug, LogLevel::info, LogLevel::error}) {
        if (logLevelName(level) == name) return level;
    }
    return std::nullopt;
}

std::string formatLogTime(runtime::WallTime time) {
    using namespace std::chrono;
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto day = floor<days>(milliseconds);
    const year_month_day date{day};
    const hh_mm_ss clock{milliseconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::optional<runtime::WallTime> parseLogTime(std::string_view text) {
    using namespace std::chrono;
    // YYYY-MM-DDTHH:MM:SS.mmmZ
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z') {
        return std::nullopt;
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!readDigits(text, 0, 4, y) || !readDigits(text, 5, 2, mo) || !readDigits(text, 8, 2, d) ||
        !readDigits(text, 11, 2, h) || !readDigits(text, 14, 2, mi) || !readDigits(text, 17, 2, s) ||
        !readDigits(text, 20, 3, ms)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

LogStore::LogStore(std::string processName) : processName_(std::move(processName)) {}

std::filesystem::path LogStore::path() const {
    return rootDirectory() / "Library" / "Logs" / processName_ / "log.jsonl";
}

std::string LogStore::encodeLine(const LogEntry& entry) {
    nlohmann::ordered_json line;
    line["time"] = formatLogTime(entry.time);
    line["level"] = logLevelName(entry.level);
    line["subsystem"] = entry.subsystem;
    line["category"] = entry.category;
    line["message"] = entry.message;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<LogEntry> LogStore::decodeLine(std::string_view line) {
    try {
        const json::Json object = json::parse(line);
        const auto time = parseLogTime(json::required<std::string>(object, "time"));
        const auto level = logLevelFromName(json::required<std::string>(object, "level"));
        if (!time || !level) return std::nullopt;
        return LogEntry{*time, *level, json::required<std::string>(object, "subsystem"),
                        json::required<std::string>(object, "category"),
                        json::required<std::string>(object, "message")};
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

void LogStore::append(const LogEntry& entry) const {
    const auto file = path();
    std::filesystem::create_directories(file.parent_path());
    const std::string line = encodeLine(entry) + "\n";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + file.string());
    // One write per line: a partial write would leave a torn line, which readers skip.
    ssize_t written;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    const int writeError = errno;
    ::close(fd);
    if (written < 0) throw std::system_error(writeError, std::generic_category(), "write " + file.string());
}

std::vector<LogEntry> LogStore::entries() const { return entries(runtime::WallTime::min()); }

std::vector<LogEntry> LogStore::entries(runtime::WallTime since) const {
    std::vector<LogEntry> result;
    std::ifstream stream(path());
    std::string line;
    while (std::getline(stream, line)) {
        if (auto entry = decodeLine(line); entry && entry->time >= since) result.push_back(std::move(*entry));
    }
    return result;
}

std::string LogStore::currentProcessName() {
    std::lock_guard lock(processNameMutex);
    if (!processNameOverride.empty()) return processNameOverride;
    return program_invocation_short_name;
}

void LogStore::setCurrentProcessName(std::string name) {
    std::lock_guard lock(processNameMutex);
    processNameOverride = std::move(name);
}

}  // namespace platform::foundation

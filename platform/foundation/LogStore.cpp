/*
 * Stores log entries as JSON lines in a folder named after the process and reads them back. append
 * encodes the entry, opens and locks the current file, checks that the path still names that file,
 * renames it to the older name if it has grown too large or too old, and writes the line. The file
 * lock is what orders writers in different processes, so size checks and rotation happen while it
 * is held. Reading takes no lock, goes through the older file before the current one, and skips
 * lines that do not decode.
 */
#include "platform/foundation/LogStore.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Json.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::foundation {

namespace {

// Guards the override, where an empty string means none is set. A store keeps the name it was
// constructed with, so a later change does not move its files.
std::mutex processNameMutex;
std::string processNameOverride;

bool readDigits(std::string_view text, std::size_t offset, std::size_t count, int& value) {
    if (offset + count > text.size()) return false;
    // Digits are checked one by one because from_chars accepts a minus sign, and "-1" would
    // otherwise pass as a two-character field.
    for (std::size_t index = offset; index < offset + count; ++index) {
        if (text[index] < '0' || text[index] > '9') return false;
    }
    const char* begin = text.data() + offset;
    const auto [end, error] = std::from_chars(begin, begin + count, value);
    return error == std::errc() && end == begin + count;
}

}  // namespace

// These names are written to the file and read back by logLevelFromName, so renaming one makes
// lines already stored with the old name undecodable.
std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::notice:
        return "notice";
    case LogLevel::error:
        return "error";
    case LogLevel::fault:
        return "fault";
    }
    return "info";
}

std::optional<LogLevel> logLevelFromName(std::string_view name) {
    // A new level must be added to this list as well as to the switch, or lines stored with it
    // will be dropped on reading.
    for (const auto level : {LogLevel::debug, LogLevel::info, LogLevel::notice, LogLevel::error, LogLevel::fault}) {
        if (logLevelName(level) == name) return level;
    }
    return std::nullopt;
}

std::string formatLogTime(runtime::WallTime time) {
    using namespace std::chrono;
    // Rounds down rather than toward zero, so half a millisecond before 1970 gives
    // 1969-12-31T23:59:59.999Z and the time of day stays non-negative.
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
    // Second 60 is let through for leap seconds and carries over: 23:59:60 becomes midnight of the
    // next day. Dates such as 30 February are refused.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    const sys_time<milliseconds> time = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
    // A calendar time holds some centuries either side of 1970; a damaged
    // line may name any year.
    if (time < ceil<milliseconds>(runtime::WallTime::min()) || time > floor<milliseconds>(runtime::WallTime::max())) {
        return std::nullopt;
    }
    // The limits above were rounded inward to whole milliseconds, so this conversion to the
    // calendar time type cannot overflow.
    return time;
}

LogStore::LogStore(std::string processName, Limits limits)
    : processName_(std::move(processName)), limits_(limits) {}

std::filesystem::path LogStore::path() const {
    return rootDirectory() / "Library" / "Logs" / processName_ / "log.jsonl";
}

// There is one older generation: the next rotation renames over it, and its entries are gone.
std::filesystem::path LogStore::olderPath() const {
    return rootDirectory() / "Library" / "Logs" / processName_ / "log.1.jsonl";
}

// Finds the time without parsing JSON, relying on encodeLine to put it first and add no spaces.
// The prefix is 9 characters, so the time fills positions 9 to 32 and its closing quote is at 33.
// No result means the time could not be found this way, not that the line is useless.
std::optional<runtime::WallTime> LogStore::lineTime(std::string_view line) {
    constexpr std::string_view prefix = R"({"time":")";
    constexpr std::size_t timeLength = 24;
    if (line.size() <= prefix.size() + timeLength || !line.starts_with(prefix) ||
        line[prefix.size() + timeLength] != '"') {
        return std::nullopt;
    }
    return parseLogTime(line.substr(prefix.size(), timeLength));
}

std::string LogStore::encodeLine(const LogEntry& entry) {
    // The ordered type keeps insertion order, and time must stay first for lineTime to find it.
    nlohmann::ordered_json line;
    line["time"] = formatLogTime(entry.time);
    line["level"] = logLevelName(entry.level);
    line["subsystem"] = entry.subsystem;
    line["category"] = entry.category;
    line["message"] = entry.message;
    // Indent -1 keeps the object on one line, and line breaks inside a message are escaped, so one
    // line is one entry. Invalid UTF-8 is replaced instead of throwing.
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

namespace {

FileDescriptor openForAppending(const std::filesystem::path& file) {
    // Read access is needed for looking at the first line; append mode puts a write at the current
    // end whatever the file offset is.
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (!fd.isValid() && errno == ENOENT) {
        // The first line of this store (or its folder was removed).
        std::filesystem::create_directories(file.parent_path());
        fd.reset(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    }
    if (!fd.isValid()) throw std::system_error(errno, std::generic_category(), "open " + file.string());
    // Waits until other holders let go. The lock belongs to this open file, so it lasts as long as
    // the returned descriptor stays open.
    int locked;
    do {
        locked = ::flock(fd.get(), LOCK_EX);
    } while (locked < 0 && errno == EINTR);
    if (locked < 0) throw std::system_error(errno, std::generic_category(), "lock " + file.string());
    return fd;
}

// The status of `fd` while it is still the file at `file`; none when another
// writer rotated it between our open and our lock.
std::optional<struct stat> currentStatus(int fd, const std::filesystem::path& file) {
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) != 0 || ::stat(file.c_str(), &named) != 0) return std::nullopt;
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) return std::nullopt;
    return opened;
}

std::optional<runtime::WallTime> readFirstLineTime(int fd) {
    // The time and its quotes take up the first 34 bytes of a line, so 64 are enough.
    char start[64];
    ssize_t read;
    do {
        read = ::pread(fd, start, sizeof start, 0);
    } while (read < 0 && errno == EINTR);
    if (read <= 0) return std::nullopt;
    return LogStore::lineTime(std::string_view(start, static_cast<std::size_t>(read)));
}

// A file only grows while it is current, so its first line is read once.
std::optional<runtime::WallTime> firstLineTime(int fd, const struct stat& status) {
    struct Known {
        dev_t device;
        ino_t inode;
        off_t size;
        std::optional<runtime::WallTime> time;
    };
    static std::mutex mutex;
    static std::optional<Known> last;
    std::lock_guard lock(mutex);
    // A smaller size than before means another file has been given the same inode number, so the
    // remembered time no longer applies. A missing time is not reused either: the file may have
    // been empty when it was looked at.
    if (last && last->device == status.st_dev && last->inode == status.st_ino && last->size <= status.st_size &&
        last->time) {
        last->size = status.st_size;
        return last->time;
    }
    last = Known{status.st_dev, status.st_ino, status.st_size, readFirstLineTime(fd)};
    return last->time;
}

void writeLine(int fd, const std::string& line, const std::filesystem::path& file) {
    // One write per line: a partial write would leave a torn line, which readers skip.
    ssize_t written;
    // An interrupted write that returns an error has written nothing, so repeating it cannot
    // duplicate the line.
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) throw std::system_error(errno, std::generic_category(), "write " + file.string());
}

}  // namespace

void LogStore::append(const LogEntry& entry) const {
    const auto file = path();
    const std::string line = encodeLine(entry) + "\n";

    FileDescriptor fd = openForAppending(file);
    auto status = currentStatus(fd.get(), file);
    // Another writer may rotate the file between open and lock, so opening is tried again up to 8
    // times before giving up with EAGAIN.
    for (int attempt = 0; attempt < 8 && !status; ++attempt) {
        fd = openForAppending(file);
        status = currentStatus(fd.get(), file);
    }
    if (!status) throw std::system_error(EAGAIN, std::generic_category(), "stat " + file.string());
    const auto size = static_cast<std::uintmax_t>(status->st_size);
    // With a limit of 1000 and 950 bytes stored, a 50-byte line still fits and a 51-byte line
    // rotates. An empty file is not rotated, so a line longer than the limit is still written.
    bool rotate = size > 0 && size + line.size() > limits_.maximumFileSize;
    if (!rotate && size > 0) {
        const auto first = firstLineTime(fd.get(), *status);
        // Age runs from the first stored line to this entry's own time, not the clock. If the
        // first line has no readable time, age does not cause a rotation.
        rotate = first && entry.time - *first > limits_.maximumAge;
    }
    if (rotate) {
        // Still holding the old file's lock: writers that opened it wait, then
        // see it is no longer current and reopen.
        if (::rename(file.c_str(), olderPath().c_str()) != 0) {
            throw std::system_error(errno, std::generic_category(), "rotate " + file.string());
        }
        // Opened into a second variable so that the old file's lock is held until the new file
        // exists and is locked.
        FileDescriptor fresh = openForAppending(file);
        fd = std::move(fresh);
    }
    writeLine(fd.get(), line, file);
}

std::vector<LogEntry> LogStore::entries() const { return entries(runtime::WallTime::min()); }

std::vector<LogEntry> LogStore::entries(runtime::WallTime since) const {
    std::vector<LogEntry> result;
    for (const auto& file : {olderPath(), path()}) {
        std::ifstream stream(file);
        std::string line;
        while (std::getline(stream, line)) {
            // Skips old lines cheaply, before the JSON is parsed. Lines without a readable time at
            // the front go on to decodeLine, which is why the time is compared again below.
            if (const auto time = lineTime(line); time && *time < since) continue;
            if (auto entry = decodeLine(line); entry && entry->time >= since) result.push_back(std::move(*entry));
        }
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

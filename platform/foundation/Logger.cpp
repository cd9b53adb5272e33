/*
 * Turns a log call into one LogEntry and hands it to the store, then to stderr when mirroring is
 * on, then to the captures. The entry is timed and formatted before the lock is taken; all output
 * happens under it. A store that throws does not skip the later outputs.
 */
#include "platform/foundation/Logger.hpp"

#include "platform/foundation/LogCapture.hpp"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include <unistd.h>

namespace platform::foundation {

namespace {

// Keeps lines of one process in call order across threads.
std::mutex writeMutex;

bool mirrorsToStandardError() {
    const char* value = std::getenv("SCRIBORA_LOG_STDERR");
    return value && std::string_view(value) == "1";
}

void writeToStandardError(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        // A write may take only part of the line, so the loop goes on with what remains.
        const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

void Logger::emit(LogLevel level, std::string_view format, std::span<const LogArgument> arguments) const noexcept {
    try {
        const LogEntry entry{runtime::wallNow(), level, subsystem_, category_, formatLogMessage(format, arguments)};
        std::lock_guard lock(writeMutex);
        try {
            // Made anew for each entry, so a changed process name applies from the next line on.
            LogStore().append(entry);
        } catch (...) {
            // An unwritable store must not stop the mirror or the captures.
        }
        if (mirrorsToStandardError()) writeToStandardError(LogStore::encodeLine(entry) + "\n");
        LogCapture::deliver(entry);
    } catch (...) {
    }
}

}  // namespace platform::foundation

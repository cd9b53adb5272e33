#pragma once

#include "platform/foundation/LogStore.hpp"

#include <mutex>
#include <string_view>
#include <vector>

namespace platform::foundation {

// While alive, every entry logged in this process (on any thread) is also
// kept in memory, exactly as stored, for tests to inspect.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> messages() const;
    // Whether any captured message contains `text`.
    bool contains(std::string_view text) const;
    void clear();

    // Hands `entry` to every live capture.
    static void deliver(const LogEntry& entry);

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace platform::foundation

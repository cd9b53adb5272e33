#pragma once

// Logger("com.example.app", "Network").info("Loaded %{public}s in %.2f s", name, seconds);
//
// See LogFormat.hpp for the placeholders and their privacy. Entries go to the
// process's LogStore, to stderr as well when SCRIBORA_LOG_STDERR=1, and to any
// live LogCapture. Logging never throws and never fails the caller.

#include "platform/foundation/LogFormat.hpp"
#include "platform/foundation/LogStore.hpp"

#include <array>
#include <string>
#include <string_view>

namespace platform::foundation {

class Logger {
public:
    Logger(std::string subsystem, std::string category)
        : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

    template <typename... Args>
    void fault(std::string_view format, const Args&... args) const {
        log(LogLevel::fault, format, args...);
    }
    template <typename... Args>
    void error(std::string_view format, const Args&... args) const {
        log(LogLevel::error, format, args...);
    }
    // The default level.
    template <typename... Args>
    void notice(std::string_view format, const Args&... args) const {
        log(LogLevel::notice, format, args...);
    }
    template <typename... Args>
    void info(std::string_view format, const Args&... args) const {
        log(LogLevel::info, format, args...);
    }
    template <typename... Args>
    void debug(std::string_view format, const Args&... args) const {
        log(LogLevel::debug, format, args...);
    }

    template <typename... Args>
    void log(LogLevel level, std::string_view format, const Args&... args) const {
        try {
            const std::array<LogArgument, sizeof...(Args)> arguments{makeLogArgument(args)...};
            emit(level, format, arguments);
        } catch (...) {
            // A log line is never worth failing the caller for.
        }
    }

private:
    void emit(LogLevel level, std::string_view format, std::span<const LogArgument> arguments) const noexcept;

    std::string subsystem_;
    std::string category_;
};

}  // namespace platform::foundation

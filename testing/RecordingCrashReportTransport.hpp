#pragma once

#include "platform/services/CrashReporter.hpp"

#include <mutex>
#include <vector>

namespace test_support {

// Keeps every report the crash reporter would send, and what it was asked to do.
class RecordingCrashReportTransport final : public platform::services::CrashReportTransport {
public:
    void open(const platform::services::CrashReporterOptions& options) override;
    void send(const platform::services::CrashEvent& event) override;
    bool flush(std::chrono::milliseconds timeout) override;
    void close() override;

    std::vector<platform::services::CrashEvent> sent() const;
    int opens() const;
    int closes() const;
    std::vector<std::chrono::milliseconds> flushes() const;

private:
    mutable std::mutex mutex_;
    std::vector<platform::services::CrashEvent> sent_;
    int opens_ = 0;
    int closes_ = 0;
    std::vector<std::chrono::milliseconds> flushes_;
};

}  // namespace test_support

/*
 * Stands in for a crash-report transport by counting opens and closes and storing events and flush
 * time-outs. Calls from the reporter and reads from the test share one mutex, and the getters
 * return copies, so a result does not change under the test.
 */
#include "testing/RecordingCrashReportTransport.hpp"

namespace test_support {

void RecordingCrashReportTransport::open(const platform::services::CrashReporterOptions&) {
    std::lock_guard lock(mutex_);
    ++opens_;
}

void RecordingCrashReportTransport::send(const platform::services::CrashEvent& event) {
    std::lock_guard lock(mutex_);
    sent_.push_back(event);
}

// Reports success at once, without waiting; the time-out is only noted for flushes().
bool RecordingCrashReportTransport::flush(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex_);
    flushes_.push_back(timeout);
    return true;
}

void RecordingCrashReportTransport::close() {
    std::lock_guard lock(mutex_);
    ++closes_;
}

std::vector<platform::services::CrashEvent> RecordingCrashReportTransport::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

int RecordingCrashReportTransport::opens() const {
    std::lock_guard lock(mutex_);
    return opens_;
}

int RecordingCrashReportTransport::closes() const {
    std::lock_guard lock(mutex_);
    return closes_;
}

std::vector<std::chrono::milliseconds> RecordingCrashReportTransport::flushes() const {
    std::lock_guard lock(mutex_);
    return flushes_;
}

}  // namespace test_support

/*
 * Collects context and user data and passes captured errors and messages on to a transport. Both
 * capture methods build an event and hand it to capture, which samples it, adds the current scope,
 * lets the filter change or drop it and then sends it. Until start has been given a DSN, captures
 * are dropped, though contexts and the user can already be set.
 */
#include "platform/services/CrashReporter.hpp"

#include <random>

namespace platform::services {

namespace {

// Rates at or beyond the ends need no random number. In between, 0.25 keeps about one event in
// four. The generator is per thread, so it needs no lock of its own.
bool crashReporterSampled(double rate) {
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator) < rate;
}

}  // namespace

CrashReporter::CrashReporter(std::shared_ptr<CrashReportTransport> transport) : transport_(std::move(transport)) {}

CrashReporter::~CrashReporter() = default;

void CrashReporter::start(const std::function<void(CrashReporterOptions&)>& configure) {
    CrashReporterOptions options;
    // Runs before the lock is taken, so the callback may call the reporter's other methods.
    if (configure) configure(options);
    std::lock_guard lock(mutex_);
    options_ = options;
    started_ = !options.dsn.empty();
    // Opened under the lock, so no capture sees the reporter started before its transport is open.
    if (started_) transport_->open(options);
}

bool CrashReporter::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::optional<CrashReporterOptions> CrashReporter::options() const {
    std::lock_guard lock(mutex_);
    return options_;
}

void CrashReporter::setContext(const std::string& name, CrashContext values) {
    std::lock_guard lock(mutex_);
    contexts_[name] = std::move(values);
}

std::map<std::string, CrashContext> CrashReporter::contexts() const {
    std::lock_guard lock(mutex_);
    return contexts_;
}

void CrashReporter::captureError(ReportedError error) {
    CrashEvent event;
    event.error = std::move(error);
    capture(std::move(event));
}

void CrashReporter::captureMessage(std::string message) {
    CrashEvent event;
    event.message = std::move(message);
    capture(std::move(event));
}

void CrashReporter::setUser(std::optional<std::string> userID) {
    std::lock_guard lock(mutex_);
    userID_ = std::move(userID);
}

void CrashReporter::capture(CrashEvent event) {
    std::function<std::optional<CrashEvent>(CrashEvent)> beforeSend;
    {
        std::lock_guard lock(mutex_);
        // options_ is set whenever started_ is true, so it can be read without a test.
        if (!started_ || !crashReporterSampled(options_->sampleRate)) return;
        event.contexts = contexts_;
        event.userID = userID_;
        // Copied, because a new start may replace the options while the filter runs.
        beforeSend = options_->beforeSend;
    }
    // The filter is the caller's code: it runs outside the lock.
    std::optional<CrashEvent> filtered = beforeSend ? beforeSend(std::move(event)) : std::optional(std::move(event));
    if (!filtered) return;
    {
        std::lock_guard lock(mutex_);
        // The reporter may have been closed while the filter ran, so the state is read again.
        if (!started_) return;
    }
    transport_->send(*filtered);
}

bool CrashReporter::flush(std::chrono::milliseconds timeout) {
    if (!isStarted()) return true;
    return transport_->flush(timeout);
}

void CrashReporter::close() {
    {
        std::lock_guard lock(mutex_);
        if (!started_) return;
        // Contexts and the user stay, and apply again after a later start. A second close returns
        // above without reaching the transport.
        started_ = false;
    }
    transport_->close();
}

}  // namespace platform::services

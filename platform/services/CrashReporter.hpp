#pragma once

// The crash and error reporter: started with an options callback, a scope of
// named contexts that every capture takes a copy of, captured errors and
// messages, and the user the reports are about (an identifier only). Each
// report leaves through a transport: HTTP to the DSN's address in the
// application, a recording one in tests.

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// A caught error as the reporter receives it: the platform error and its text.
struct ReportedError {
    std::string domain;
    int code = 0;
    nlohmann::json userInfo = nlohmann::json::object();
    std::string description;
};

using CrashContext = std::map<std::string, std::string>;

// One report before it is sent; the before-send filter sees and may drop it.
struct CrashEvent {
    std::optional<ReportedError> error;
    std::optional<std::string> message;
    std::map<std::string, CrashContext> contexts;
    std::optional<std::string> userID;
};

// Every option the system sets. Those the reporter acts on are the DSN, the
// debug output, the error sample rate, the before-send filter and the crash
// handler; the rest are kept as asked.
struct CrashReporterOptions {
    std::string dsn;
    bool debug = false;
    double sampleRate = 1.0;
    bool attachStacktrace = false;
    bool enableCrashHandler = true;
    bool enableCaptureFailedRequests = true;
    bool enableNetworkTracking = true;
    bool enableSwizzling = true;
    std::optional<double> tracesSampleRate;
    std::optional<double> profileSessionSampleRate;
    // Returns the event to send, or none to drop it.
    std::function<std::optional<CrashEvent>(CrashEvent)> beforeSend;
    bool enableMetricKit = false;
    bool swiftAsyncStacktraces = false;
    bool enableAppHangTracking = true;
};

// Where reports go once they passed the filter.
class CrashReportTransport {
public:
    virtual ~CrashReportTransport() = default;
    virtual void open(const CrashReporterOptions& options) = 0;
    virtual void send(const CrashEvent& event) = 0;
    // Waits for the sends under way, at most `timeout`; whether all ended.
    virtual bool flush(std::chrono::milliseconds timeout) = 0;
    // Nothing is sent after this.
    virtual void close() = 0;
};

class CrashReporter {
public:
    explicit CrashReporter(std::shared_ptr<CrashReportTransport> transport);
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // Runs `configure` on default options and starts with what it set. A
    // reporter without a DSN stays stopped.
    void start(const std::function<void(CrashReporterOptions&)>& configure);
    bool isStarted() const;
    // The options of the last start.
    std::optional<CrashReporterOptions> options() const;

    // Sets (replaces) a context of the scope.
    void setContext(const std::string& name, CrashContext values);
    std::map<std::string, CrashContext> contexts() const;
    void captureError(ReportedError error);
    void captureMessage(std::string message);
    // The user of the reports, by identifier; none clears it.
    void setUser(std::optional<std::string> userID);

    bool flush(std::chrono::milliseconds timeout);
    void close();

private:
    void capture(CrashEvent event);

    std::shared_ptr<CrashReportTransport> transport_;
    mutable std::mutex mutex_;
    std::optional<CrashReporterOptions> options_;
    bool started_ = false;
    std::map<std::string, CrashContext> contexts_;
    std::optional<std::string> userID_;
};

}  // namespace platform::services

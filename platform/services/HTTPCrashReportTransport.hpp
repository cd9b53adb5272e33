#pragma once

// Sends each crash report as one JSON document of our own (see README.md) by
// POST to the DSN's address, its public key in a header. Reports that could
// not be sent stay queued for the next attempt. With the crash handler on, a
// fatal signal leaves a report in the Caches folder that the next start sends.

#include "platform/services/CrashReporter.hpp"

#include <filesystem>
#include <memory>

namespace platform::services {

class HTTPCrashReportTransport final : public CrashReportTransport {
public:
    // `trustedCertificateAuthorities`: PEM text for https (tests), none: the system's.
    explicit HTTPCrashReportTransport(std::optional<std::string> trustedCertificateAuthorities = std::nullopt);
    ~HTTPCrashReportTransport() override;

    void open(const CrashReporterOptions& options) override;
    void send(const CrashEvent& event) override;
    bool flush(std::chrono::milliseconds timeout) override;
    void close() override;

    // Where a crash leaves its report until the next start.
    static std::filesystem::path pendingCrashReportPath();

    struct State;

private:
    std::shared_ptr<State> state_;
};

// The document a report is sent as.
nlohmann::json crashReportDocument(const CrashEvent& event);

}  // namespace platform::services

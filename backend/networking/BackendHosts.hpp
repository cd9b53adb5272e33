#pragma once

#include "platform/foundation/URL.hpp"

#include <memory>
#include <string>

namespace SRNetworking {

// Where the backend client sends its calls. Every address is configuration:
// the main application installs its hosts at start, before the first call
// (Scribora::installBackendHosts); until then, and in the helper
// applications, the process environment decides, else the built-in
// addresses. Base URLs are host roots ending in "/".
struct BackendHosts {
    // The backend's API host: language detection, translation, the spam check
    // and the account calls (SCRIBORA_API_BASE_URL).
    platform::foundation::URL apiBaseURL;
    // The maker's web host: the generic AI tool and the mail quick replies
    // (SCRIBORA_TAMSEL_BASE_URL).
    platform::foundation::URL tamselBaseURL;
    // The development workspace host (SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL).
    platform::foundation::URL tamselExperimentBaseURL;
    // The full address of the geo-IP lookup (SCRIBORA_GEOIP_URL).
    std::string geoIpURL;
    // The development checking server the engine talks to when the server
    // type is local (SCRIBORA_LOCAL_CHECKING_SERVER_URL).
    std::string localCheckingServerURL = kDefaultLocalCheckingServerURL;
    // Where crash and error reports go: the address with the reporter's
    // public key as its user part and the project as its path
    // (SCRIBORA_CRASH_REPORT_DSN).
    std::string crashReportDSN;
    // The behavioural event collector (SCRIBORA_EVENT_COLLECTOR_URL).
    std::string eventCollectorURL;
    // Where the usage-analytics client sends its batches (SCRIBORA_USAGE_ANALYTICS_URL).
    std::string usageAnalyticsURL;
    // The maker's QA web host, the experiments service's debug address
    // (SCRIBORA_TAMSEL_QA_BASE_URL).
    std::string tamselQABaseURL;
    // The software-update feed (SCRIBORA_UPDATE_FEED_URL).
    std::string updateFeedURL;

    static constexpr const char* kDefaultLocalCheckingServerURL = "http://127.0.0.1:8010";

    // The maker's production addresses.
    static BackendHosts builtIn();
    // The environment's addresses over `fallback`; a value that is neither an
    // https URL nor an http URL to localhost or 127.0.0.1 is logged and the
    // fallback's used instead.
    static BackendHosts fromEnvironment(const BackendHosts& fallback = builtIn());
    // The installed hosts, else fromEnvironment().
    static BackendHosts current();
    // Sets the hosts for the process. Clients made before keep theirs.
    static void install(BackendHosts hosts);

    // For tests: `hosts` for its lifetime, with fresh shared clients (made on
    // first use under the current home's caches folder) before and after.
    class Override {
    public:
        explicit Override(BackendHosts hosts);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        // None when no hosts were installed.
        std::unique_ptr<BackendHosts> previous_;
    };

    // Every address pointing at one server, e.g. "http://127.0.0.1:8080/".
    static BackendHosts allAt(const std::string& baseURL);
};

}  // namespace SRNetworking

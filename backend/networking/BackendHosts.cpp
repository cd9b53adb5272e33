/*
 * Decides which addresses the backend clients use. An installed set wins; without one, each call
 * reads the environment again over the built-in addresses. The installed set is an immutable
 * object behind a mutex, and callers receive a copy, so a later install does not change what they
 * hold. Override also resets the shared clients, because a client keeps the hosts it was made
 * with.
 */
#include "backend/networking/BackendHosts.hpp"

#include "backend/networking/SharedClients.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

#include <mutex>
#include <optional>
#include <stdexcept>

namespace SRNetworking {

namespace foundation = platform::foundation;

namespace {

constexpr const char* kDefaultAPIBaseURL = "https://api.scribora.com/";
constexpr const char* kDefaultTamselBaseURL = "https://scribora.com/";
constexpr const char* kDefaultTamselExperimentBaseURL = "https://workspace.scribora.com/";
constexpr const char* kDefaultGeoIpURL = "https://api.merivox.com/webextension/init";
constexpr const char* kDefaultCrashReportDSN = "https://5f2b7c9e0a4d4e1b8c6a3d2f1e0b9a87@crash.scribora.com/4506";
constexpr const char* kDefaultEventCollectorURL = "https://collector.scribora.com/";
constexpr const char* kDefaultUsageAnalyticsURL = "https://analytics.scribora.com/v1/batch";
constexpr const char* kDefaultTamselQABaseURL = "https://qa.scribora.com/";
constexpr const char* kDefaultUpdateFeedURL = "https://scribora.com/app/mac/updates.json";

std::mutex hostsMutex;
// Guarded by hostsMutex; null means that nothing is installed and the environment decides.
std::shared_ptr<const BackendHosts> installedHosts;

const foundation::Logger& log() {
    static const foundation::Logger logger("SRNetworking", "BackendHosts");
    return logger;
}

// The user's text and tokens go to these hosts: plain http only to this machine.
std::optional<foundation::URL> backendURL(const std::string& text) {
    auto url = foundation::URL::parse(text);
    if (!url || !url->isSecureOrLocalHTTP()) return std::nullopt;
    return url;
}

// Gives the variable's text as written, once it has passed backendURL. An empty variable counts as
// unset. The fallback is returned without a check.
std::string configuredText(const char* variable, const std::string& fallback) {
    auto value = foundation::ProcessEnvironment::shared().variable(variable);
    if (!value || value->empty()) return fallback;
    if (!backendURL(*value)) {
        // The message names the variable and the fallback but leaves out the refused value.
        log().error("%{public}s is no https address (http only to localhost or 127.0.0.1); using %{public}s",
                    variable, fallback);
        return fallback;
    }
    return *value;
}

foundation::URL configuredURL(const char* variable, const foundation::URL& fallback) {
    // The dereference relies on text that backendURL accepts. A configured value has already
    // passed, so the fallback must be an https or local http address as well.
    return *backendURL(configuredText(variable, fallback.absoluteString()));
}

}  // namespace

BackendHosts BackendHosts::builtIn() {
    // The values are matched to the fields by position. From the geo-IP address on they are all
    // strings, so a swapped pair would still compile; keep this order, and the one in
    // fromEnvironment, in step with the struct.
    return BackendHosts{*backendURL(kDefaultAPIBaseURL), *backendURL(kDefaultTamselBaseURL),
                        *backendURL(kDefaultTamselExperimentBaseURL), kDefaultGeoIpURL,
                        kDefaultLocalCheckingServerURL, kDefaultCrashReportDSN, kDefaultEventCollectorURL,
                        kDefaultUsageAnalyticsURL, kDefaultTamselQABaseURL, kDefaultUpdateFeedURL};
}

BackendHosts BackendHosts::fromEnvironment(const BackendHosts& fallback) {
    return BackendHosts{configuredURL("SCRIBORA_API_BASE_URL", fallback.apiBaseURL),
                        configuredURL("SCRIBORA_TAMSEL_BASE_URL", fallback.tamselBaseURL),
                        configuredURL("SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL", fallback.tamselExperimentBaseURL),
                        configuredText("SCRIBORA_GEOIP_URL", fallback.geoIpURL),
                        configuredText("SCRIBORA_LOCAL_CHECKING_SERVER_URL", fallback.localCheckingServerURL),
                        configuredText("SCRIBORA_CRASH_REPORT_DSN", fallback.crashReportDSN),
                        configuredText("SCRIBORA_EVENT_COLLECTOR_URL", fallback.eventCollectorURL),
                        configuredText("SCRIBORA_USAGE_ANALYTICS_URL", fallback.usageAnalyticsURL),
                        configuredText("SCRIBORA_TAMSEL_QA_BASE_URL", fallback.tamselQABaseURL),
                        configuredText("SCRIBORA_UPDATE_FEED_URL", fallback.updateFeedURL)};
}

BackendHosts BackendHosts::current() {
    {
        // The lock covers only the copy; reading the environment and logging refused values happen
        // after it is released.
        std::lock_guard lock(hostsMutex);
        if (installedHosts) return *installedHosts;
    }
    return fromEnvironment();
}

void BackendHosts::install(BackendHosts hosts) {
    std::lock_guard lock(hostsMutex);
    // Leaves the shared clients alone, unlike Override.
    installedHosts = std::make_shared<const BackendHosts>(std::move(hosts));
}

BackendHosts BackendHosts::allAt(const std::string& baseURL) {
    const auto base = foundation::URL::parse(baseURL);
    // Only parsing is checked here, not the https-or-local rule that environment values must meet.
    if (!base) throw std::invalid_argument("not a URL: " + baseURL);
    // The DSN names the server with a key of its own and project 1.
    auto dsn = base->absoluteString();
    if (const auto separator = dsn.find("://"); separator != std::string::npos) {
        dsn.insert(separator + 3, "0123456789abcdef0123456789abcdef@");
    }
    // Without this the project path would begin with two slashes.
    if (dsn.ends_with("/")) dsn.pop_back();
    return BackendHosts{*base, *base, *base, base->appendingPathComponent("webextension/init").absoluteString(),
                        base->absoluteString(), dsn + "/1", base->absoluteString(),
                        base->appendingPathComponent("analytics/batch").absoluteString(), base->absoluteString(),
                        base->appendingPathComponent("updates/feed.json").absoluteString()};
}

BackendHosts::Override::Override(BackendHosts hosts) {
    {
        std::lock_guard lock(hostsMutex);
        // A copy of the outer set lets overrides nest, provided they end in reverse order of their
        // creation.
        if (installedHosts) previous_ = std::make_unique<BackendHosts>(*installedHosts);
        installedHosts = std::make_shared<const BackendHosts>(std::move(hosts));
    }
    // Comes after the new hosts are in place, so that clients made from now on pick them up, and
    // outside the lock: hostsMutex is not recursive, and a call to current() under it would
    // deadlock.
    detail::resetSharedClients();
}

BackendHosts::Override::~Override() {
    {
        std::lock_guard lock(hostsMutex);
        // With no saved set the pointer returns to null, and current() reads the environment
        // again.
        installedHosts = previous_ ? std::make_shared<const BackendHosts>(*previous_) : nullptr;
    }
    detail::resetSharedClients();
}

}  // namespace SRNetworking

/*
 * Layers the backend addresses from weakest to strongest: the built-in ones, usable Info entries
 * of the main bundle, then the environment, which gets the result so far as its base. The main
 * bundle has to be set before the hosts are configured, as the entries are read at that moment.
 */
#include "Scribora/backend-service/BackendConfiguration.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Logger.hpp"

namespace Scribora {

namespace foundation = platform::foundation;

namespace {

// A missing entry, one that is not a string and an empty one all count as not set, so they give
// none without a log line.
std::optional<std::string> infoEntry(const char* key) {
    const auto value = foundation::Bundle::main().objectForInfoDictionaryKey(key);
    if (!value || !value->string() || value->string()->empty()) return std::nullopt;
    return *value->string();
}

std::optional<foundation::URL> infoURL(const char* key) {
    const auto text = infoEntry(key);
    if (!text) return std::nullopt;
    // Text that does not parse and an address that is refused share one log line, which names the
    // key but not the value.
    auto url = foundation::URL::parse(*text);
    if (url && url->isSecureOrLocalHTTP()) return url;
    static const foundation::Logger log("SRNetworking", "BackendHosts");
    log.error("Info entry %{public}s is no https address (http only to localhost or 127.0.0.1); ignored", key);
    return std::nullopt;
}

}  // namespace

SRNetworking::BackendHosts configuredBackendHosts() {
    auto hosts = SRNetworking::BackendHosts::builtIn();
    if (auto url = infoURL("SRAPIBaseURL")) hosts.apiBaseURL = *url;
    if (auto url = infoURL("SRTamselBaseURL")) hosts.tamselBaseURL = *url;
    if (auto url = infoURL("SRTamselExperimentBaseURL")) hosts.tamselExperimentBaseURL = *url;
    if (auto url = infoURL("SRGeoIpURL")) hosts.geoIpURL = url->absoluteString();
    if (auto url = infoURL("SRCrashReportDSN")) hosts.crashReportDSN = url->absoluteString();
    if (auto url = infoURL("SREventCollectorURL")) hosts.eventCollectorURL = url->absoluteString();
    if (auto url = infoURL("SRUpdateFeedURL")) hosts.updateFeedURL = url->absoluteString();
    return SRNetworking::BackendHosts::fromEnvironment(hosts);
}

void installBackendHosts() { SRNetworking::BackendHosts::install(configuredBackendHosts()); }

}  // namespace Scribora

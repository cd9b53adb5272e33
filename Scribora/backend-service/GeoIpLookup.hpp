#pragma once

#include "Scribora/settings-store/LanguageSeeding.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Task.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// Which languages and country go with the user's network address.
struct GeoIpResponse {
    std::optional<std::vector<std::string>> geoIpLanguages;
    std::optional<std::string> geoIpCountry;

    static GeoIpResponse fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;
    bool operator==(const GeoIpResponse&) const = default;
};

namespace API {

// GETs `url` (scheme, host, port and path kept; user, query and fragment
// dropped) with `parameters` as the query, every "+" sent as "%2B", through
// the shared URL session, and gives the body whatever the status. Both
// operations run on the shared background executor. None when
// no URL can be formed; transport failures are thrown (URLError).
platform::runtime::Task<std::optional<std::string>> fetchData(
    std::string url, std::optional<std::map<std::string, std::string>> parameters = std::nullopt);

// The geo-IP lookup at the configured address (SRNetworking::BackendHosts).
// Never fails: a failure is reported and gives none.
platform::runtime::Task<std::optional<GeoIpResponse>> getGeoIpInfo();

// The lookup in the form the start-up language seeding takes.
GeoIpLanguagesLookup geoIpLanguagesLookup();

}  // namespace API
}  // namespace Scribora

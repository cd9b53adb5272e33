/*
 * Builds the GET request for the assignments, converts the answer's table from and to JSON, and
 * reads the session identifier out of a "Set-Cookie" value. The identifier makes a round trip
 * under two names: it arrives as the plain number in "abIDV2" and goes back as base64-encoded JSON
 * in "sr_expt". The request's address comes from the client passed in, not from ServiceURL, so
 * changing the service means changing the client.
 */
#include "experimentation/ExperimentsEndpoint.hpp"

#include "backend/networking/BackendHosts.hpp"
#include "backend/networking/CommonHeaders.hpp"
#include "platform/foundation/Base64.hpp"
#include "platform/foundation/URLComponents.hpp"

#include <charconv>
#include <vector>

namespace SRExperimentation {

namespace json = platform::foundation::json;
using SRNetworking::NetworkingError;

namespace {

constexpr const char* kExperimentsPath = "worker/abtest-experiments-info";

// Returns a view into the caller's text, empty when there is nothing but whitespace. For " abIDV2
// " first is 1 and last is 6, so 6 characters are kept.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Yields at least one piece, even for empty text, which is what lets sessionID() call front()
// unchecked. A separator at the end adds an empty last piece. The pieces are views and live no
// longer than the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// An optional sign, then digits only, within 64 bits.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
    // std::from_chars takes a leading "-" but not a "+", so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || (text.front() == '-' && text.size() == 1)) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end refuses trailing characters such as "42x"; the error code covers numbers
    // beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const char* queryName(ExperimentsEndpoint::Authorization::Kind kind) {
    switch (kind) {
        case ExperimentsEndpoint::Authorization::Kind::userId: return "user_id";
        case ExperimentsEndpoint::Authorization::Kind::deviceId: return "device_id";
        case ExperimentsEndpoint::Authorization::Kind::email: return "email";
    }
    // Reached just for a value outside the enumeration; the switch has no default, so every path
    // still returns a name.
    return "user_id";
}

}  // namespace

ExperimentInfo ExperimentInfo::fromJson(const json::Json& value) {
    // Without this check an entry such as 3 would have to pass for one with no members; instead it
    // makes the decoding fail.
    if (!value.is_object()) throw json::DecodingError(json::DecodingError::Kind::typeMismatch, "object", json::typeName(value));
    return {json::optional<std::string>(value, "fallBack"), json::optional<std::string>(value, "variant"),
            json::optional<bool>(value, "live")};
}

json::Json ExperimentInfo::toJson() const {
    // Starts as an object so that an entry with no members becomes {}, which fromJson() accepts,
    // and not null, which it refuses.
    auto value = json::Json::object();
    json::setIfPresent(value, "fallBack", fallBack);
    json::setIfPresent(value, "variant", variant);
    json::setIfPresent(value, "live", live);
    return value;
}

ExperimentsEndpoint::Response ExperimentsEndpoint::Response::fromJson(const json::Json& value) {
    return {json::required<ExperimentsTable>(value, "abExperimentsInfo")};
}

json::Json ExperimentsEndpoint::Response::toJson() const { return {{"abExperimentsInfo", json::encode(abExperimentsInfo)}}; }

std::string ExperimentsEndpoint::rawValue(ServiceURL serviceURL) {
    const auto hosts = SRNetworking::BackendHosts::current();
    return serviceURL == ServiceURL::production ? hosts.tamselBaseURL.absoluteString() : hosts.tamselQABaseURL;
}

std::optional<ExperimentsEndpoint::ServiceURL> ExperimentsEndpoint::serviceURL(std::string_view text) {
    // The whole text must match, so an address differing by a final "/" gives none. Production is
    // tried first and wins if both addresses are equal.
    if (text == rawValue(ServiceURL::production)) return ServiceURL::production;
    if (text == rawValue(ServiceURL::debug)) return ServiceURL::debug;
    return std::nullopt;
}

platform::foundation::URLRequest ExperimentsEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    SRNetworking::HeaderFields headers;
    if (sessionId) {
        std::string cookie;
        // Whatever the serialization throws leaves as a NetworkingError, the type the controller's
        // fetch promises its callers.
        try {
            cookie = json::Json{{"sessionId", *sessionId}}.dump();
        } catch (...) {
            throw NetworkingError(NetworkingError::Category::encodingFailed, nullptr, std::nullopt,
                                  "Failed to serialize session ID as JSON");
        }
        // The JSON holds double quotes, which a cookie value may not contain freely, hence the
        // base64: {"sessionId":42} becomes eyJzZXNzaW9uSWQiOjQyfQ==.
        headers.set("Cookie", "sr_expt=" + platform::foundation::base64Encode(cookie));
    }
    headers.set(SRNetworking::CommonHeaders::platformType, std::string(SRBase::rawValue(platform)));
    headers.set(SRNetworking::CommonHeaders::product, SRNetworking::CommonHeaders::productValue);
    auto request = client.makeURLRequest(kExperimentsPath, SRNetworking::HTTPMethod::get, headers, std::nullopt);

    // The client was given a bare path, so the query is added to the finished URL, which is taken
    // apart here and put back into the request below.
    auto components = platform::foundation::URLComponents::parse(request.url().absoluteString());
    if (!components) {
        throw NetworkingError(NetworkingError::Category::invalidInput, nullptr, std::nullopt,
                              "Failed to parse the request URL");
    }
    // The platform travels both here and as a header. The order of this list is the order in the
    // query, e.g. platform=macos-app&user_id=u1.
    std::vector<platform::foundation::URLQueryItem> query{{"platform", std::string(SRBase::rawValue(platform))}};
    if (authorization) query.push_back({queryName(authorization->kind), authorization->value});
    components->setQueryItems(query);
    const auto url = components->url();
    if (!url) {
        throw NetworkingError(NetworkingError::Category::invalidInput, nullptr, std::nullopt,
                              "Failed to get URL from base request");
    }
    request.setURL(*url);
    return request;
}

std::optional<std::int64_t> sessionID(std::string_view setCookie) {
    // A date's comma splits a cookie too, without harm to the result: "abIDV2=42; Expires=Thu, 01
    // Jan" gives "abIDV2=42; Expires=Thu", which yields 42, and " 01 Jan", which has no "=" and
    // would be skipped.
    for (const auto part : split(setCookie, ',')) {
        // Keeps what stands before the first ";", dropping attributes such as Path.
        const auto cookie = split(trimmed(part), ';').front();
        const auto pair = split(cookie, '=');
        // Exactly one "=" is accepted, so "abIDV2=4=2" makes three pieces and is passed over. The
        // name is compared with its case.
        if (pair.size() != 2 || trimmed(pair[0]) != "abIDV2") continue;
        // An unreadable number does not end the search: "abIDV2=x, abIDV2=9" gives 9.
        if (auto identifier = decimalInteger(trimmed(pair[1]))) return identifier;
    }
    return std::nullopt;
}

}  // namespace SRExperimentation

/*
 * Fetches the languages and country for the user's network address and offers the lookup to the
 * language seeding. The public functions spawn their work on the background executor, and the
 * helpers in the unnamed namespace do it there. The path runs from the configured address through
 * the rebuilt request URL and the session to the decoded answer. An exception on the way is
 * reported from the main executor and turned into none.
 */
#include "Scribora/backend-service/GeoIpLookup.hpp"

#include "Scribora/settings-store/BackgroundExecutor.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/foundation/URLComponents.hpp"
#include "platform/foundation/URLSession.hpp"

#include <stdexcept>

namespace Scribora {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace runtime = platform::runtime;

GeoIpResponse GeoIpResponse::fromJson(const json::Json& j) {
    // An answer such as [] is valid JSON but has no fields to read, so it throws here instead of
    // passing as an empty response.
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return GeoIpResponse{json::optional<std::vector<std::string>>(j, "geoIpLanguages"),
                         json::optional<std::string>(j, "geoIpCountry")};
}

json::Json GeoIpResponse::toJson() const {
    json::Json j = json::Json::object();
    json::setIfPresent(j, "geoIpLanguages", geoIpLanguages);
    json::setIfPresent(j, "geoIpCountry", geoIpCountry);
    return j;
}

namespace API {

namespace {

// Copies only the wanted parts into new components, so whatever is not copied is dropped. With q =
// 1+1, a path /a+b ends as /a%2Bb?q=1%2B1.
std::optional<foundation::URL> requestURL(const std::string& text,
                                          const std::optional<std::map<std::string, std::string>>& parameters) {
    const auto given = foundation::URL::parse(text);
    if (!given) return std::nullopt;
    foundation::URLComponents components;
    components.setScheme(given->scheme());
    components.setHost(given->host());
    // The port stays: a configured address may name one.
    components.setPort(given->port());
    components.setPath(given->path());
    if (parameters && !parameters->empty()) {
        std::vector<foundation::URLQueryItem> items;
        for (const auto& [name, value] : *parameters) items.push_back({name, value});
        components.setQueryItems(items);
    }
    auto built = components.string();
    if (!built) return std::nullopt;
    std::string escaped;
    // A plus may stand unescaped in a query, where many servers read it as a space. The
    // replacement runs over the finished string, so it reaches the path too.
    for (const char character : *built) escaped += character == '+' ? std::string("%2B") : std::string(1, character);
    return foundation::URL::parse(escaped);
}

runtime::Task<std::optional<std::string>> fetchHere(std::string url,
                                                    std::optional<std::map<std::string, std::string>> parameters) {
    const auto target = requestURL(url, parameters);
    if (!target) co_return std::nullopt;
    auto loading = foundation::URLSession::shared().data(*target);
    auto result = co_await loading;
    co_return std::move(result.data);
}

runtime::Task<std::optional<GeoIpResponse>> lookUpHere() {
    auto fetching = fetchHere(SRNetworking::BackendHosts::current().geoIpURL, std::nullopt);
    // C++ allows no co_await inside a catch handler, so the exception is kept here and rethrown
    // after the hop to the main executor.
    std::exception_ptr failure;
    try {
        auto data = co_await fetching;
        // An address that forms no URL ends here with none and without a report.
        if (!data) co_return std::nullopt;
        // The status is not looked at: an HTML error page fails in parse, and an answer of the
        // wrong shape in fromJson.
        co_return GeoIpResponse::fromJson(json::parse(*data));
    } catch (...) {
        failure = std::current_exception();
    }

    co_await runtime::hopTo(runtime::Executor::main());
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        reportAndLogError("Failed to get or decode API response", error, {"Scribora/API", "getGeoIpInfo()", __LINE__});
    } catch (...) {
        reportAndLogError("Failed to get or decode API response", std::runtime_error("unknown error"),
                          {"Scribora/API", "getGeoIpInfo()", __LINE__});
    }
    co_return std::nullopt;
}

}  // namespace

runtime::Task<std::optional<std::string>> fetchData(std::string url,
                                                    std::optional<std::map<std::string, std::string>> parameters) {
    // The closure owns both arguments and fetchHere takes them by value, so nothing in the
    // coroutine refers to the caller's strings.
    return runtime::spawn(backgroundExecutor(), [url = std::move(url), parameters = std::move(parameters)] {
        return fetchHere(url, parameters);
    });
}

runtime::Task<std::optional<GeoIpResponse>> getGeoIpInfo() { return runtime::spawn(backgroundExecutor(), lookUpHere); }

GeoIpLanguagesLookup geoIpLanguagesLookup() {
    return []() -> runtime::Task<std::optional<std::vector<std::string>>> {
        auto info = co_await getGeoIpInfo();
        // A failed lookup and an answer without languages look the same to the seeding: none.
        if (!info) co_return std::nullopt;
        co_return info->geoIpLanguages;
    };
}

}  // namespace API
}  // namespace Scribora

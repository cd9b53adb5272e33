#pragma once

#include "backend/networking/Endpoint.hpp"
#include "backend/networking/HTTPMethod.hpp"
#include "backend/networking/NetworkingError.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace SRNetworking {

template <class E>
using EndpointResult = std::pair<typename E::Response, HeaderFields>;

// What an endpoint may ask of a client. Every failure is a NetworkingError.
class Networking {
public:
    virtual ~Networking() = default;

    // Performs `endpoint` and gives its decoded answer with the answer's header fields.
    template <Endpoint E>
    platform::runtime::Task<EndpointResult<E>> send(E endpoint);
    // The same under the name some callers know it by.
    template <Endpoint E>
    platform::runtime::Task<EndpointResult<E>> request(E endpoint) {
        return send(std::move(endpoint));
    }

    // The request of one call: the client's base URL with `path` appended,
    // `method`, a 60-second time-out, "Content-Type: application/json" when a
    // body is posted (POST, PUT, PATCH; `headers` win over it), the given
    // header fields and `parameters` encoded as the JSON body. A body that
    // cannot be encoded throws NetworkingError encodingFailed.
    virtual platform::foundation::URLRequest makeURLRequest(
        std::string_view path, HTTPMethod method, std::optional<HeaderFields> headers,
        std::optional<platform::foundation::json::Json> parameters) const = 0;
    // The same with a record that encodes itself (toJson).
    template <class Parameters>
        requires requires(const Parameters& parameters) { parameters.toJson(); }
    platform::foundation::URLRequest makeURLRequest(std::string_view path, HTTPMethod method,
                                                    std::optional<HeaderFields> headers,
                                                    const Parameters& parameters) const;

    // Runs one type-erased call and gives the answer's header fields; send()
    // is how callers reach it.
    virtual platform::runtime::Task<HeaderFields> perform(EndpointCall call) = 0;

    // The erased form of `endpoint` whose decoded answer lands in `result`.
    template <Endpoint E>
    static EndpointCall makeCall(E endpoint, std::shared_ptr<std::optional<typename E::Response>> result);

protected:
    // encodingFailed with "Encoding request parameters failed".
    static NetworkingError encodingFailure(std::exception_ptr cause);
};

// The spam check's record, told apart by its type.
struct SpamCheckEndpoint;

template <Endpoint E>
EndpointCall Networking::makeCall(E endpoint, std::shared_ptr<std::optional<typename E::Response>> result) {
    namespace json = platform::foundation::json;
    EndpointCall call;
    call.platform = endpoint.platform;
    if constexpr (CacheableEndpoint<E>) call.cacheTTL = std::optional<CacheTimeToLive>(endpoint.cacheTTL);
    call.isSpamCheck = std::is_same_v<E, SpamCheckEndpoint>;
    call.urlRequest = [endpoint = std::move(endpoint)](const Networking& client) { return endpoint.urlRequest(client); };
    call.decode = [result = std::move(result)](const std::string& body) {
        result->emplace(json::decode<typename E::Response>(json::parse(body)));
    };
    return call;
}

template <Endpoint E>
platform::runtime::Task<EndpointResult<E>> Networking::send(E endpoint) {
    auto result = std::make_shared<std::optional<typename E::Response>>();
    // The task is held first: a temporary inside a co_await expression is
    // not safe with this compiler.
    auto performing = perform(makeCall(std::move(endpoint), result));
    HeaderFields headers = co_await performing;
    co_return EndpointResult<E>{std::move(**result), std::move(headers)};
}

template <class Parameters>
    requires requires(const Parameters& parameters) { parameters.toJson(); }
platform::foundation::URLRequest Networking::makeURLRequest(std::string_view path, HTTPMethod method,
                                                            std::optional<HeaderFields> headers,
                                                            const Parameters& parameters) const {
    platform::foundation::json::Json body;
    try {
        body = parameters.toJson();
    } catch (...) {
        throw encodingFailure(std::current_exception());
    }
    return makeURLRequest(path, method, std::move(headers), std::move(body));
}

}  // namespace SRNetworking

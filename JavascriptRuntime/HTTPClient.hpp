#pragma once

#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/URLRequest.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Task.hpp"

namespace JavascriptRuntime {

// The transport under the script function fetch: performs one request and
// gives the body bytes and the response, or throws (a URLError for transport
// failures; cancelling the awaiting task cancels the transfer).
class HTTPClient {
public:
    virtual ~HTTPClient() = default;
    virtual platform::runtime::Task<platform::foundation::HTTPResult> data(platform::foundation::URLRequest request) = 0;
};

// The platform URL session as a transport.
class URLSessionClient final : public HTTPClient {
public:
    explicit URLSessionClient(const platform::foundation::URLSession& session = platform::foundation::URLSession::shared())
        : session_(session) {}

    platform::runtime::Task<platform::foundation::HTTPResult> data(platform::foundation::URLRequest request) override {
        return session_.data(std::move(request));
    }

private:
    const platform::foundation::URLSession& session_;
};

}  // namespace JavascriptRuntime

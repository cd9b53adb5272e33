#pragma once

#include "JavascriptRuntime/AbortSignal.hpp"
#include "JavascriptRuntime/HostClass.hpp"
#include "JavascriptRuntime/RequestBody.hpp"

#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <memory>
#include <optional>
#include <string>

namespace JavascriptRuntime {

// What a script request sends: a URL request whose URL is missing when the
// script's text did not parse.
struct RequestParts {
    std::optional<platform::foundation::URL> url;
    std::string method = "GET";
    platform::foundation::HTTPHeaderFields headers;
    std::optional<std::string> body;
    platform::runtime::Duration timeoutInterval = platform::foundation::URLRequest::kDefaultTimeoutInterval;

    // nullopt without a URL.
    std::optional<platform::foundation::URLRequest> urlRequest() const;
};

// The script object `Request`, and the builder fetch uses for every request.
class Request : public HostObject {
public:
    // Reads the init value's "method", "body", "signal" and "headers" (so a
    // Request as init gives its method, headers and signal, but no body).
    // Header values that are not all texts drop every header; a body that
    // does not serialise sends nothing.
    static std::shared_ptr<Request> build(const std::string& url, const JSValue& init);

    static HostClassSpec hostClassSpec();
    static std::shared_ptr<Request> construct(JSCall& call);

    const RequestParts& parts() const { return parts_; }
    const std::optional<RequestBody>& body() const { return body_; }
    const std::shared_ptr<AbortSignal>& signal() const { return signal_; }
    bool bodyUsed() const { return bodyUsed_; }

private:
    JSValue urlProperty(JSCall& call);
    void writeURL(JSCall& call, const JSValue& value);
    JSValue methodProperty(JSCall& call);
    JSValue headersProperty(JSCall& call);
    JSValue signalProperty(JSCall& call);
    void writeSignal(JSCall& call, const JSValue& value);
    JSValue bodyUsedProperty(JSCall& call);
    JSValue textMethod(JSCall& call);
    JSValue blobMethod(JSCall& call);
    JSValue formDataMethod(JSCall& call);
    JSValue cloneMethod(JSCall& call);

    RequestParts parts_;
    std::optional<RequestBody> body_;
    bool bodyUsed_ = false;
    std::shared_ptr<AbortSignal> signal_;
};

}  // namespace JavascriptRuntime

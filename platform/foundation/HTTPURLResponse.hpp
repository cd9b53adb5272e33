#pragma once

#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/URL.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// The head of an HTTP answer: the URL it came from (after redirects), the
// status, the reason phrase and the header fields (case-insensitive names).
class HTTPURLResponse {
public:
    HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields = {}, std::string reasonPhrase = {});

    const URL& url() const { return url_; }
    int statusCode() const { return statusCode_; }
    const HTTPHeaderFields& allHeaderFields() const { return headerFields_; }
    std::optional<std::string> value(std::string_view headerField) const { return headerFields_.value(headerField); }
    // As the server sent it, or the standard phrase when it sent none (HTTP/2).
    const std::string& reasonPhrase() const { return reasonPhrase_; }

    // "<HTTPURLResponse> { URL: ..., Status Code: 404 }"; header fields are
    // left out, they may hold session cookies.
    std::string description() const;

    static std::string localizedString(int statusCode);

private:
    URL url_;
    int statusCode_;
    HTTPHeaderFields headerFields_;
    std::string reasonPhrase_;
};

// What a finished load gives: the body bytes and the answer's head.
struct HTTPResult {
    std::string data;
    HTTPURLResponse response;
};

}  // namespace platform::foundation

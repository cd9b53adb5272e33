#pragma once

#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Clock.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// One HTTP request: URL, method, header fields, body bytes, the time-out
// (the longest the transfer may go without any data moving) and the largest
// answer taken.
class URLRequest {
public:
    static constexpr runtime::Duration kDefaultTimeoutInterval = std::chrono::seconds(60);
    // The backend's documents are small; a peer sending more is cut off.
    static constexpr std::size_t kDefaultMaximumResponseSize = 8 * 1024 * 1024;

    explicit URLRequest(URL url) : url_(std::move(url)) {}
    URLRequest(URL url, runtime::Duration timeoutInterval) : url_(std::move(url)), timeoutInterval_(timeoutInterval) {}

    const URL& url() const { return url_; }
    void setURL(URL url) { url_ = std::move(url); }

    const std::string& httpMethod() const { return method_; }
    void setHTTPMethod(std::string method) { method_ = std::move(method); }

    const HTTPHeaderFields& allHTTPHeaderFields() const { return headers_; }
    std::optional<std::string> value(std::string_view field) const { return headers_.value(field); }
    // Replaces the field; none removes it.
    void setValue(std::optional<std::string> value, std::string_view field) { headers_.set(field, std::move(value)); }
    void addValue(std::string_view value, std::string_view field) { headers_.add(field, value); }

    // A field marked secret is not sent on to another origin when a redirect
    // leads there, like "useridtoken", "Authorization" and "Cookie" always.
    void markSecret(std::string_view field) { secretFields_.set(field, std::string()); }
    bool isSecret(std::string_view field) const { return secretFields_.contains(field); }
    const HTTPHeaderFields& secretFields() const { return secretFields_; }

    const std::optional<std::string>& httpBody() const { return body_; }
    void setHTTPBody(std::optional<std::string> body) { body_ = std::move(body); }
    // A secret body (one carrying a token) never goes to another origin: a
    // redirect that would take it there is not followed, and its answer is
    // the load's answer.
    void markBodySecret() { bodySecret_ = true; }
    bool isBodySecret() const { return bodySecret_; }

    runtime::Duration timeoutInterval() const { return timeoutInterval_.value_or(kDefaultTimeoutInterval); }
    void setTimeoutInterval(runtime::Duration interval) { timeoutInterval_ = interval; }
    // Set on the request itself (otherwise the session's default applies).
    bool hasTimeoutInterval() const { return timeoutInterval_.has_value(); }

    // Header fields and body of the answer together; past it the load fails
    // with URLError::Code::dataLengthExceedsMaximum.
    std::size_t maximumResponseSize() const { return maximumResponseSize_; }
    void setMaximumResponseSize(std::size_t bytes) { maximumResponseSize_ = bytes; }

    // Off: a redirect answer is handed back as it came, for a caller that
    // decides on every hop itself (the web view).
    bool followsRedirects() const { return followsRedirects_; }
    void setFollowsRedirects(bool follows) { followsRedirects_ = follows; }

private:
    URL url_;
    std::string method_ = "GET";
    HTTPHeaderFields headers_;
    std::optional<std::string> body_;
    bool bodySecret_ = false;
    std::optional<runtime::Duration> timeoutInterval_;
    // Names only (values empty): a case-insensitive set.
    HTTPHeaderFields secretFields_;
    std::size_t maximumResponseSize_ = kDefaultMaximumResponseSize;
    bool followsRedirects_ = true;
};

}  // namespace platform::foundation

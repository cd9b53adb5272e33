/*
 * Works out the request that follows a redirect answer. The status and Location are checked first,
 * then the target, then the method and body are adapted, and last the credentials are taken out if
 * the origin changes.
 */
#include "platform/foundation/HTTPRedirect.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform::foundation::detail {

namespace {

constexpr std::array<std::string_view, 3> kCredentialFields{"useridtoken", "Authorization", "Cookie"};

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int effectivePort(const URL& url) {
    if (url.port()) return *url.port();
    return url.scheme() && lowercased(*url.scheme()) == "https" ? 443 : 80;
}

bool isHTTPS(const URL& url) { return url.scheme() && lowercased(*url.scheme()) == "https"; }

}  // namespace

// A URL without a scheme matches nothing, not even itself.
bool isSameOrigin(const URL& a, const URL& b) {
    return a.scheme() && b.scheme() && lowercased(*a.scheme()) == lowercased(*b.scheme()) &&
           lowercased(a.host().value_or("")) == lowercased(b.host().value_or("")) && effectivePort(a) == effectivePort(b);
}

std::optional<std::variant<TransferSpec, URLError>> redirectedRequest(const TransferSpec& spec, int status,
                                                                      const HTTPHeaderFields& headers) {
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308) return std::nullopt;
    const auto location = headers.value("Location");
    if (!location) return std::nullopt;

    // Parsed against the current URL, so a relative Location such as "/login" works.
    const auto target = URL::parse(*location, spec.url);
    if (!target) return URLError(URLError::Code::badServerResponse, spec.url, "the redirect names no URL");
    URL next = target->absoluteURL();
    if (!next.isHTTP() || !next.host()) return URLError(URLError::Code::unsupportedURL, next, "redirect to a scheme other than http(s)");
    if (isHTTPS(spec.url) && !isHTTPS(next))
        return URLError(URLError::Code::secureConnectionRequired, spec.url, "redirect from https to http refused");

    TransferSpec redirected = spec;
    // Other cases keep method and body: a 307 after a POST, or a 301 after a PUT. HEAD stays HEAD
    // even on a 303.
    if (status == 303 || ((status == 301 || status == 302) && spec.method == "POST")) {
        if (spec.method != "HEAD") redirected.method = "GET";
        redirected.body.reset();
        redirected.headers.remove("Content-Type");
        redirected.headers.remove("Content-Length");
    }
    if (!isSameOrigin(spec.url, next)) {
        // Looks at the body left after the step above: a 303 has already dropped it and goes on,
        // while a 307 with a secret body is not followed.
        if (redirected.body && spec.bodyIsSecret) return std::nullopt;
        for (const auto field : kCredentialFields) redirected.headers.remove(field);
        for (const auto& [field, unused] : spec.secretFields) redirected.headers.remove(field);
    }
    redirected.url = std::move(next);
    return redirected;
}

}  // namespace platform::foundation::detail

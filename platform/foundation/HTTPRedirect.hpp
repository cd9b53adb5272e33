#pragma once

// What a load does with a redirect answer. Internal to URLSession.

#include "platform/foundation/CurlTransferEngine.hpp"

#include <optional>
#include <variant>

namespace platform::foundation::detail {

// Same scheme, host and port (the scheme's own when none is written).
bool isSameOrigin(const URL& a, const URL& b);

// The request to send next after an answer with `status` and `headers` to
// `spec`: none when the answer is no redirect to follow (not 301, 302, 303,
// 307 or 308, or without a Location); else the next request, or the error
// that ends the load: unsupportedURL for a scheme other than http(s),
// secureConnectionRequired from https to http, badServerResponse for a
// Location that is no URL. 303, and 301 and 302 after a POST, go on as a GET
// without body. Another origin gets none of "useridtoken", "Authorization",
// "Cookie" and the fields `spec` marks secret, and a redirect that would take
// a secret body there is none to follow.
std::optional<std::variant<TransferSpec, URLError>> redirectedRequest(const TransferSpec& spec, int status,
                                                                      const HTTPHeaderFields& headers);

}  // namespace platform::foundation::detail

#pragma once

#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <string>
#include <string_view>

namespace SRNetworking {

// One exchange as the client logs it. The request's body and the answer's
// header fields are never written out, secret request header values are
// replaced by "<redacted>", and an answer's body is shown only for a status
// of 400 or more.
struct ExchangeLogText {
    // From "\nHTTP <status>: ..." up to and including "\n- Body:" (and the
    // line feed before an error body).
    std::string head;
    // "<redacted>" below 400, else the answer's body text.
    std::string body;

    std::string text() const { return head + body; }
};

ExchangeLogText exchangeLogText(const platform::foundation::URLRequest& request,
                                const platform::foundation::HTTPURLResponse& response, const std::string& data);

// Set-Cookie, Cookie, content-security-policy, useridtoken and
// Authorization, in any letter case.
bool isRedactedHeaderName(std::string_view name);

// A JSON object or array pretty-printed, else the text, else
// "<binary data, N bytes>".
std::string answerBodyText(const std::string& data);

// Success at debug level, all of it private; failures at error level with the
// head public and the body private (it may echo the user's text).
void logExchange(const platform::foundation::Logger& log, const platform::foundation::URLRequest& request,
                 const platform::foundation::HTTPURLResponse& response, const std::string& data);

}  // namespace SRNetworking

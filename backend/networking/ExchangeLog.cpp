/*
 * Builds the log text of one HTTP exchange and writes it at a level and privacy chosen by the
 * status. The text is kept in two parts so that a failure's head can be public while its body
 * stays private. A status of 400 is the dividing line both for showing the body and for the log
 * level.
 */
#include "backend/networking/ExchangeLog.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/PercentEncoding.hpp"

#include <algorithm>
#include <cctype>
#include <array>
#include <utility>
#include <vector>

namespace SRNetworking {

namespace foundation = platform::foundation;

namespace {

// Values of headers not listed here are written out, and for failures they land in the public
// head, so a new header that carries a secret must be added.
constexpr std::array<std::string_view, 5> kRedactedNames{"Set-Cookie", "content-security-policy", "Cookie",
                                                         "useridtoken", "Authorization"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has. The
    // casts matter since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool isRedactedHeaderName(std::string_view name) {
    return std::any_of(kRedactedNames.begin(), kRedactedNames.end(),
                       [&](std::string_view redacted) { return equalsIgnoringCase(name, redacted); });
}

std::string answerBodyText(const std::string& data) {
    try {
        const auto parsed = foundation::json::parse(data);
        // A bare JSON value such as 42 is not reformatted; like text that is no JSON, it falls
        // through and is shown as received.
        if (parsed.is_object() || parsed.is_array()) return foundation::json::serialize(parsed, 2);
    } catch (const foundation::json::DecodingError&) {
    }
    if (foundation::isValidUtf8(data)) return data;
    return "<binary data, " + std::to_string(data.size()) + " bytes>";
}

ExchangeLogText exchangeLogText(const foundation::URLRequest& request, const foundation::HTTPURLResponse& response,
                                const std::string& data) {
    // A request without a method is logged as GET.
    const std::string method = request.httpMethod().empty() ? "GET" : request.httpMethod();
    const std::string status = std::to_string(response.statusCode());

    std::string head = "\nHTTP " + status + ": " + method + " " + request.url().path() + "\n\nRequest\n- URL: " +
                       request.url().absoluteString();

    if (!request.allHTTPHeaderFields().empty()) {
        // A sorted copy makes the log's header order independent of the request's own.
        std::vector<std::pair<std::string, std::string>> fields(request.allHTTPHeaderFields().begin(),
                                                                request.allHTTPHeaderFields().end());
        // Plain byte order: capitals before lower case.
        std::sort(fields.begin(), fields.end());
        head += "\n- Headers:";
        for (const auto& [name, value] : fields) {
            head += "\n  " + name + ": " + (isRedactedHeaderName(name) ? std::string("<redacted>") : value);
        }
    }
    if (request.httpBody()) head += "\n- Body:<redacted>";

    // The protocol version is fixed text, not taken from the response.
    head += "\n\nResponse\n- Status: HTTP/1.1 " + status + " " +
            foundation::HTTPURLResponse::localizedString(response.statusCode()) +
            "\n- Headers: <omitted>\n- Body:";

    // Redirects, being below 400, have their body hidden too.
    if (response.statusCode() < 400) return ExchangeLogText{std::move(head), "<redacted>"};
    return ExchangeLogText{std::move(head) + "\n", answerBodyText(data)};
}

void logExchange(const foundation::Logger& log, const foundation::URLRequest& request,
                 const foundation::HTTPURLResponse& response, const std::string& data) {
    const auto text = exchangeLogText(request, response, data);
    // Must use the same limit as exchangeLogText, which puts the real body in only from 400 on.
    if (response.statusCode() < 400) {
        log.debug("%{private}s", text.text());
    } else {
        log.error("%{public}s%{private}s", text.head, text.body);
    }
}

}  // namespace SRNetworking

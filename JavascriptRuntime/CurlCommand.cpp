/*
 * Builds a printable curl command from a request by appending the method, URL, header fields and
 * body in that order. The options choose long or short flags and whether secrets and the body are
 * shown; header names are checked against a short list of substrings.
 */
#include "JavascriptRuntime/CurlCommand.hpp"

#include "platform/foundation/PercentEncoding.hpp"
#include "platform/foundation/Text.hpp"

#include <array>

namespace JavascriptRuntime {

bool isSensitiveHeader(std::string_view name) {
    const std::string lowered = platform::foundation::lowercased(name);
    constexpr std::array<std::string_view, 3> kSecrets{"useridtoken", "authorization", "cookie"};
    for (const auto secret : kSecrets) {
        // A substring is enough, so "Set-Cookie" and "Proxy-Authorization" match too.
        if (lowered.find(secret) != std::string::npos) return true;
    }
    return false;
}

std::string curlCommand(const platform::foundation::URLRequest& request, CurlCommandOptions options) {
    // In the multi-line form each part before the body ends in a space, a backslash and a newline,
    // which a shell reads as one continued command.
    const std::string lineEnd = options.multiLine ? "\\\n" : "";
    std::string command = "curl ";

    const std::string& method = request.httpMethod().empty() ? std::string("GET") : request.httpMethod();
    command += (options.multiLine ? "--request " : "-X ") + method + " " + lineEnd;

    command += (options.multiLine ? "--url '" : "'") + request.url().absoluteString() + "' " + lineEnd;

    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        const bool masked = !options.showSensitiveHeaders && isSensitiveHeader(name);
        command += (options.multiLine ? "--header '" : "-H '") + name + ": " + (masked ? "***" : value) + "' " + lineEnd;
    }

    const auto& body = request.httpBody();
    // An empty or non-UTF-8 body adds no --data at all, not even the redacted mark.
    if (body && !body->empty() && platform::foundation::isValidUtf8(*body)) {
        command += options.showBody ? "--data '" + *body + "'" : std::string("--data '<redacted>'");
    }
    return command;
}

}  // namespace JavascriptRuntime

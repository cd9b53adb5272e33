/*
 * Holds the head of an HTTP answer and supplies a standard English phrase when the server sent
 * none.
 */
#include "platform/foundation/HTTPURLResponse.hpp"

namespace platform::foundation {

// The phrase is tested for emptiness before it is moved from. localizedString gives some text for
// every code, so reasonPhrase_ is never empty: 404 without a phrase becomes "Not Found".
HTTPURLResponse::HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields, std::string reasonPhrase)
    : url_(std::move(url)),
      statusCode_(statusCode),
      headerFields_(std::move(headerFields)),
      reasonPhrase_(reasonPhrase.empty() ? localizedString(statusCode) : std::move(reasonPhrase)) {}

// The text has the URL in full, its query included if it has one, so it shows whatever the URL
// carries.
std::string HTTPURLResponse::description() const {
    return "<HTTPURLResponse> { URL: " + url_.absoluteString() + ", Status Code: " + std::to_string(statusCode_) +
           " }";
}

// Known codes get their own phrase and leave at once; the rest fall through to the ranges below.
// The wording is fixed and does not follow the user's language.
std::string HTTPURLResponse::localizedString(int statusCode) {
    switch (statusCode) {
        case 100: return "Continue";
        case 101: return "Switching Protocols";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: break;
    }
    // Codes without a phrase of their own are named by their hundred: 418 gives "Client Error" and
    // 299 "Success". Anything below 100 or from 600 up, such as 0, is "Unknown".
    if (statusCode >= 100 && statusCode < 200) return "Informational";
    if (statusCode >= 200 && statusCode < 300) return "Success";
    if (statusCode >= 300 && statusCode < 400) return "Redirection";
    if (statusCode >= 400 && statusCode < 500) return "Client Error";
    if (statusCode >= 500 && statusCode < 600) return "Server Error";
    return "Unknown";
}

}  // namespace platform::foundation

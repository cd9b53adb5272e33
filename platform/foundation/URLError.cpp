/*
 * Turns a URL-loading error code into an exception with a ready-made message. The constructor
 * looks up the sentence for the code, adds the number and any detail, and stores the result, so
 * catching code reads finished text. The failing URL is kept beside the message and is not part of
 * it.
 */
#include "platform/foundation/URLError.hpp"

namespace platform::foundation {

URLError::URLError(Code code, std::optional<URL> failingURL, std::string detail)
    : code_(code), failingURL_(std::move(failingURL)) {
    // Built here because what() is noexcept and returns a pointer into this string; the pointer is
    // good only while the error object lives and is not assigned to. code_ is already initialized,
    // so errorCode() can be called. A timeout with the detail "connect" reads "The request timed
    // out. (URL error -1001): connect".
    description_ = localizedDescription(code) + " (URL error " + std::to_string(errorCode()) + ")";
    if (!detail.empty()) description_ += ": " + detail;
}

// Gives the sentence alone, without the number and detail that what() adds.
std::string URLError::localizedDescription() const { return localizedDescription(code_); }

std::string URLError::localizedDescription(Code code) {
    // There is no default case, so compilers that check enum switches can warn when a new code has
    // no sentence. The sentences are fixed English text and do not follow the process locale.
    switch (code) {
        case Code::cancelled: return "cancelled";
        case Code::badURL: return "bad URL";
        case Code::timedOut: return "The request timed out.";
        case Code::unsupportedURL: return "unsupported URL";
        case Code::cannotFindHost: return "A server with the specified hostname could not be found.";
        case Code::cannotConnectToHost: return "Could not connect to the server.";
        case Code::networkConnectionLost: return "The network connection was lost.";
        case Code::dnsLookupFailed: return "The DNS lookup failed.";
        case Code::httpTooManyRedirects: return "too many HTTP redirects";
        case Code::resourceUnavailable: return "The requested resource is unavailable.";
        case Code::notConnectedToInternet: return "The Internet connection appears to be offline.";
        case Code::redirectToNonExistentLocation: return "redirected to nowhere";
        case Code::badServerResponse: return "The server returned a bad response.";
        case Code::userAuthenticationRequired: return "Authentication is required.";
        case Code::zeroByteResource: return "zero byte resource";
        case Code::cannotDecodeRawData: return "cannot decode raw data";
        case Code::cannotDecodeContentData: return "cannot decode content data";
        case Code::cannotParseResponse: return "cannot parse response";
        case Code::secureConnectionRequired: return "The resource could not be loaded because a secure connection is required.";
        case Code::dataLengthExceedsMaximum: return "resource exceeds maximum size";
        case Code::secureConnectionFailed: return "A secure connection to the server could not be made.";
        case Code::serverCertificateHasBadDate: return "The certificate for this server has expired.";
        case Code::serverCertificateUntrusted: return "The certificate for this server is invalid.";
        case Code::serverCertificateHasUnknownRoot: return "The certificate for this server was signed by an unknown authority.";
        case Code::serverCertificateNotYetValid: return "The certificate for this server is not yet valid.";
        case Code::clientCertificateRejected: return "The server did not accept the certificate.";
        case Code::clientCertificateRequired: return "The server requires a client certificate.";
        case Code::cannotLoadFromNetwork: return "The resource could not be loaded from the network.";
        case Code::unknown: break;
    }
    // Also reached by a number cast to Code that matches no enumerator, which is a valid value
    // because the enum's underlying type is fixed as int.
    return "unknown error";
}

}  // namespace platform::foundation

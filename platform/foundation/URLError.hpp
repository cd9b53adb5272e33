#pragma once

// The error of a failed URL load, carrying the URL-loading error code callers
// test for. A cancelled transfer fails with code `cancelled`.

#include "platform/foundation/URL.hpp"

#include <exception>
#include <optional>
#include <string>

namespace platform::foundation {

class URLError : public std::exception {
public:
    enum class Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        dnsLookupFailed = -1006,
        httpTooManyRedirects = -1007,
        resourceUnavailable = -1008,
        notConnectedToInternet = -1009,
        redirectToNonExistentLocation = -1010,
        badServerResponse = -1011,
        userAuthenticationRequired = -1013,
        zeroByteResource = -1014,
        cannotDecodeRawData = -1015,
        cannotDecodeContentData = -1016,
        cannotParseResponse = -1017,
        secureConnectionRequired = -1022,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        serverCertificateHasBadDate = -1201,
        serverCertificateUntrusted = -1202,
        serverCertificateHasUnknownRoot = -1203,
        serverCertificateNotYetValid = -1204,
        clientCertificateRejected = -1205,
        clientCertificateRequired = -1206,
        cannotLoadFromNetwork = -2000,
    };

    // `detail` is a fixed text for diagnostics; it never holds request data.
    explicit URLError(Code code, std::optional<URL> failingURL = std::nullopt, std::string detail = {});

    Code code() const { return code_; }
    int errorCode() const { return static_cast<int>(code_); }
    const std::optional<URL>& failingURL() const { return failingURL_; }
    // The standard sentence for the code, e.g. "The request timed out."
    std::string localizedDescription() const;
    // "<sentence> (URL error <code>)" and the detail; no URL, since a query
    // may carry credentials.
    const char* what() const noexcept override { return description_.c_str(); }

    static std::string localizedDescription(Code code);

private:
    Code code_;
    std::optional<URL> failingURL_;
    std::string description_;
};

}  // namespace platform::foundation

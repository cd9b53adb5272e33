#pragma once

// HTTP loading in the manner of the platform's URL session, over libcurl.
//
// http and https only (also for redirects), TLS peers verified, no cookie
// store. Redirects are followed up to 16 times, never from https to http
// (URLError::Code::secureConnectionRequired); one that leads to another origin
// drops "useridtoken", "Authorization", "Cookie" and the fields the request
// marks secret. Transfers run on a worker thread of their own; the awaiting
// task resumes on its own executor. Every failure is thrown as a URLError:
// cancelling the awaiting task aborts the transfer at once and ends it with
// URLError::Code::cancelled (not CancellationError), the code callers test
// for. Both time-outs count real time, not the test clock: the request's
// without data, the session's for the whole load (URLError::Code::timedOut).

#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/foundation/URLRequest.hpp"
#include "platform/runtime/Task.hpp"

namespace platform::foundation {

struct URLSessionConfiguration {
    // Applies to requests that set no time-out of their own.
    runtime::Duration timeoutIntervalForRequest = URLRequest::kDefaultTimeoutInterval;
    // The longest a whole load may take, redirects included, however steadily
    // data comes.
    runtime::Duration timeoutIntervalForResource = std::chrono::minutes(5);
    // The certificate authorities trusted for https, as PEM text; none: the
    // system's. Tests put their loopback authority here; the application never does.
    std::optional<std::string> trustedCertificateAuthorities;
    // Sent with every request; a field the request sets itself wins.
    HTTPHeaderFields httpAdditionalHeaders;

    static URLSessionConfiguration defaultConfiguration() { return {}; }
    // Nothing is stored on disk (no session keeps anything there).
    static URLSessionConfiguration ephemeral() { return {}; }
};

class URLSession {
public:
    explicit URLSession(URLSessionConfiguration configuration = {});
    static URLSession& shared();

    const URLSessionConfiguration& configuration() const { return configuration_; }

    // Loads `request`. The session's settings are taken at the call, so the
    // session need not outlive the task. Fails before any I/O with
    // unsupportedURL for a scheme other than http(s), badURL for a URL without
    // host or a method or header field that would break the request, and
    // cancelled when the task is already cancelled.
    runtime::Task<HTTPResult> data(URLRequest request) const;
    runtime::Task<HTTPResult> data(const URL& url) const { return data(URLRequest(url)); }

    // Transfers of every session of the process under way: from the moment one
    // is handed to the network until the task that awaits it resumes with its
    // outcome. A driver of the virtual clock waits while any is in flight.
    static std::size_t runningTransferCount();

private:
    URLSessionConfiguration configuration_;
};

}  // namespace platform::foundation

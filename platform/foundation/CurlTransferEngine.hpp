#pragma once

// Runs HTTP transfers with libcurl on one worker thread of its own, so no
// caller's thread ever blocks on the network. Internal to URLSession.

#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/HTTPURLResponse.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/URLError.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform::foundation::detail {

struct TransferSpec {
    URL url;
    std::string method;
    HTTPHeaderFields headers;
    std::optional<std::string> body;
    // The longest the transfer may go without any byte moving.
    std::chrono::steady_clock::duration idleTimeout;
    // The longest the whole load may take, redirects included.
    std::chrono::steady_clock::duration resourceTimeout = std::chrono::minutes(5);
    // Header fields and body of one answer together.
    std::size_t maximumResponseSize = 8 * 1024 * 1024;
    // Dropped with the fields every load keeps from other origins.
    HTTPHeaderFields secretFields;
    // The body never goes to another origin: such a redirect is not followed.
    bool bodyIsSecret = false;
    // PEM text; none: the system's trust store.
    std::optional<std::string> trustedCertificateAuthorities;
    // Off: a redirect answer is the load's answer.
    bool followsRedirects = true;
};

using TransferOutcome = std::variant<HTTPResult, URLError>;

class CurlTransferEngine;

class Transfer {
public:
    // Aborts the transfer promptly; it then completes with URLError::cancelled.
    // Safe from any thread, also before the transfer started or after it ended.
    void cancel();

    Transfer(CurlTransferEngine& engine, TransferSpec spec, std::function<void(TransferOutcome)> done);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

private:
    friend class CurlTransferEngine;
    // The libcurl handle and what it collects; touched on the engine thread only.
    struct Easy;

    CurlTransferEngine& engine_;
    TransferSpec spec_;
    // Runs once, on the engine thread.
    std::function<void(TransferOutcome)> done_;
    std::atomic<bool> cancelRequested_{false};
    std::unique_ptr<Easy> easy_;
    // Set when the transfer starts; touched on the engine thread only.
    std::chrono::steady_clock::time_point deadline_;
    int redirects_ = 0;
};

class CurlTransferEngine {
public:
    static CurlTransferEngine& shared();
    ~CurlTransferEngine();

    std::shared_ptr<Transfer> makeTransfer(TransferSpec spec, std::function<void(TransferOutcome)> done);
    void start(std::shared_ptr<Transfer> transfer);

private:
    friend class Transfer;
    struct Impl;
    CurlTransferEngine();
    void wake();
    // Ends the transfer thread, once: transfers started later wait for ever.
    void stopTransfers();

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::foundation::detail

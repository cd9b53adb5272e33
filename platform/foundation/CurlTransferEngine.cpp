/*
 * Runs HTTP transfers on one background thread through libcurl's multi interface. start() queues a
 * transfer and cancel() flags one; both then wake the thread, which alone drives the active
 * transfers. Each pass takes in new transfers, ends cancelled and overdue ones, lets libcurl work,
 * collects what has finished and sleeps until something is due. A redirect sends the same transfer
 * again with a new request. Outcomes reach the completion callback through finish() on that
 * thread, at most once per transfer, and transfers still open when the engine stops get no
 * callback.
 */
#include "platform/foundation/CurlTransferEngine.hpp"

#include "platform/foundation/CryptoLifetime.hpp"
#include "platform/foundation/HTTPRedirect.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::foundation::detail {
namespace {

using SteadyClock = std::chrono::steady_clock;
// Caps a single sleep, so the loop comes round about once a second even with nothing to do.
constexpr std::chrono::milliseconds kLongestPoll{1000};
constexpr int kMaximumRedirects = 16;

// The result is a view into `text`, so it lives no longer than that does. Text of blanks alone
// gives an empty view. Header lines arrive with their line ending, which this takes off.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// `osErrno` counts only for a failed connection, where it tells a network that is down or
// unreachable from a host that does not accept. Results without a case of their own become
// `unknown`.
URLError::Code errorCodeFor(CURLcode result, long osErrno) {
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return URLError::Code::cannotFindHost;
        case CURLE_COULDNT_CONNECT:
            if (osErrno == ENETUNREACH || osErrno == ENETDOWN) return URLError::Code::notConnectedToInternet;
            return URLError::Code::cannotConnectToHost;
        case CURLE_OPERATION_TIMEDOUT:
            return URLError::Code::timedOut;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return URLError::Code::networkConnectionLost;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return URLError::Code::unsupportedURL;
        case CURLE_URL_MALFORMAT:
            return URLError::Code::badURL;
        case CURLE_TOO_MANY_REDIRECTS:
            return URLError::Code::httpTooManyRedirects;
        case CURLE_PEER_FAILED_VERIFICATION:
            return URLError::Code::serverCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return URLError::Code::secureConnectionFailed;
        case CURLE_SSL_CERTPROBLEM:
            return URLError::Code::clientCertificateRejected;
        case CURLE_WEIRD_SERVER_REPLY:
            return URLError::Code::badServerResponse;
        case CURLE_BAD_CONTENT_ENCODING:
            return URLError::Code::cannotDecodeContentData;
        case CURLE_FILESIZE_EXCEEDED:
            return URLError::Code::dataLengthExceedsMaximum;
        default:
            return URLError::Code::unknown;
    }
}

}  // namespace

// The state of one request and its answer. libcurl is given the object's address for its
// callbacks, so the object must stay in place while the handle lives; Transfer therefore holds it
// by pointer and gets a new one for each redirect.
struct Transfer::Easy {
    CURL* handle = nullptr;
    // libcurl uses this list without copying it, so it is kept until the transfer is over.
    curl_slist* headerList = nullptr;
    // CURLOPT_POSTFIELDS keeps only a pointer, so the bytes being sent must live here beside the
    // handle.
    std::string requestBody;
    std::string responseBody;
    HTTPHeaderFields responseHeaders;
    std::string reasonPhrase;
    // The idle timeout is measured from here, while the overall deadline is kept in the Transfer.
    SteadyClock::time_point lastActivity = SteadyClock::now();
    // The totals onProgress() saw last, by which it tells real movement from a mere tick.
    curl_off_t seenDownloaded = 0;
    curl_off_t seenUploaded = 0;
    // What the peer has sent of this answer, header fields and body; past the
    // limit the transfer is cut off.
    std::size_t received = 0;
    std::size_t maximumResponseSize = 0;
    bool tooLarge = false;

    ~Easy() {
        if (headerList) curl_slist_free_all(headerList);
        if (handle) curl_easy_cleanup(handle);
    }

    void touch() { lastActivity = SteadyClock::now(); }

    // False, and the transfer is to be cut off, when `bytes` more would pass the limit.
    bool take(std::size_t bytes) {
        touch();
        // Adds before it compares, so the block that crosses the limit is refused whole. With a
        // limit of 100 and 90 received, 10 more pass and 20 more do not.
        received += bytes;
        if (received <= maximumResponseSize) return true;
        tooLarge = true;
        return false;
    }

    // libcurl hands over the body after undoing any content encoding, so the limit applies to the
    // expanded size. Returning less than was offered makes libcurl end the transfer with a write
    // error.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* easy = static_cast<Easy*>(user);
        if (!easy->take(size * count)) return 0;
        easy->responseBody.append(data, size * count);
        return size * count;
    }

    // Called once for each complete header line, status lines included. The blank line that closes
    // the header has no colon and so is counted but not stored.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* easy = static_cast<Easy*>(user);
        if (!easy->take(size * count)) return 0;
        std::string_view line(data, size * count);
        if (line.substr(0, 5) == "HTTP/") {
            // A new status line: a redirect or an interim answer came before.
            easy->responseHeaders = {};
            easy->reasonPhrase.clear();
            // The reason follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found". An
            // answer without a reason phrase leaves it empty.
            auto codeStart = line.find(' ');
            auto reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
            if (reasonStart != std::string_view::npos) easy->reasonPhrase = std::string(trimmed(line.substr(reasonStart)));
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            // Splits at the first colon only, as values such as times and URLs may hold more of
            // them.
            easy->responseHeaders.add(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
        return size * count;
    }

    // libcurl calls this even when nothing moves, so only changed totals count as activity.
    // Without it a long upload would look idle, since the other callbacks see only what is
    // received. Returning 0 lets the transfer go on.
    static int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
        auto* easy = static_cast<Easy*>(user);
        if (downloaded != easy->seenDownloaded || uploaded != easy->seenUploaded) {
            easy->seenDownloaded = downloaded;
            easy->seenUploaded = uploaded;
            easy->touch();
        }
        return 0;
    }

    // Sets up the handle for `spec`; false when libcurl refuses.
    bool configure(const TransferSpec& spec) {
        // From here on the destructor owns the handle and the header list, so leaving early needs
        // no clean-up.
        handle = curl_easy_init();
        if (!handle) return false;
        const auto timeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(spec.idleTimeout).count();
        bool ok = true;
        // The first refused option turns `ok` false, and the short circuit then skips the options
        // after it.
        auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(handle, option, value) == CURLE_OK; };

        set(CURLOPT_URL, spec.url.absoluteString().c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed by the engine, which decides what goes on to the next host.
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (spec.trustedCertificateAuthorities) {
            // CURL_BLOB_COPY makes libcurl take its own copy, so this local struct may go out of
            // scope. The cast is needed because the struct's pointer is not const.
            curl_blob authorities{const_cast<char*>(spec.trustedCertificateAuthorities->data()),
                                  spec.trustedCertificateAuthorities->size(), CURL_BLOB_COPY};
            set(CURLOPT_CAINFO_BLOB, &authorities);
        }
        // take() holds arriving bytes to this limit, which also covers answers that announce no
        // length.
        maximumResponseSize = spec.maximumResponseSize;
        // An announced length past the limit fails before the body comes.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::uint64_t>(spec.maximumResponseSize, std::numeric_limits<curl_off_t>::max())));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<long long>(timeoutMs, 1)));
        set(CURLOPT_WRITEFUNCTION, &Easy::onBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &Easy::onHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &Easy::onProgress);
        set(CURLOPT_XFERINFODATA, this);

        if (spec.body) requestBody = *spec.body;
        // The short forms for GET and HEAD apply only without a body. With one, both go through
        // the last branch, which keeps the method's name and attaches the content.
        if (spec.method == "GET" && !spec.body) {
            set(CURLOPT_HTTPGET, 1L);
        } else if (spec.method == "HEAD" && !spec.body) {
            set(CURLOPT_NOBODY, 1L);
        } else {
            if (spec.method == "POST") {
                set(CURLOPT_POST, 1L);
            } else {
                set(CURLOPT_CUSTOMREQUEST, spec.method.c_str());
            }
            // Methods that carry content announce an empty one (Content-Length: 0),
            // or servers wait for a body that never comes.
            const bool carriesContent = spec.method == "POST" || spec.method == "PUT" || spec.method == "PATCH";
            if (spec.body || carriesContent) {
                set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody.size()));
                set(CURLOPT_POSTFIELDS, requestBody.data());
            }
        }

        for (const auto& [name, value] : spec.headers) {
            // "Name;" is libcurl's way to send a field with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // curl_slist_append copies the text, so the line may be a temporary.
            headerList = curl_slist_append(headerList, line.c_str());
        }
        // The server sees the caller's fields only: no form content type, no 100-continue.
        if (!spec.headers.contains("Content-Type")) headerList = curl_slist_append(headerList, "Content-Type:");
        // A name with a colon and nothing after it tells libcurl to leave out the field it would
        // otherwise add itself.
        if (!spec.headers.contains("Expect")) headerList = curl_slist_append(headerList, "Expect:");
        set(CURLOPT_HTTPHEADER, headerList);
        return ok;
    }

    // Moves the body, header fields and reason out of this object, so it can be called once per
    // request. The size limit is tested first, because libcurl itself knows of it only as a failed
    // write.
    TransferOutcome outcome(const TransferSpec& spec, CURLcode result) {
        if (tooLarge) return URLError(URLError::Code::dataLengthExceedsMaximum, spec.url, "the answer passed its size limit");
        if (result != CURLE_OK) {
            long osErrno = 0;
            curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osErrno);
            return URLError(errorCodeFor(result, osErrno), spec.url, curl_easy_strerror(result));
        }
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        if (status <= 0) return URLError(URLError::Code::badServerResponse, spec.url);
        char* effective = nullptr;
        curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective);
        // `effective` points into memory owned by the handle, so it is parsed while the handle
        // still exists. If it does not parse, the request's URL stands in.
        URL url = effective ? URL::parse(effective).value_or(spec.url) : spec.url;
        return HTTPResult{std::move(responseBody),
                          HTTPURLResponse(std::move(url), static_cast<int>(status), std::move(responseHeaders),
                                          std::move(reasonPhrase))};
    }
};

Transfer::Transfer(CurlTransferEngine& engine, TransferSpec spec, std::function<void(TransferOutcome)> done)
    : engine_(engine), spec_(std::move(spec)), done_(std::move(done)) {}

Transfer::~Transfer() = default;

void Transfer::cancel() {
    // Only leaves a mark; the engine thread ends the transfer on its next pass and reports it
    // then. A transfer that completes before the mark is seen still delivers its normal result.
    cancelRequested_ = true;
    engine_.wake();
}

// The engine's state and the loop its thread runs. `mutex` covers the queue and the setting of
// `stopping`; `active` needs no lock, as one thread alone uses it.
struct CurlTransferEngine::Impl {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> incoming;
    // Set once, under the mutex; read without it where a long batch is begun.
    std::atomic<bool> stopping{false};
    // Touched on the engine thread only.
    std::map<CURL*, std::shared_ptr<Transfer>> active;
    std::thread thread;

    void run() {
        for (;;) {
            std::vector<std::shared_ptr<Transfer>> added;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Takes the whole queue at once, so that begin() and the callbacks it may run do
                // so without the mutex. A callback can then call start() without locking it twice.
                added.swap(incoming);
            }
            // A batch can be long when transfers came faster than they were
            // begun; once the process ends none of it is begun any more.
            for (auto& transfer : added) {
                if (stopping) break;
                begin(transfer);
            }
            // Comes ahead of the perform call, so cancelled and overdue transfers get no further
            // work in this pass.
            abortCancelledAndIdle();
            int running = 0;
            curl_multi_perform(multi, &running);
            collectFinished();
            // Sleeps until there is traffic, a wake-up or a time limit to act on. A wake-up sent
            // before the poll begins makes it return at once, so a transfer queued since the swap
            // above is not left waiting.
            curl_multi_poll(multi, nullptr, 0, pollMilliseconds(), nullptr);
        }
        // Shutting down with the process: nobody is left to resume.
        for (auto& [handle, transfer] : active) curl_multi_remove_handle(multi, handle);
        // Comes after the handles have left the multi handle, because dropping the last owner of a
        // transfer cleans its handle up.
        active.clear();
    }

    void begin(const std::shared_ptr<Transfer>& transfer) {
        // Set once per transfer and not in send(), so the overall limit spans all redirects, while
        // the idle time starts afresh with each request.
        transfer->deadline_ = SteadyClock::now() + transfer->spec_.resourceTimeout;
        send(transfer);
    }

    // Sends the transfer's current request: the first, or the next after a redirect.
    void send(const std::shared_ptr<Transfer>& transfer) {
        // Catches a transfer cancelled while it was queued or between two redirects, before any
        // handle is made for it.
        if (transfer->cancelRequested_) {
            finish(*transfer, URLError(URLError::Code::cancelled, transfer->spec_.url));
            return;
        }
        transfer->easy_ = std::make_unique<Transfer::Easy>();
        if (!transfer->easy_->configure(transfer->spec_) ||
            curl_multi_add_handle(multi, transfer->easy_->handle) != CURLM_OK) {
            // finish() drops easy_, which also frees a handle that was only partly set up.
            finish(*transfer, URLError(URLError::Code::unknown, transfer->spec_.url, "the transfer could not be set up"));
            return;
        }
        // Keyed by handle because libcurl's messages name nothing else. The shared pointer keeps
        // the transfer alive while libcurl works on it.
        active.emplace(transfer->easy_->handle, transfer);
    }

    void abortCancelledAndIdle() {
        const auto now = SteadyClock::now();
        for (auto it = active.begin(); it != active.end();) {
            Transfer& transfer = *it->second;
            std::optional<URLError::Code> reason;
            // Tested first, so a transfer that is both cancelled and overdue is reported as
            // cancelled.
            if (transfer.cancelRequested_) {
                reason = URLError::Code::cancelled;
            } else if (now - transfer.easy_->lastActivity >= transfer.spec_.idleTimeout || now >= transfer.deadline_) {
                reason = URLError::Code::timedOut;
            }
            if (!reason) {
                ++it;
                continue;
            }
            // Erasing the entry may drop the last other owner, so this copy keeps the transfer
            // alive for finish(). The handle must leave the multi handle before finish() destroys
            // it.
            auto keep = it->second;
            curl_multi_remove_handle(multi, it->first);
            it = active.erase(it);
            finish(*keep, URLError(*reason, keep->spec_.url));
        }
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            // The completion of an earlier message may have begun the shutdown; from then on no
            // more outcomes are delivered.
            if (stopping) return;
            if (message->msg != CURLMSG_DONE) continue;
            CURL* handle = message->easy_handle;
            // Copied now, because the message is no longer valid once the handle has been removed.
            const CURLcode result = message->data.result;
            auto it = active.find(handle);
            if (it == active.end()) continue;
            auto transfer = it->second;
            active.erase(it);
            curl_multi_remove_handle(multi, handle);
            TransferOutcome outcome = transfer->easy_->outcome(transfer->spec_, result);
            const auto* answer = std::get_if<HTTPResult>(&outcome);
            if (answer && transfer->spec_.followsRedirects) {
                // An empty result means this answer is the final one. Otherwise it holds either
                // the next request or the error that ends the transfer.
                if (auto next = redirectedRequest(transfer->spec_, answer->response.statusCode(),
                                                  answer->response.allHeaderFields())) {
                    if (auto* failure = std::get_if<URLError>(&*next)) {
                        outcome = std::move(*failure);
                    } else if (++transfer->redirects_ > kMaximumRedirects) {
                        outcome = URLError(URLError::Code::httpTooManyRedirects, transfer->spec_.url);
                    } else {
                        transfer->spec_ = std::move(std::get<TransferSpec>(*next));
                        // The old handle has already left the multi handle, so it can be freed
                        // here. send() then enters the transfer under a new handle, and the
                        // callback waits for the last answer.
                        transfer->easy_.reset();
                        send(transfer);
                        continue;
                    }
                }
            }
            finish(*transfer, std::move(outcome));
        }
    }

    // The time until the nearest idle limit or deadline, held between zero and kLongestPoll. With
    // 300 ms of idle time left and 5 s to the deadline, the poll lasts at most 300 ms.
    int pollMilliseconds() const {
        const auto now = SteadyClock::now();
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kLongestPoll);
        for (const auto& [handle, transfer] : active) {
            const auto due = std::min(transfer->easy_->lastActivity + transfer->spec_.idleTimeout, transfer->deadline_);
            // Rounded up, because rounding down would end the sleep just short of the limit and
            // make the loop spin on waits of zero.
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(due - now));
        }
        return static_cast<int>(std::max<long long>(wait.count(), 0));
    }

    // Frees the request state first, then runs the callback on the engine thread. The callback is
    // moved out and cleared before it runs, so it cannot run twice and what it captured is
    // released on return.
    static void finish(Transfer& transfer, TransferOutcome outcome) {
        transfer.easy_.reset();
        auto done = std::move(transfer.done_);
        transfer.done_ = nullptr;
        if (done) done(std::move(outcome));
    }
};

CurlTransferEngine& CurlTransferEngine::shared() {
    // Never destroyed: workers may still start transfers while statics are
    // torn down. Its thread ends at exit, though, before the crypto library's
    // own clean-up (which a library registers before main) frees what a TLS
    // transfer uses.
    static auto* engine = [] {
        auto* made = new CurlTransferEngine();
        // Exit handlers run in reverse order of registration, so this one precedes those
        // registered before the engine was made. By then the static is set, and the inner call to
        // shared() only returns it.
        std::atexit([] { CurlTransferEngine::shared().stopTransfers(); });
        return made;
    }();
    return *engine;
}

CurlTransferEngine::CurlTransferEngine() : impl_(std::make_unique<Impl>()) {
    // TLS transfers may still run on the transfer thread while the process exits.
    keepCryptoLibraryUntilExit();
    // Has to follow the line above, because setting up libcurl may itself initialise the crypto
    // library, and the first initialisation decides how it behaves at exit.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
    // Started last, since run() uses the multi handle straight away.
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlTransferEngine::~CurlTransferEngine() {
    // The thread must be done before the multi handle goes, as its last act is to remove the
    // remaining handles from it.
    stopTransfers();
    curl_multi_cleanup(impl_->multi);
}

void CurlTransferEngine::stopTransfers() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) return;
        // Set under the lock that start() also takes, so nothing joins the queue after this.
        impl_->stopping = true;
    }
    wake();
    // A process ended from a transfer's own completion cannot wait for itself.
    if (impl_->thread.get_id() == std::this_thread::get_id()) {
        impl_->thread.detach();
    } else if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

// Only builds the transfer; nothing is sent until start() is called with it. The transfer keeps a
// reference to this engine for cancel(), so the engine must outlive it.
std::shared_ptr<Transfer> CurlTransferEngine::makeTransfer(TransferSpec spec,
                                                           std::function<void(TransferOutcome)> done) {
    return std::make_shared<Transfer>(*this, std::move(spec), std::move(done));
}

// The queue shares ownership until the engine thread picks the transfer up. After the engine has
// stopped, the transfer is let go and its callback is not run.
void CurlTransferEngine::start(std::shared_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(impl_->mutex);
        // Once the engine stops nothing takes transfers off the queue: a worker
        // that still starts them while the process ends would only pile them up.
        if (impl_->stopping) return;
        impl_->incoming.push_back(std::move(transfer));
    }
    wake();
}

// This is a multi call that libcurl allows from other threads during a poll, so start(), cancel()
// and stopTransfers() can use it without a lock.
void CurlTransferEngine::wake() { curl_multi_wakeup(impl_->multi); }

}  // namespace platform::foundation::detail

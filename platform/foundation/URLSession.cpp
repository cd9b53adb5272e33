/*
 * Turns a request and the session's settings into one transfer description and runs it as an
 * awaitable task. The settings are merged and copied when data is called; a coroutine then checks
 * for cancellation, validates the description and suspends while the transfer engine works. The
 * engine's callback stores the outcome in state shared with the awaiter and resumes the task,
 * which returns the result or throws the error. A process-wide counter goes up just before a
 * transfer starts and down when its task resumes.
 */
#include "platform/foundation/URLSession.hpp"

#include "platform/foundation/CurlTransferEngine.hpp"

#include <algorithm>
#include <atomic>
#include <coroutine>

namespace platform::foundation {
namespace {

std::atomic<std::size_t>& runningTransfers() {
    static std::atomic<std::size_t> count{0};
    return count;
}

using detail::TransferOutcome;
using detail::TransferSpec;

bool isToken(std::string_view text) {
    static constexpr std::string_view kTokenSymbols = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               kTokenSymbols.find(c) != std::string_view::npos;
    });
}

// The length 3 is given explicitly because a view built from the literal alone would stop at the
// NUL and leave it out of the search.
bool isSafeFieldValue(std::string_view value) { return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

// What must hold before any byte leaves the process.
void checkSendable(const TransferSpec& spec) {
    if (!spec.url.isHTTP()) throw URLError(URLError::Code::unsupportedURL, spec.url);
    if (!spec.url.host()) throw URLError(URLError::Code::badURL, spec.url, "no host");
    if (!isToken(spec.method)) throw URLError(URLError::Code::badURL, spec.url, "invalid HTTP method");
    for (const auto& [name, value] : spec.headers) {
        // A line break in a field would let its text start fields of its own.
        if (!isToken(name) || !isSafeFieldValue(value))
            throw URLError(URLError::Code::badURL, spec.url, "invalid header field");
    }
}

// Hands the transfer to the engine and resumes the task when it ends; the
// task's cancellation aborts the transfer.
class TransferAwaiter {
public:
    explicit TransferAwaiter(TransferSpec spec) : spec_(std::move(spec)), state_(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> handle) {
        // The callback below captures this shared pointer, so the task stays alive for as long as
        // the callback may still need to resume it.
        auto task = runtime::detail::requireCurrentTask().shared_from_this();
        auto& engine = detail::CurlTransferEngine::shared();
        // The callback captures the shared state rather than the awaiter, whose lifetime belongs
        // to the coroutine being resumed.
        auto state = state_;
        auto transfer = engine.makeTransfer(std::move(spec_), [task, state, handle](TransferOutcome outcome) {
            // The outcome must be stored before resume, because await_resume reads it without
            // testing that it is there. The cancel handler is removed first as well, so it does
            // not outlast the wait.
            state->outcome.emplace(std::move(outcome));
            task->removeCancelHandler(state->cancelHandler);
            task->resume(handle);
        });
        // A weak reference, since the callback already holds the task: a strong one in the task's
        // cancel handler could close an ownership cycle. Once the transfer is gone, lock gives
        // null and cancelling does nothing.
        std::weak_ptr<detail::Transfer> weakTransfer = transfer;
        state->cancelHandler = task->onCancel([weakTransfer] {
            if (auto running = weakTransfer.lock()) running->cancel();
        });
        // Last: from here the transfer may end, and resume the task, at any time.
        runningTransfers().fetch_add(1);
        // The count is raised before this call because await_resume may run on another thread
        // before start returns, and subtracting first would wrap the unsigned counter. Use no
        // member after this point, as the resumed coroutine may have destroyed the awaiter.
        engine.start(std::move(transfer));
    }

    HTTPResult await_resume() {
        // Done before the outcome is examined, so a failed transfer is counted off just like a
        // successful one.
        runningTransfers().fetch_sub(1);
        auto& outcome = *state_->outcome;
        if (auto* error = std::get_if<URLError>(&outcome)) throw *error;
        return std::move(std::get<HTTPResult>(outcome));
    }

private:
    struct State {
        std::optional<TransferOutcome> outcome;
        // Atomic because the suspending thread writes the identifier while the engine's callback,
        // possibly on another thread, reads it.
        std::atomic<runtime::detail::TaskStateBase::HandlerId> cancelHandler{0};
    };
    TransferSpec spec_;
    std::shared_ptr<State> state_;
};

runtime::Task<HTTPResult> load(TransferSpec spec) {
    // Tested before the request is validated, so a cancelled task with a bad URL reports
    // cancelled.
    if (runtime::isCancelled()) throw URLError(URLError::Code::cancelled, spec.url);
    checkSendable(spec);
    co_return co_await TransferAwaiter(std::move(spec));
}

}  // namespace

URLSession::URLSession(URLSessionConfiguration configuration) : configuration_(std::move(configuration)) {}

std::size_t URLSession::runningTransferCount() { return runningTransfers().load(); }

URLSession& URLSession::shared() {
    // Never destroyed: workers may still load while statics are torn down.
    static auto* session = new URLSession();
    return *session;
}

runtime::Task<HTTPResult> URLSession::data(URLRequest request) const {
    HTTPHeaderFields headers = configuration_.httpAdditionalHeaders;
    // set replaces a field of the same name, so applying the request's fields second lets them
    // override the session's.
    for (const auto& [name, value] : request.allHTTPHeaderFields()) headers.set(name, value);
    auto timeout = request.hasTimeoutInterval() ? request.timeoutInterval() : configuration_.timeoutIntervalForRequest;
    // Zero or a negative time-out, from the request or from the session, means the 60-second
    // default rather than an immediate failure. The limit for the whole load below is treated
    // likewise, with its default of five minutes.
    if (timeout <= runtime::Duration::zero()) timeout = URLRequest::kDefaultTimeoutInterval;
    auto resourceTimeout = configuration_.timeoutIntervalForResource;
    if (resourceTimeout <= runtime::Duration::zero()) resourceTimeout = URLSessionConfiguration{}.timeoutIntervalForResource;
    // A week is as good as forever, and the deadline stays inside the clock's range.
    resourceTimeout = std::min<runtime::Duration>(resourceTimeout, std::chrono::hours(24 * 7));
    // This function is not a coroutine, so the copies are made before it returns, and the task
    // keeps no reference to the session or the request.
    return load(TransferSpec{request.url(), request.httpMethod(), std::move(headers), request.httpBody(),
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout),
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(resourceTimeout),
                             request.maximumResponseSize(), request.secretFields(), request.isBodySecret(),
                             configuration_.trustedCertificateAuthorities, request.followsRedirects()});
}

}  // namespace platform::foundation

/*
 * Carries a script call to the transport and its outcome back to a promise. fetch checks the
 * request, records the promise's functions under a fresh identifier in inFlight_ and spawns
 * transfer, which awaits the client and hands the result to settle. settle takes the entry out of
 * the map and resolves or rejects. The mutex guards the map and the identifier counter, and is
 * released before any promise is settled. Running transfers hold the FetchAPI weakly, so they do
 * not prolong its life.
 */
#include "JavascriptRuntime/FetchAPI.hpp"

#include "JavascriptRuntime/CurlCommand.hpp"
#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/JSCall.hpp"
#include "JavascriptRuntime/Request.hpp"
#include "JavascriptRuntime/ValueBridge.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/PercentEncoding.hpp"

#include <nlohmann/json.hpp>

#include <optional>

namespace JavascriptRuntime {

using platform::foundation::HTTPResult;
using platform::foundation::URLError;
using platform::foundation::URLRequest;
using platform::runtime::Task;

namespace {

// The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
// would end before it.
bool holdsLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

// Requests fetch never sends, whatever the transport would do with them.
std::optional<URLError> refusalOf(const URLRequest& request) {
    if (!request.url().isHTTP()) {
        return URLError(URLError::Code::unsupportedURL, request.url(), "fetch takes http and https URLs only");
    }
    // CR and LF end lines in an HTTP/1.1 head, so a value such as "a\r\nX: b" could be read as two
    // fields. Method, names and values are therefore checked before anything is spawned.
    if (holdsLineBreakOrNul(request.httpMethod())) {
        return URLError(URLError::Code::badURL, request.url(), "the method holds CR, LF or NUL");
    }
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        if (holdsLineBreakOrNul(name) || holdsLineBreakOrNul(value)) {
            return URLError(URLError::Code::badURL, request.url(), "a header field holds CR, LF or NUL");
        }
    }
    return std::nullopt;
}

// Rethrows to learn the type, so the pointer must not be null. Cancellation can surface in two
// ways, as the runtime's own exception or as a URLError with the cancelled code, and both count.
bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::runtime::CancellationError&) {
        return true;
    } catch (const URLError& urlError) {
        return urlError.code() == URLError::Code::cancelled;
    } catch (...) {
        return false;
    }
}

JSValue abortError(JSContext& context) {
    JSValue error = context.makeObject();
    error.setProperty("name", context.makeString("AbortError"));
    return error;
}

// {name: "FetchError", response: <description>, error: <the platform error as a plain object>}.
JSValue fetchError(JSContext& context, const std::exception_ptr& failure) {
    JSValue platformError = context.makeObject();
    std::string description;
    try {
        std::rethrow_exception(failure);
    } catch (const URLError& urlError) {
        // For a URLError the outer `response` text comes from what(), while the inner `message`
        // comes from localizedDescription(), so the two may differ. The other branches use one
        // text for both.
        description = urlError.what();
        platformError.setProperty("name", context.makeString("URLError"));
        platformError.setProperty("code", context.makeNumber(urlError.errorCode()));
        platformError.setProperty("message", context.makeString(urlError.localizedDescription()));
    } catch (const std::exception& other) {
        description = other.what();
        platformError.setProperty("name", context.makeString("Error"));
        platformError.setProperty("message", context.makeString(description));
    } catch (...) {
        description = "unknown error";
        platformError.setProperty("name", context.makeString("Error"));
        platformError.setProperty("message", context.makeString(description));
    }
    JSValue error = context.makeObject();
    error.setProperty("name", context.makeString("FetchError"));
    error.setProperty("response", context.makeString(description));
    error.setProperty("error", platformError);
    return error;
}

// json(): the body's array or object as a script value, at once; undefined otherwise.
JSValue parsedBody(JSContext& context, const std::string& body) {
    try {
        const auto document = platform::foundation::json::parse(body);
        // A bare scalar such as 3 or "a" is valid JSON but still gives undefined. The parsed
        // document serves only this check; the script value is built from the text itself.
        if (!document.is_array() && !document.is_object()) return context.makeUndefined();
        return encodeToJSValue(context, body);
    } catch (const platform::foundation::json::DecodingError&) {
        return context.makeUndefined();
    } catch (const JSValueCodingError&) {
        return context.makeUndefined();
    }
}

JSValue makeResponse(JSContext& context, const HTTPResult& result) {
    // Both closures share one immutable copy of the body, so json() and text() can be called
    // repeatedly, in any order, after the HTTPResult is gone.
    auto body = std::make_shared<const std::string>(result.data);
    const int status = result.response.statusCode();
    JSValue response = context.makeObject();
    response.setProperty("ok", context.makeBoolean(status >= 200 && status < 400));
    response.setProperty("status", context.makeNumber(status));
    response.setProperty("json", context.makeFunction("json", [body](JSCall& call) {
        return parsedBody(call.context(), *body);
    }));
    response.setProperty("text", context.makeFunction("text", [body](JSCall& call) {
        JSContext& context = call.context();
        // A body that is not valid UTF-8 reads as an empty string; the promise is resolved, not
        // rejected.
        const std::string text = platform::foundation::isValidUtf8(*body) ? *body : std::string();
        // The lambda borrows `context` and `text` by reference, which relies on the promise
        // executor running before makePromise returns, as a JavaScript Promise's does.
        return context.makePromise([&](const JSValue& resolve, const JSValue&) { resolve.call({context.makeString(text)}); });
    }));
    return response;
}

// Tries indented JSON first, then the plain text, then a fixed phrase, so a malformed body does
// not stop the logging.
std::string loggableBody(const std::string& body) {
    try {
        return platform::foundation::json::serialize(platform::foundation::json::parse(body), 2);
    } catch (const platform::foundation::json::DecodingError&) {
    }
    if (platform::foundation::isValidUtf8(body)) return body;
    return "could not decode";
}

}  // namespace

FetchAPI::FetchAPI(std::shared_ptr<HTTPClient> client) : FetchAPI(std::move(client), JSActor::shared().executor()) {}

FetchAPI::FetchAPI(std::shared_ptr<HTTPClient> client, platform::runtime::Executor& executor)
    : client_(std::move(client)), executor_(executor) {}

FetchAPI::~FetchAPI() {
    std::map<std::uint64_t, InFlight> cancelled;
    {
        // The entries leave the map under the lock and are handled outside it, so no handler or
        // task code runs while mutex_ is held. A transfer ending later finds its weak pointer
        // expired and does not reach settle.
        std::lock_guard lock(mutex_);
        cancelled.swap(inFlight_);
    }
    for (auto& [identifier, entry] : cancelled) {
        if (entry.signal) entry.signal->removeAbortHandler(entry.abortHandler);
        entry.transfer.cancel();
    }
}

const platform::foundation::Logger& FetchAPI::logger() {
    static const platform::foundation::Logger instance("JSRuntime", "FetchAPI");
    return instance;
}

JSValue FetchAPI::makeFunction(JSContext& context) {
    // Needs a FetchAPI owned by a shared_ptr; otherwise this pointer is empty and the script
    // function returns undefined on each call, as it also does after release.
    std::weak_ptr<FetchAPI> weak = weak_from_this();
    return context.makeFunction("fetch", [weak](JSCall& call) {
        auto self = weak.lock();
        if (!self) return call.context().makeUndefined();
        return self->fetch(call.context(), call.argument(0).toString(), call.argument(1));
    });
}

void FetchAPI::install(JSContext& context) { context.setObject(makeFunction(context), "fetch"); }

JSValue FetchAPI::fetch(JSContext& context, const std::string& url, const JSValue& init) {
    // Made before any check, so that the refusals below can answer through the promise instead of
    // throwing.
    auto deferred = context.makeDeferredPromise();
    auto request = Request::build(url, init)->parts().urlRequest();
    if (!request) {
        deferred.reject.call({context.makeString("URL is empty")});
        return deferred.promise;
    }
    if (auto refusal = refusalOf(*request)) {
        deferred.reject.call({fetchError(context, std::make_exception_ptr(*refusal))});
        return deferred.promise;
    }

    // unwrap gives nullptr for a value that is not an AbortSignal, and the fetch then runs without
    // one.
    auto signal = HostClass<AbortSignal>::unwrap(init.property("signal"));
    std::uint64_t identifier = 0;
    {
        // The entry must exist before the spawn: the transfer may finish on the executor before
        // spawn returns, and settle drops an outcome whose identifier it cannot find. The task and
        // handler are filled in afterwards.
        std::lock_guard lock(mutex_);
        identifier = nextIdentifier_++;
        inFlight_.emplace(identifier, InFlight{deferred.resolve, deferred.reject, signal, 0, {}});
    }
    auto task = platform::runtime::spawn(
        executor_,
        [weak = weak_from_this(), client = client_, identifier, request = *request]() {
            return transfer(weak, client, identifier, request);
        });
    AbortSignal::HandlerId abortHandler = 0;
    if (signal) {
        // Weak, because the signal stores this handler; a strong pointer would make the signal
        // keep itself alive.
        std::weak_ptr<AbortSignal> weakSignal = signal;
        abortHandler = signal->addAbortHandler([weakSignal, task] {
            auto held = weakSignal.lock();
            if (held && held->isAborted()) task.cancel();
        });
    }
    {
        std::lock_guard lock(mutex_);
        auto found = inFlight_.find(identifier);
        // The lookup can miss, since settle erases the entry as soon as the transfer ends,
        // possibly before this block.
        if (found != inFlight_.end()) {
            found->second.transfer = task;
            found->second.abortHandler = abortHandler;
        }
    }
    return deferred.promise;
}

// Counts entries not yet settled, including one whose task is just being spawned.
std::size_t FetchAPI::transfersInFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_.size();
}

// Static with by-value parameters, so the coroutine frame owns all it uses across the suspension
// and needs no live FetchAPI.
Task<void> FetchAPI::transfer(std::weak_ptr<FetchAPI> weak, std::shared_ptr<HTTPClient> client,
                              std::uint64_t identifier, URLRequest request) {
    // A placeholder that both paths below replace. It must not reach settle, where rethrowing a
    // null pointer would be undefined.
    Outcome outcome = std::exception_ptr();
    try {
        outcome = co_await client->data(request);
    } catch (...) {
        outcome = std::current_exception();
    }
    if (auto self = weak.lock()) self->settle(identifier, request, std::move(outcome));
}

void FetchAPI::settle(std::uint64_t identifier, const URLRequest& request, Outcome outcome) {
    std::optional<InFlight> entry;
    {
        std::lock_guard lock(mutex_);
        auto found = inFlight_.find(identifier);
        // Removing the entry is the right to settle: whoever finds it gone returns, so a promise
        // is settled at most once.
        if (found == inFlight_.end()) return;
        entry.emplace(std::move(found->second));
        inFlight_.erase(found);
    }
    // Without this, a signal shared by many fetches would gather handlers of finished ones, each
    // holding its task.
    if (entry->signal) entry->signal->removeAbortHandler(entry->abortHandler);

    // From here the lock is free. Settling can let script run and call fetch again, which locks
    // mutex_, and std::mutex is not recursive.
    JSContext& context = entry->resolve.context();
    if (auto* result = std::get_if<HTTPResult>(&outcome)) {
        // Logging does not change the outcome: a 404 still resolves, with `ok` false. curlCommand
        // runs with its default options, so the body stays redacted.
        if (result->response.statusCode() >= 400) {
            logger().info("🚇 fetch > %{public}s", curlCommand(request));
            // The answer may quote the user's text.
            logger().error("🚇 fetch response > %{private}s", loggableBody(result->data));
        }
        entry->resolve.call({makeResponse(context, *result)});
        return;
    }
    const auto& failure = std::get<std::exception_ptr>(outcome);
    // Cancellation is tested first, because a cancelled URLError would otherwise be reported as a
    // FetchError.
    entry->reject.call({isCancellation(failure) ? abortError(context) : fetchError(context, failure)});
}

}  // namespace JavascriptRuntime

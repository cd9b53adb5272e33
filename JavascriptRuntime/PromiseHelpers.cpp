/*
 * Turns a script call that returns a promise into a value a native task can await. The
 * asynchronous overloads differ in how they make the call; each packs it into a closure for one
 * shared coroutine, which moves to the engine's executor, runs the closure and attaches two
 * handlers through the promise's `then`. Those handlers and the task's cancel callback compete to
 * finish one shared settlement. The first outcome is kept, and the awaiter either returns its
 * value or rethrows its error.
 */
#include "JavascriptRuntime/PromiseHelpers.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/JSCall.hpp"
#include "JavascriptRuntime/ValueBridge.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Text.hpp"

#include <functional>
#include <mutex>
#include <optional>

namespace JavascriptRuntime {

using platform::runtime::CancellationError;
using platform::runtime::Task;
using platform::runtime::detail::TaskStateBase;

namespace {

constexpr const char* kCallAsyncFunctionMessage = "callAsyncFunction failed or returned an unexpected value.";
constexpr const char* kInvokeAsyncMethodMessage = "invokeAsyncMethod failed or returned an unexpected value.";
constexpr const char* kValueCallMessage = "JavaScript execution failed or returned an unexpected value.";

// The one outcome of a wait: the promise's settlement or the waiter's
// cancellation, whichever comes first. The script's handlers hold it weakly,
// so a settlement after the waiter has gone does nothing.
class Settlement {
public:
    // The first call wins and later ones return early. The task is moved out under the lock but
    // resumed after its release, because the resumed coroutine calls take(), which locks the same
    // non-recursive mutex.
    void finish(std::optional<JSValue> value, std::exception_ptr error) {
        std::shared_ptr<TaskStateBase> task;
        std::coroutine_handle<> handle;
        TaskStateBase::HandlerId cancelHandler = 0;
        {
            std::lock_guard lock(mutex_);
            if (finished_) return;
            finished_ = true;
            value_ = std::move(value);
            error_ = std::move(error);
            task = std::move(task_);
            handle = handle_;
            cancelHandler = cancelHandler_;
        }
        // No task here means that nobody has suspended yet: the outcome is just stored, and wait()
        // or isFinished() reports it.
        if (task) {
            task->removeCancelHandler(cancelHandler);
            task->resume(handle);
        }
    }

    bool isFinished() {
        std::lock_guard lock(mutex_);
        return finished_;
    }

    // False when the outcome is already there (the caller goes on at once).
    bool wait(std::shared_ptr<TaskStateBase> task, std::coroutine_handle<> handle) {
        // Check and registration share one lock, so no outcome is lost between them: either
        // finish() finds the task, or this sees finished_ and refuses to suspend.
        std::lock_guard lock(mutex_);
        if (finished_) return false;
        task_ = std::move(task);
        handle_ = handle;
        return true;
    }

    // The outcome can arrive after the callback is registered but before its id is stored.
    // finish() then knew only id 0, so the callback is removed here instead.
    void setCancelHandler(TaskStateBase& task, TaskStateBase::HandlerId id) {
        {
            std::lock_guard lock(mutex_);
            if (!finished_) {
                cancelHandler_ = id;
                return;
            }
        }
        task.removeCancelHandler(id);
    }

    // Valid only after finish(), whose callers pass either a value or an error; the unchecked
    // dereference relies on that. The value is moved out, so it can be taken once.
    JSValue take() {
        std::lock_guard lock(mutex_);
        if (error_) std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    std::mutex mutex_;
    bool finished_ = false;
    std::optional<JSValue> value_;
    std::exception_ptr error_;
    std::shared_ptr<TaskStateBase> task_;
    std::coroutine_handle<> handle_;
    TaskStateBase::HandlerId cancelHandler_ = 0;
};

class SettlementAwaiter {
public:
    explicit SettlementAwaiter(std::shared_ptr<Settlement> settlement) : settlement_(std::move(settlement)) {}

    bool await_ready() {
        // A task cancelled before it waits takes the same path as a later cancellation. If the
        // promise has settled already, this finish() is ignored and the settled outcome stands.
        if (platform::runtime::isCancelled()) cancel(settlement_);
        return settlement_->isFinished();
    }

    bool await_suspend(std::coroutine_handle<> handle) {
        auto task = platform::runtime::detail::requireCurrentTask().shared_from_this();
        if (!settlement_->wait(task, handle)) return false;
        // Until it finishes, the settlement owns the task, and the task holds this callback; a
        // strong capture would close an ownership cycle.
        std::weak_ptr<Settlement> weak = settlement_;
        auto id = task->onCancel([weak] {
            if (auto settlement = weak.lock()) cancel(settlement);
        });
        settlement_->setCancelHandler(*task, id);
        return true;
    }

    JSValue await_resume() { return settlement_->take(); }

private:
    static void cancel(const std::shared_ptr<Settlement>& settlement) {
        settlement->finish(std::nullopt, std::make_exception_ptr(CancellationError()));
    }

    std::shared_ptr<Settlement> settlement_;
};

JSPromiseError noPromiseError(const std::string& key, const char* message) {
    return JSPromiseError(key, JSPromiseError::noPromise,
                          nlohmann::json{{JSPromiseError::kLocalizedDescriptionKey, message}});
}

// Performs `call` on the engine's executor and waits for the promise it gives.
Task<JSValue> awaitPromiseOfCall(std::shared_ptr<JSContext> context, std::function<JSValue()> call, std::string key,
                                 const char* noPromiseMessage) {
    auto& engine = JSActor::shared().executor();
    if (!engine.isCurrent()) co_await platform::runtime::hopTo(engine);
    // Checked after the hop and before the script runs, so a task cancelled while it queued for
    // the executor makes no call.
    platform::runtime::checkCancellation();

    auto settlement = std::make_shared<Settlement>();
    // The collector destroys native function bodies, which therefore must not own a JSValue. The
    // settlement can contain one, so the handlers get a weak reference while this coroutine keeps
    // the strong one.
    std::weak_ptr<Settlement> weak = settlement;
    JSValue onFulfilled = context->makeFunction("onFulfilled", [weak](JSCall& call) {
        if (auto held = weak.lock()) held->finish(call.argument(0), nullptr);
        return call.context().makeUndefined();
    });
    JSValue onRejected = context->makeFunction("onRejected", [weak, key](JSCall& call) {
        // The rejection reason is converted inside the handler, while the engine is running it, so
        // the waiting task receives a plain native error and need not read the script value.
        if (auto held = weak.lock()) held->finish(std::nullopt, std::make_exception_ptr(getErrorFrom(key, call.argument(0))));
        return call.context().makeUndefined();
    });

    JSValue result = call();
    // A call that throws also ends here: its exception went to the context's handler and the
    // result is undefined.
    if (isUndefinedOrNull(result)) throw noPromiseError(key, noPromiseMessage);
    JSValue then = result.property("then");
    if (!then.isCallable()) throw noPromiseError(key, noPromiseMessage);
    // The promise is passed as `this`, since `then` was read out as a bare function and would
    // otherwise run with `this` undefined.
    then.call(result, {onFulfilled, onRejected});

    co_return co_await SettlementAwaiter(settlement);
}

}  // namespace

JSValue callFunction(JSContext& context, std::string_view key, const JSArguments& arguments) {
    return context.objectForKey(key).call(arguments);
}

Task<JSValue> callAsyncFunction(std::shared_ptr<JSContext> context, std::string key, JSArguments arguments) {
    // Taken before the move below, as the order in which arguments are evaluated is unspecified.
    // The closure can use the raw pointer because the coroutine's own parameter keeps the context
    // alive. `key` is copied, not moved, for the same reason: two arguments need it.
    auto* raw = context.get();
    return awaitPromiseOfCall(
        std::move(context),
        [raw, key, arguments = std::move(arguments)] { return raw->objectForKey(key).call(arguments); }, key,
        kCallAsyncFunctionMessage);
}

Task<JSValue> invokeAsyncMethod(std::shared_ptr<JSContext> context, std::string key, std::string methodKey,
                                JSArguments arguments) {
    auto* raw = context.get();
    return awaitPromiseOfCall(
        std::move(context),
        [raw, key, methodKey, arguments = std::move(arguments)] {
            return raw->objectForKey(key).invokeMethod(methodKey, arguments);
        },
        key, kInvokeAsyncMethodMessage);
}

Task<JSValue> invokeAsyncMethod(JSValue target, std::string methodKey, JSArguments arguments) {
    // A separate handle, copied before `target` moves into the closure, so neither argument
    // depends on the other's evaluation.
    auto context = target.contextHandle();
    return awaitPromiseOfCall(
        std::move(context),
        [target = std::move(target), methodKey, arguments = std::move(arguments)] {
            return target.invokeMethod(methodKey, arguments);
        },
        methodKey, kValueCallMessage);
}

Task<JSValue> callAsyncFunction(JSValue function, std::string key, JSArguments arguments) {
    auto context = function.contextHandle();
    return awaitPromiseOfCall(
        std::move(context),
        [function = std::move(function), arguments = std::move(arguments)] { return function.call(arguments); }, key,
        kValueCallMessage);
}

// Zero, false and the empty text count as values.
bool hasValue(const JSValue& value) { return !isUndefinedOrNull(value); }

bool isUndefinedOrNull(const JSValue& value) { return value.isUndefined() || value.isNull(); }

// An object's JSON form becomes the user info when it is a non-empty JSON object; a primitive is
// reduced to one description text.
JSPromiseError getErrorFrom(std::string_view key, const JSValue& reason) {
    const std::string domain(key);
    if (reason.isObject()) {
        nlohmann::json userInfo;
        if (auto text = reason.toJSONText()) {
            try {
                userInfo = platform::foundation::json::parse(*text);
            } catch (const platform::foundation::json::DecodingError&) {
                // Too deep to keep: the reason's name and message below stand for it.
            }
        }
        // Reached for arrays, for objects without JSON text, and for plain errors, whose name and
        // message are not enumerable: `new Error("boom")` serialises as "{}", so "Error" and
        // "boom" are read by property here.
        if (!userInfo.is_object() || userInfo.empty()) {
            userInfo = nlohmann::json::object();
            for (const char* name : {"name", "message", "reason"}) {
                // A field whose conversion throws, such as a symbol, is left out; the others are
                // still kept.
                if (auto text = reason.property(name).tryToU16String()) {
                    userInfo[name] = platform::foundation::toUtf8(*text);
                }
            }
        }
        return JSPromiseError(domain, JSPromiseError::rejected, std::move(userInfo));
    }

    std::string description = "UnknownError";
    try {
        // JSON text comes first and the script's string conversion second; "UnknownError" remains
        // only when both fail.
        description = encodeToJSONData(reason);
    } catch (const JSValueCodingError&) {
        if (auto text = reason.tryToU16String()) description = platform::foundation::toUtf8(*text);
    }
    return JSPromiseError(domain, JSPromiseError::rejected,
                          nlohmann::json{{JSPromiseError::kLocalizedDescriptionKey, description}});
}

}  // namespace JavascriptRuntime

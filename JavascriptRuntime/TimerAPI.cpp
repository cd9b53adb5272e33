/*
 * Backs the script timer functions with platform timers, kept in a map from identifier to timer
 * and callback. The script functions and the timer handlers hold this object weakly and do nothing
 * once it is gone. schedule adds an entry, fire looks it up when the timer is due, and clear or
 * cancelAll removes it. The map is guarded by lock_, which is released before a callback runs or a
 * timer is invalidated.
 */
#include "JavascriptRuntime/TimerAPI.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/JSCall.hpp"

#include "platform/foundation/Uuid.hpp"

#include <chrono>
#include <cmath>

namespace JavascriptRuntime {

namespace {

constexpr double kMinimumIntervalMilliseconds = 0.1;

platform::runtime::Duration intervalOf(double milliseconds) {
    // The negated comparison also catches NaN, so a missing delay, 0 and -5 all become 0.1 ms.
    if (!(milliseconds > kMinimumIntervalMilliseconds)) milliseconds = kMinimumIntervalMilliseconds;
    // About 31 years: far enough that such a timer never fires, near enough
    // that the clock's nanoseconds cannot overflow.
    constexpr double kLongestMilliseconds = 1e12;
    // Has to come before the cast: 1e12 ms is 1e18 ns, which fits a signed 64-bit count, while an
    // infinite delay would not.
    milliseconds = std::min(milliseconds, kLongestMilliseconds);
    return std::chrono::duration_cast<platform::runtime::Duration>(
        std::chrono::duration<double, std::milli>(milliseconds));
}

}  // namespace

// Only a reference to the executor is kept, so the executor must outlive this object.
TimerAPI::TimerAPI() : executor_(JSActor::shared().executor()) {}

TimerAPI::~TimerAPI() { cancelAll(); }

JSValue TimerAPI::makeSetTimeout(JSContext& context) {
    // The object must already be owned by a shared_ptr here; otherwise the weak pointer is empty
    // and the function returns undefined on each call.
    std::weak_ptr<TimerAPI> weak = weak_from_this();
    return context.makeFunction("setTimeout", [weak](JSCall& call) {
        auto timers = weak.lock();
        if (!timers) return call.context().makeUndefined();
        return call.context().makeString(timers->schedule(call.argument(0), call.argument(1).toNumber(), false));
    });
}

JSValue TimerAPI::makeSetInterval(JSContext& context) {
    std::weak_ptr<TimerAPI> weak = weak_from_this();
    return context.makeFunction("setInterval", [weak](JSCall& call) {
        auto timers = weak.lock();
        if (!timers) return call.context().makeUndefined();
        return call.context().makeString(timers->schedule(call.argument(0), call.argument(1).toNumber(), true));
    });
}

// Timeouts and intervals share one map, so the same function body serves under either name and
// clears both kinds.
JSValue TimerAPI::makeClear(JSContext& context, std::string_view name) {
    std::weak_ptr<TimerAPI> weak = weak_from_this();
    return context.makeFunction(name, [weak](JSCall& call) {
        if (auto timers = weak.lock()) timers->clear(call.argument(0).toString());
        return call.context().makeUndefined();
    });
}

std::string TimerAPI::schedule(JSValue callback, double delayMilliseconds, bool repeats) {
    const std::string identifier = platform::foundation::Uuid::random().uuidString();
    std::weak_ptr<TimerAPI> weak = weak_from_this();
    // Held under the lock before it is scheduled, so even a due timer finds its entry.
    std::lock_guard lock(lock_);
    auto timer = platform::runtime::Timer::scheduled(
        intervalOf(delayMilliseconds), repeats,
        [weak, identifier, repeats](platform::runtime::Timer&) {
            if (auto timers = weak.lock()) timers->fire(identifier, repeats);
        },
        executor_);
    timers_.emplace(identifier, Scheduled{std::move(timer), std::move(callback)});
    return identifier;
}

void TimerAPI::fire(const std::string& identifier, bool repeats) {
    std::optional<JSValue> callback;
    {
        std::lock_guard lock(lock_);
        auto found = timers_.find(identifier);
        // The timer may have been cleared after it came due but before its handler got the lock;
        // then the callback must not run.
        if (found == timers_.end()) return;
        // Copied out so that the callback outlives its entry, which is erased below for a one-shot
        // and may be cleared by the callback itself for an interval.
        callback = found->second.callback;
        if (!repeats) timers_.erase(found);
    }
    // A text is never evaluated as code.
    if (callback->isObject()) callback->call({});
}

void TimerAPI::clear(const std::string& identifier) {
    std::shared_ptr<platform::runtime::Timer> timer;
    {
        std::lock_guard lock(lock_);
        auto found = timers_.find(identifier);
        if (found == timers_.end()) return;
        // Moved out before the erase so that the timer can be invalidated after the lock is
        // released.
        timer = std::move(found->second.timer);
        timers_.erase(found);
    }
    timer->invalidate();
}

std::size_t TimerAPI::pendingCount() const {
    std::lock_guard lock(lock_);
    return timers_.size();
}

void TimerAPI::cancelAll() {
    std::map<std::string, Scheduled> cancelled;
    {
        std::lock_guard lock(lock_);
        // Empties the map in one step under the lock. A handler that is already due then finds no
        // entry, and the timers and callbacks are released outside the lock.
        cancelled.swap(timers_);
    }
    for (auto& [identifier, scheduled] : cancelled) scheduled.timer->invalidate();
}

}  // namespace JavascriptRuntime

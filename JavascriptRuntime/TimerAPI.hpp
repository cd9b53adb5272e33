#pragma once

#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSValue.hpp"

#include "platform/runtime/Timer.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace JavascriptRuntime {

// The four timer functions of one context. Timers fire on the engine's
// executor; each keeps its callback alive until it fires (one-shot) or is
// cleared. Releasing the TimerAPI (with its runtime) cancels every timer
// still pending.
class TimerAPI : public std::enable_shared_from_this<TimerAPI> {
public:
    // Timers fire on the engine's executor, or on `executor`.
    TimerAPI();
    explicit TimerAPI(platform::runtime::Executor& executor) : executor_(executor) {}
    ~TimerAPI();
    TimerAPI(const TimerAPI&) = delete;
    TimerAPI& operator=(const TimerAPI&) = delete;

    // The functions setTimeout, setInterval, clearTimeout and clearInterval;
    // they hold this object weakly.
    JSValue makeSetTimeout(JSContext& context);
    JSValue makeSetInterval(JSContext& context);
    JSValue makeClear(JSContext& context, std::string_view name);

    // A new upper-case UUID. `delayMilliseconds` of zero or less (or not a
    // number) means the shortest interval, 0.1 ms.
    std::string schedule(JSValue callback, double delayMilliseconds, bool repeats);
    // Clears a timer of either kind; an unknown identifier does nothing.
    void clear(const std::string& identifier);
    std::size_t pendingCount() const;
    void cancelAll();

private:
    struct Scheduled {
        std::shared_ptr<platform::runtime::Timer> timer;
        JSValue callback;
    };
    void fire(const std::string& identifier, bool repeats);

    platform::runtime::Executor& executor_;
    mutable std::mutex lock_;
    std::map<std::string, Scheduled> timers_;
};

}  // namespace JavascriptRuntime

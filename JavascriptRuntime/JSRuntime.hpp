#pragma once

#include "JavascriptRuntime/FetchAPI.hpp"
#include "JavascriptRuntime/HTTPClient.hpp"
#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/TimerAPI.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace JavascriptRuntime {

// The owner of one script context with the web-style host objects installed:
// Blob, AbortSignal, AbortController, Request, fetch (over `client`),
// Headers, URLSearchParams, URL, console, the four timer functions,
// TextEncoder and crypto. Create, use and release it on JSActor.
//
// Releasing the runtime sets those fifteen globals to undefined in the same
// order, cancels its pending timers and running fetches, and lets the context
// go once no value of it is held any more. It installs no exception handler.
class JSRuntime {
public:
    explicit JSRuntime(std::shared_ptr<HTTPClient> client);
    // Timers fire and fetches settle on `executor`; a web page's runtime runs
    // on the main executor, so its scripts share the main loop.
    JSRuntime(std::shared_ptr<HTTPClient> client, platform::runtime::Executor& executor);
    ~JSRuntime();
    JSRuntime(const JSRuntime&) = delete;
    JSRuntime& operator=(const JSRuntime&) = delete;

    JSContext& context() const { return *context_; }
    const std::shared_ptr<JSContext>& contextHandle() const { return context_; }

    const FetchAPI& fetchAPI() const { return *fetch_; }
    const TimerAPI& timerAPI() const { return *timers_; }

    // The host globals, in installation order.
    static constexpr std::array<std::string_view, 15> kHostGlobals{
        "Blob",        "AbortSignal", "AbortController", "Request",      "fetch",
        "Headers",     "URLSearchParams", "URL",         "console",      "setTimeout",
        "setInterval", "clearTimeout", "clearInterval",  "TextEncoder",  "crypto",
    };

private:
    std::shared_ptr<JSContext> context_;
    std::shared_ptr<FetchAPI> fetch_;
    std::shared_ptr<TimerAPI> timers_;
};

}  // namespace JavascriptRuntime

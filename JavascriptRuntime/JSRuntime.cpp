/*
 * Builds a script context and fills its global object with the host classes, fetch, timers and
 * console, then takes them away again on destruction. Fetches and timers share the executor given
 * at construction, which is the actor's unless the caller passes another. Teardown clears the
 * globals first, then stops the timers and drops the fetch object, while the context is still
 * held.
 */
#include "JavascriptRuntime/JSRuntime.hpp"

#include "JavascriptRuntime/AbortController.hpp"
#include "JavascriptRuntime/AbortSignal.hpp"
#include "JavascriptRuntime/Blob.hpp"
#include "JavascriptRuntime/Console.hpp"
#include "JavascriptRuntime/Crypto.hpp"
#include "JavascriptRuntime/Headers.hpp"
#include "JavascriptRuntime/HostClass.hpp"
#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/Request.hpp"
#include "JavascriptRuntime/TextEncoder.hpp"
#include "JavascriptRuntime/URL.hpp"
#include "JavascriptRuntime/URLSearchParams.hpp"

namespace JavascriptRuntime {

JSRuntime::JSRuntime(std::shared_ptr<HTTPClient> client) : JSRuntime(std::move(client), JSActor::shared().executor()) {}

JSRuntime::JSRuntime(std::shared_ptr<HTTPClient> client, platform::runtime::Executor& executor)
    : context_(JSContext::create()),
      fetch_(std::make_shared<FetchAPI>(std::move(client), executor)),
      timers_(std::make_shared<TimerAPI>(executor)) {
    JSContext& context = *context_;
    context.setObject(HostClass<Blob>::constructor<&Blob::construct>(context_), "Blob");
    context.setObject(HostClass<AbortSignal>::constructor<&AbortSignal::construct>(context_), "AbortSignal");
    context.setObject(HostClass<AbortController>::constructor<&AbortController::construct>(context_), "AbortController");
    context.setObject(HostClass<Request>::constructor<&Request::construct>(context_), "Request");
    fetch_->install(context);
    context.setObject(HostClass<Headers>::constructor<&Headers::construct>(context_), "Headers");
    URLSearchParamsAPI::install(context);
    URLAPI::install(context);
    ConsoleAPI::install(context);
    // All four timer functions come from the same timers_ object, so cancelAll() in the destructor
    // covers both kinds.
    context.setObject(timers_->makeSetTimeout(context), "setTimeout");
    context.setObject(timers_->makeSetInterval(context), "setInterval");
    context.setObject(timers_->makeClear(context, "clearTimeout"), "clearTimeout");
    context.setObject(timers_->makeClear(context, "clearInterval"), "clearInterval");
    TextEncoderAPI::install(context);
    // Unlike the classes above, this is a ready instance, not a constructor.
    context.setObject(HostClass<Crypto>::wrap(context_, std::make_shared<Crypto>()), "crypto");
}

JSRuntime::~JSRuntime() {
    // Values held elsewhere can keep the context alive after the runtime has gone, so its scripts
    // must no longer find these globals.
    for (const auto name : kHostGlobals) context_->setObject(context_->makeUndefined(), name);
    timers_->cancelAll();
    fetch_.reset();
}

}  // namespace JavascriptRuntime

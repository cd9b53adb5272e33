/*
 * Keeps an abort flag that scripts can read and write, and runs the registered native handlers
 * when it is set.
 */
#include "JavascriptRuntime/AbortSignal.hpp"

namespace JavascriptRuntime {

HostClassSpec AbortSignal::hostClassSpec() {
    return {"AbortSignal", {}, {hostProperty<&AbortSignal::abortedProperty, &AbortSignal::writeAborted>("aborted")}};
}

std::shared_ptr<AbortSignal> AbortSignal::construct(JSCall&) { return std::make_shared<AbortSignal>(); }

void AbortSignal::setAborted(bool aborted) {
    // Set before the handlers run, so they already see isAborted() as true.
    aborted_ = aborted;
    if (!aborted) return;
    // A copy: a handler may remove itself or others.
    auto handlers = handlers_;
    for (auto& [id, handler] : handlers) handler();
}

// Ids count up from 1, so handlers run in the order they were added. Adding one to an already
// aborted signal does not call it.
AbortSignal::HandlerId AbortSignal::addAbortHandler(Handler handler) {
    const HandlerId id = nextHandlerId_++;
    handlers_.emplace(id, std::move(handler));
    return id;
}

JSValue AbortSignal::abortedProperty(JSCall& call) { return call.context().makeBoolean(aborted_); }

void AbortSignal::writeAborted(JSCall&, const JSValue& value) { setAborted(value.toBool()); }

}  // namespace JavascriptRuntime

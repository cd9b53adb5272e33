/*
 * Lets a script read, replace and abort the signal a controller holds, while AbortSignal itself
 * does the aborting.
 */
#include "JavascriptRuntime/AbortController.hpp"

namespace JavascriptRuntime {

HostClassSpec AbortController::hostClassSpec() {
    return {"AbortController",
            {hostMethod<&AbortController::abortMethod>("abort")},
            {hostProperty<&AbortController::signalProperty, &AbortController::writeSignal>("signal")}};
}

std::shared_ptr<AbortController> AbortController::construct(JSCall&) { return std::make_shared<AbortController>(); }

JSValue AbortController::signalProperty(JSCall& call) {
    return HostClass<AbortSignal>::childWrapper(call.thisValue(), "signal", signal_);
}

void AbortController::writeSignal(JSCall& call, const JSValue& value) {
    auto signal = HostClass<AbortSignal>::unwrap(value);
    // A value that is no AbortSignal is ignored, and the current signal stays.
    if (!signal) return;
    // From here abort() reaches only the new signal; handlers added to the replaced one stay
    // there.
    signal_ = std::move(signal);
    HostClass<AbortSignal>::keepChildWrapper(call.thisValue(), "signal", value);
}

JSValue AbortController::abortMethod(JSCall& call) {
    abort();
    return call.context().makeUndefined();
}

}  // namespace JavascriptRuntime

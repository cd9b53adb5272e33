#pragma once

#include "JavascriptRuntime/AbortSignal.hpp"
#include "JavascriptRuntime/HostClass.hpp"

#include <memory>

namespace JavascriptRuntime {

// The script object `AbortController`: owns a signal and aborts it.
class AbortController : public HostObject {
public:
    static HostClassSpec hostClassSpec();
    static std::shared_ptr<AbortController> construct(JSCall& call);

    const std::shared_ptr<AbortSignal>& signal() const { return signal_; }
    void abort() { signal_->abort(); }

private:
    JSValue signalProperty(JSCall& call);
    // Only another AbortSignal replaces the signal.
    void writeSignal(JSCall& call, const JSValue& value);
    JSValue abortMethod(JSCall& call);

    std::shared_ptr<AbortSignal> signal_ = std::make_shared<AbortSignal>();
};

}  // namespace JavascriptRuntime

#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace JavascriptRuntime {

// The script object `AbortSignal`: a flag, and the native handlers of the
// fetches it was given to, each of which cancels its own transfer.
class AbortSignal : public HostObject {
public:
    using Handler = std::function<void()>;
    using HandlerId = std::uint64_t;

    static HostClassSpec hostClassSpec();
    static std::shared_ptr<AbortSignal> construct(JSCall& call);

    bool isAborted() const { return aborted_; }
    // Writing true runs every handler, every time; false only clears the flag.
    void setAborted(bool aborted);
    void abort() { setAborted(true); }

    HandlerId addAbortHandler(Handler handler);
    void removeAbortHandler(HandlerId id) { handlers_.erase(id); }
    std::size_t abortHandlerCount() const { return handlers_.size(); }

private:
    JSValue abortedProperty(JSCall& call);
    void writeAborted(JSCall& call, const JSValue& value);

    bool aborted_ = false;
    std::map<HandlerId, Handler> handlers_;
    HandlerId nextHandlerId_ = 1;
};

}  // namespace JavascriptRuntime

/*
 * Spawns one sleeping task per wait on the main executor; it reports and calls back if it is not
 * cancelled first. Both waitForLoad() and the destructor go through cancel(), so a newer wait
 * replaces the older one.
 */
#include "Scribora/web-editor/WebPageLoadingTimeout.hpp"

#include "platform/runtime/Sleep.hpp"

#include <chrono>

namespace Scribora {

namespace runtime = platform::runtime;

WebPageLoadingTimeout::WebPageLoadingTimeout(platform::foundation::Logger log, Description description,
                                             std::function<void()> onTimeout)
    : log_(std::move(log)), description_(std::move(description)), onTimeout_(std::move(onTimeout)) {}

WebPageLoadingTimeout::~WebPageLoadingTimeout() { cancel(); }

void WebPageLoadingTimeout::cancel() {
    if (task_) task_->cancel();
    task_.reset();
}

void WebPageLoadingTimeout::waitForLoad() {
    cancel();
    // The closure copies what it needs instead of holding `this`: a cancelled task still writes
    // its line, perhaps after the object is gone.
    task_ = runtime::spawn(runtime::Executor::main(),
                           [log = log_, description = description_, onTimeout = onTimeout_]() -> runtime::Task<void> {
                               try {
                                   co_await runtime::sleep(std::chrono::seconds(30));
                               } catch (const runtime::CancellationError&) {
                                   // Ended early: the outcome is looked at below.
                               }
                               // Asked here and not in the catch, so a cancellation arriving just
                               // after the sleep has ended also stops the report.
                               if (runtime::isCancelled()) {
                                   log.info("%{public}s", description.cancelledLine);
                                   co_return;
                               }
                               reportAndLogErrorEvent(description.event, "loading timed out after 30 seconds",
                                                      description.location);
                               // The callback may be empty; the report is made either way.
                               if (onTimeout) onTimeout();
                           });
}

}  // namespace Scribora

/*
 * Subscribes to a list of signals and turns each value into a set flag on the throttle, without
 * doing the work itself.
 */
#include "Scribora/selection-tools/AICursorThrottle.hpp"

namespace Scribora {

void recordTicks(const std::shared_ptr<EventThrottle>& throttle, const std::vector<AICursorTrigger>& triggers,
                 platform::reactive::CancellableSet& subscriptions) {
    // A subscription does not keep the throttle alive; a value arriving after it is gone is
    // dropped.
    std::weak_ptr<EventThrottle> weak = throttle;
    for (const auto& trigger : triggers) {
        trigger.receiveOnMain()
            .sink([weak](const platform::reactive::Unit&) {
                if (auto live = weak.lock()) live->tickRecorded = true;
            })
            .store(subscriptions);
    }
}

}  // namespace Scribora

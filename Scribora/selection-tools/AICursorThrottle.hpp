#pragma once

// The AI cursor's objects do their work at most once per display frame: their
// triggers only mark a throttle, and the display link runs the work on the
// next frame after a mark, however many triggers came.

#include "Scribora/menu-bar/EventThrottle.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/reactive/Subject.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace Scribora {

using AICursorTrigger = platform::reactive::Publisher<platform::reactive::Unit>;

// Every value of `triggers`, delivered on the main run loop, marks `throttle`.
void recordTicks(const std::shared_ptr<EventThrottle>& throttle, const std::vector<AICursorTrigger>& triggers,
                 platform::reactive::CancellableSet& subscriptions);

// `publisher` reduced to a bare signal.
template <class T>
AICursorTrigger asTrigger(const platform::reactive::Publisher<T>& publisher) {
    return publisher.map([](const T&) { return platform::reactive::Unit{}; });
}

}  // namespace Scribora

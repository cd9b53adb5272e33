#pragma once

// Which provider drives the AI cursor's content: the first visible one of the
// cursor's providers, chosen again on the next display frame after a focus,
// selection, card or cursor change. Sends the shown event each time the
// cursor appears. Main thread only.

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"

#include <memory>

namespace Scribora {

class AICursor;
class AICursorContentProvider;
class EventThrottle;

class AICursorContentState : public platform::reactive::ObservableObject {
public:
    explicit AICursorContentState(AICursor& cursor);
    ~AICursorContentState() override;
    AICursorContentState(const AICursorContentState&) = delete;
    AICursorContentState& operator=(const AICursorContentState&) = delete;

    const std::shared_ptr<AICursorContentProvider>& activeProvider() const { return activeProvider_; }

    // The throttle's work.
    void updateActiveProvider();
    // Marks the throttle: the choice is made again on the next frame.
    void recordTick();

private:
    void setActiveProvider(std::shared_ptr<AICursorContentProvider> provider);

    AICursor& cursor_;
    platform::foundation::Logger log_;
    std::shared_ptr<AICursorContentProvider> activeProvider_;
    std::shared_ptr<EventThrottle> throttle_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora

#pragma once

#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/AXValue.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/runtime/Timer.hpp"

#include <functional>
#include <memory>

namespace Scribora {

// Watches the size of one element's frame on a repeating timer and reports
// when it changed; a move alone is never reported. The last size is kept
// across starts, so a new element of the same size reports nothing.
class AXUIElementBoundaryMonitor : public platform::appkit::WeakReferenceable {
public:
    AXUIElementBoundaryMonitor() = default;
    ~AXUIElementBoundaryMonitor() override;
    AXUIElementBoundaryMonitor(const AXUIElementBoundaryMonitor&) = delete;
    AXUIElementBoundaryMonitor& operator=(const AXUIElementBoundaryMonitor&) = delete;

    // Replaces the running watch with one on `element` every `interval` seconds.
    void start(platform::accessibility::AXUIElement element, double interval, std::function<void()> onChange);
    // Invalidates and drops the timer.
    void stop();
    bool isRunning() const { return timer_ != nullptr; }

    const platform::accessibility::Rect& lastKnownBounds() const { return lastKnownBounds_; }
    const platform::accessibility::Size& lastKnownSize() const { return lastKnownSize_; }

private:
    void tick(const platform::accessibility::AXUIElement& element, const std::function<void()>& onChange);

    std::shared_ptr<platform::runtime::Timer> timer_;
    platform::accessibility::Rect lastKnownBounds_;
    platform::accessibility::Size lastKnownSize_;
};

}  // namespace Scribora

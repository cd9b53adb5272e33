/*
 * Polls an element's frame on a repeating timer and calls back when its size differs from the last
 * one stored.
 */
#include "Scribora/focus-tracking/AXUIElementBoundaryMonitor.hpp"

#include "accessibility-extensions/ElementGeometry.hpp"

#include <chrono>
#include <utility>

namespace Scribora {

using platform::accessibility::AXUIElement;

AXUIElementBoundaryMonitor::~AXUIElementBoundaryMonitor() { stop(); }

void AXUIElementBoundaryMonitor::start(AXUIElement element, double interval, std::function<void()> onChange) {
    stop();
    platform::appkit::WeakRef<AXUIElementBoundaryMonitor> self(this);
    const auto period = std::chrono::duration_cast<platform::runtime::Duration>(std::chrono::duration<double>(interval));
    // The timer's closure holds the monitor weakly, so a tick after its destruction does nothing.
    timer_ = platform::runtime::Timer::scheduled(
        period, true, [self, element = std::move(element), onChange = std::move(onChange)](platform::runtime::Timer&) {
            if (auto* monitor = self.get()) monitor->tick(element, onChange);
        });
}

void AXUIElementBoundaryMonitor::stop() {
    // The member is emptied before the timer is invalidated, so a second stop finds nothing to do.
    if (auto timer = std::exchange(timer_, nullptr)) timer->invalidate();
}

void AXUIElementBoundaryMonitor::tick(const AXUIElement& element, const std::function<void()>& onChange) {
    const auto frame = AccessibilityExtensions::frame(element);
    // An unreadable frame is skipped and keeps the last size.
    if (!frame || frame->size == lastKnownSize_) return;
    // Told first: the reaction may still read the old size.
    platform::appkit::WeakRef<AXUIElementBoundaryMonitor> self(this);
    if (onChange) onChange();
    // The callback may have destroyed the monitor; its members must not be written then.
    if (!self) return;
    lastKnownBounds_ = *frame;
    lastKnownSize_ = frame->size;
}

}  // namespace Scribora

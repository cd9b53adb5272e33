#pragma once

// The AI cursor's call-to-action promotion: after a new selection leaves the
// cursor visible it expands the cursor for a moment and collapses it again,
// and stands down while the user is busy (a mouse button held, a command key,
// a card opening). Main thread only.

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/TextRange.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace ScreenOverlay {
class DisplayLinkTimer;
class SelectionMonitor;
}  // namespace ScreenOverlay

namespace Scribora {

class EventThrottle;

class PromotionalExpand : public std::enable_shared_from_this<PromotionalExpand> {
public:
    // `isVisible` says whether the cursor is shown; `setExpanded` expands or collapses it.
    PromotionalExpand(std::function<bool()> isVisible, std::function<void(bool)> setExpanded);
    ~PromotionalExpand();
    PromotionalExpand(const PromotionalExpand&) = delete;
    PromotionalExpand& operator=(const PromotionalExpand&) = delete;

    // Once, by the owner.
    void setupSubscriptions(ScreenOverlay::DisplayLinkTimer& timer, ScreenOverlay::SelectionMonitor& selection);
    // Starts a promotion unless one is suppressed, a mouse button is held or
    // the cursor is hidden.
    void showPromoIfPossible();
    // Stops the promotion, lifts the suppression and collapses the cursor.
    void cancelPromo();
    void clearSuppression() { isPromoSuppressed_ = false; }

    bool isPromoSuppressed() const { return isPromoSuppressed_; }
    bool isRunning() const { return forceVisiblePromoTask_ && !forceVisiblePromoTask_->isCompleted(); }

private:
    static platform::runtime::Task<void> showCTAWithDelay(std::weak_ptr<PromotionalExpand> promotion,
                                                          platform::runtime::Duration delay,
                                                          platform::runtime::Duration hideAfter);
    void selectionChanged(const std::optional<platform::foundation::TextRange>& range);
    void stopTask();

    std::shared_ptr<EventThrottle> throttle_;
    platform::reactive::CancellableSet subscriptions_;
    std::function<void(bool)> setExpanded_;
    std::function<bool()> isVisible_;
    platform::foundation::Logger log_;
    std::optional<platform::runtime::Task<void>> forceVisiblePromoTask_;
    bool isPromoSuppressed_ = false;
    std::optional<platform::foundation::TextRange> lastKnownSelection_;
};

}  // namespace Scribora

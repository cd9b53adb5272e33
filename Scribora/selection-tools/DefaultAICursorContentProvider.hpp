#pragma once

// The AI cursor's content: visible while the cursor is eligible, a position
// is known, no card is open and the selection touches a checked sentence;
// expanded while hovered (no mouse button held) or while its promotion runs;
// a click opens the toolbox. Announces its changes on the owning cursor.
// Main thread only.

#include "Scribora/selection-tools/AICursorContentProvider.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <memory>

namespace Scribora {

class AICursor;
class EventThrottle;
class PromotionalExpand;

class DefaultAICursorContentProvider final : public AICursorContentProvider,
                                             public std::enable_shared_from_this<DefaultAICursorContentProvider> {
public:
    explicit DefaultAICursorContentProvider(AICursor& owner);
    ~DefaultAICursorContentProvider() override;
    DefaultAICursorContentProvider(const DefaultAICursorContentProvider&) = delete;
    DefaultAICursorContentProvider& operator=(const DefaultAICursorContentProvider&) = delete;

    bool isVisible() const override { return isVisible_; }
    bool isExpanded() const override { return isExpanded_; }
    bool isHovered() const override { return isHovered_; }
    void setHovered(bool hovered) override;
    void triggerToolbox() override;
    std::string description() const override { return "DefaultAICursorContentProvider"; }

    // The throttle's work.
    void computeIsVisible();
    PromotionalExpand& promotion() { return *promotion_; }

private:
    void setVisible(bool visible);
    void setExpanded(bool expanded);

    AICursor& owner_;
    bool isExpanded_ = false;
    bool isVisible_ = false;
    platform::reactive::CancellableSet subscriptions_;
    platform::foundation::Logger log_;
    std::shared_ptr<EventThrottle> throttle_;
    std::shared_ptr<PromotionalExpand> promotion_;
    bool isHovered_ = false;
};

}  // namespace Scribora

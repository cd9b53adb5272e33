/*
 * Runs a timed expand-and-collapse of the cursor as one cancellable task. Mouse releases, the
 * throttle and selection changes lead to `showPromoIfPossible`, which checks its conditions, sets
 * `isPromoSuppressed_` and spawns `showCTAWithDelay`. Interrupting events cancel that task and set
 * the state they want themselves, since a cancelled task changes neither the expansion nor the
 * suppression. The object must be owned by a `shared_ptr` before `setupSubscriptions` is called,
 * because handlers and task reach it through weak pointers.
 */
#include "Scribora/selection-tools/PromotionalExpand.hpp"

#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursorThrottle.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/runtime/Sleep.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <chrono>

namespace Scribora {

namespace {

using namespace std::chrono_literals;
namespace runtime = platform::runtime;

// The second wait starts at the expansion, so an undisturbed promotion expands after 800 ms and
// collapses 1500 ms later, about 2300 ms after its start.
constexpr runtime::Duration kExpandAfter = 800ms;
constexpr runtime::Duration kCollapseAfter = 1500ms;
constexpr const char* kShowCTA = "showCTAWithDelay(seconds:hideAfterSeconds:)";

// The value is a bit mask with one bit per button, so non-zero means at least one is held.
bool isMouseButtonPressed() { return platform::appkit::Event::pressedMouseButtons() != 0; }

std::string rangeText(const std::optional<platform::foundation::TextRange>& range) {
    return range ? ContentParser::rangeDescription(*range) : "-";
}

// Cancellation ends the wait early; the caller asks whether it was cancelled.
runtime::Task<void> waitOrCancel(runtime::Duration duration) {
    try {
        co_await runtime::sleep(duration);
    } catch (const runtime::CancellationError&) {
    }
}

}  // namespace

PromotionalExpand::PromotionalExpand(std::function<bool()> isVisible, std::function<void(bool)> setExpanded)
    : throttle_(std::make_shared<EventThrottle>()),
      setExpanded_(std::move(setExpanded)),
      isVisible_(std::move(isVisible)),
      log_("✨🍭 AI Cursor", "PromotionalExpand") {}

// Cancelling cuts the pending wait short; the task then fails to lock its weak pointer and returns
// without calling `setExpanded_`.
PromotionalExpand::~PromotionalExpand() { stopTask(); }

void PromotionalExpand::setupSubscriptions(ScreenOverlay::DisplayLinkTimer& timer,
                                           ScreenOverlay::SelectionMonitor& selection) {
    // The handlers are stored in this object's own `subscriptions_`, so a strong pointer in them
    // would form a cycle and keep it alive.
    std::weak_ptr<PromotionalExpand> weak = weak_from_this();
    auto& events = UserEventMonitor::shared();
    events.commandKeyPressedEvents.publisher().receiveOnMain().sink([weak](const auto&) {
        if (auto self = weak.lock()) {
            // Suppression lasts until the selection changes or the owner lifts it, so releasing
            // the mouse over the same selection starts nothing.
            self->isPromoSuppressed_ = true;
            self->stopTask();
            self->setExpanded_(false);
        }
    }).store(subscriptions_);
    events.commandShortcutEvents.publisher().receiveOnMain().sink([weak](const auto&) {
        if (auto self = weak.lock()) {
            self->isPromoSuppressed_ = true;
            self->stopTask();
        }
    }).store(subscriptions_);
    // Covers selecting by drag: while the button is held, `selectionChanged` lifts the suppression
    // but the start is refused, and the release then tries again.
    events.mouseUpEvents.publisher().receiveOnMain().sink([weak](const auto&) {
        if (auto self = weak.lock()) self->showPromoIfPossible();
    }).store(subscriptions_);
    selection.range.publisher().receiveOnMain().sink([weak](const auto& range) {
        if (auto self = weak.lock()) self->selectionChanged(range);
    }).store(subscriptions_);
    // Registered as the owner's throttles are; nothing marks it yet.
    EventThrottle::scheduleOnDisplayLink(throttle_, [weak] {
        if (auto self = weak.lock()) self->showPromoIfPossible();
    }, timer);
    ProposalCardState::shared().activeProposal.publisher().receiveOnMain().sink([weak](const auto& proposal) {
        auto self = weak.lock();
        if (!self || proposal.isNone()) return;
        self->stopTask();
        self->setExpanded_(false);
    }).store(subscriptions_);
}

void PromotionalExpand::selectionChanged(const std::optional<platform::foundation::TextRange>& range) {
    log_.debug("🐛 Selection changed: %s => %s", rangeText(lastKnownSelection_), rangeText(range));
    // A repeated report of the same range must not restart the promotion or lift a suppression set
    // by a command key.
    if (range != lastKnownSelection_) {
        stopTask();
        // Has to come before the call below, which returns at once while the flag is set.
        isPromoSuppressed_ = false;
        showPromoIfPossible();
    }
    lastKnownSelection_ = range;
}

void PromotionalExpand::showPromoIfPossible() {
    if (isPromoSuppressed_ || isMouseButtonPressed() || !isVisible_()) return;
    // Set at the start, not at the end, so a further mouse release does not restart the delay of a
    // running promotion.
    isPromoSuppressed_ = true;
    // `clearSuppression()` can lift the flag while a task is still running; stopping that task
    // first keeps two from driving the cursor together.
    stopTask();
    log_.debug("PROMO: Showing");
    forceVisiblePromoTask_ = runtime::spawn(runtime::Executor::main(), [weak = weak_from_this()] {
        return showCTAWithDelay(weak, kExpandAfter, kCollapseAfter);
    });
}

void PromotionalExpand::cancelPromo() {
    stopTask();
    isPromoSuppressed_ = false;
    setExpanded_(false);
}

void PromotionalExpand::stopTask() {
    // Cancellation is cooperative: the task wakes from its wait, sees that it was cancelled and
    // leaves by itself.
    if (forceVisiblePromoTask_) forceVisiblePromoTask_->cancel();
    forceVisiblePromoTask_.reset();
}

runtime::Task<void> PromotionalExpand::showCTAWithDelay(std::weak_ptr<PromotionalExpand> promotion,
                                                        runtime::Duration delay, runtime::Duration hideAfter) {
    auto waiting = waitOrCancel(delay);
    co_await waiting;
    {
        // The strong pointer lives only in this block, so the object can be destroyed during the
        // second wait.
        auto self = promotion.lock();
        if (!self) co_return;
        // Asked again because the button may have gone down during the delay, after
        // `showPromoIfPossible` looked.
        if (runtime::isCancelled() || isMouseButtonPressed()) {
            self->log_.debug("%s promo task exit, is canceled or mouse buttons pressed", kShowCTA);
            co_return;
        }
        self->setExpanded_(true);
        self->log_.debug("%s promo task EXPANDED", kShowCTA);
    }
    auto showing = waitOrCancel(hideAfter);
    co_await showing;
    auto self = promotion.lock();
    if (!self) co_return;
    if (runtime::isCancelled()) {
        // Whoever cancelled has set the expansion and suppression it wants.
        self->log_.debug("%s promo task cancelled", kShowCTA);
        co_return;
    }
    self->setExpanded_(false);
    // Only an undisturbed run gets here; from now on a mouse release can start another promotion
    // for the same selection.
    self->isPromoSuppressed_ = false;
    self->log_.debug("%s promo task COLLAPSED", kShowCTA);
}

}  // namespace Scribora

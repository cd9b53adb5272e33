/*
 * Decides when the AI cursor's content shows and expands, and opens the toolbox on a click.
 * Changes of the owner, the selection, the active proposal and the checked sentences are recorded
 * on a throttle, which runs computeIsVisible on the owner's timer. A change of visibility starts
 * or cancels the promotion, and the promotion and the hover both feed setExpanded. Both setters
 * announce on the owner before they write.
 */
#include "Scribora/selection-tools/DefaultAICursorContentProvider.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursor.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "Scribora/selection-tools/AICursorThrottle.hpp"
#include "Scribora/selection-tools/CoreToolsController.hpp"
#include "Scribora/selection-tools/PromotionalExpand.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Event.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

namespace Scribora {

namespace runtime = platform::runtime;

DefaultAICursorContentProvider::DefaultAICursorContentProvider(AICursor& owner)
    : owner_(owner), log_("✨🍭 AI Cursor", "DefaultAICursorContentProvider"), throttle_(std::make_shared<EventThrottle>()) {
    // The promotion reaches back only through these; it is released with the provider.
    promotion_ = std::make_shared<PromotionalExpand>([this] { return isVisible_; },
                                                     [this](bool expanded) { setExpanded(expanded || isHovered_); });
    promotion_->setupSubscriptions(owner_.timer(), owner_.selection());
    EventThrottle::scheduleOnDisplayLink(throttle_, [this] { computeIsVisible(); }, owner_.timer());
    // The owner's announcements are among the triggers, and setVisible and setExpanded send on
    // that same subject. A change made here therefore comes back as another trigger; the equality
    // checks end that cycle, because a recomputation with the same result announces nothing.
    recordTicks(throttle_,
                {owner_.objectWillChange().publisher(), asTrigger(owner_.selection().range.publisher()),
                 asTrigger(ProposalCardState::shared().activeProposal.publisher()),
                 asTrigger(Checker::shared().sentenceRanges.publisher())},
                subscriptions_);
}

DefaultAICursorContentProvider::~DefaultAICursorContentProvider() = default;

void DefaultAICursorContentProvider::computeIsVisible() {
    const bool eligible = owner_.isEligible();
    const bool hasFrame = owner_.position().selectionLastCharacterFrame().has_value();
    const bool noCard = ProposalCardState::shared().activeProposal->isNone();
    // The selection read is the costly test: it runs only when the others pass.
    const bool toolsAvailable = eligible && hasFrame && noCard && CoreToolsController::areCoreToolsAvailable();
    const bool visible = toolsAvailable;
    // Unchanged results stop here, which also keeps the log to one entry per change.
    if (visible == isVisible_) return;
    setVisible(visible);
    log_.debug("%s isEligible = %{bool}d\n  - isEligible = %{bool}d\n  - activeProposal = %{bool}d\n  - CT isAvailable = "
               "%{bool}d\n  - Selection: %{bool}d",
               "computeIsVisible()", visible, eligible, !noCard, toolsAvailable, hasFrame);
}

void DefaultAICursorContentProvider::setVisible(bool visible) {
    if (visible == isVisible_) return;
    // Sent before the field is written, so an observer that reads isVisible during the
    // announcement still gets the old value.
    owner_.objectWillChange().send({});
    isVisible_ = visible;
    if (visible) {
        // isVisible_ is already true at this point, which matters because the promotion asks for
        // it through the callback given in the constructor. Suppression is cleared first, so each
        // new appearance can ask for the promotion afresh.
        promotion_->clearSuppression();
        promotion_->showPromoIfPossible();
    } else {
        promotion_->cancelPromo();
    }
}

void DefaultAICursorContentProvider::setExpanded(bool expanded) {
    if (expanded == isExpanded_) return;
    owner_.objectWillChange().send({});
    isExpanded_ = expanded;
}

void DefaultAICursorContentProvider::setHovered(bool hovered) {
    if (hovered == isHovered_) return;
    // Recorded before the button check, because the promotion's callback combines its own value
    // with isHovered_: when it reports false over a hovered cursor, the content is still set to
    // expanded.
    isHovered_ = hovered;
    // Still selecting or dragging: the hover is kept but does not expand.
    if (hovered && platform::appkit::Event::pressedMouseButtons() != 0) return;
    setExpanded(hovered);
}

void DefaultAICursorContentProvider::triggerToolbox() {
    const auto range = owner_.selection().range.get();
    // The range is read at the click and can be empty by then; in that case neither the event nor
    // the toolbox follows.
    if (!range) {
        log_.error("🍭 %s > no selection", "triggerToolbox()");
        return;
    }
    log_.info("🍭 %s > range: %{public}s", "triggerToolbox()", ScreenOverlay::SelectionMonitor::description(range));
    Tracker::shared().trackEvent(TrackerEvent::ai_cursor_interaction, TrackerEventContext::aiCursor, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt,
                                 Tracker::Properties{{"action", "open-toolbox"},
                                                     {"actionSource", "clicked-ai-cursor"},
                                                     {"submissionId", AICursor::submissionId().uuidString()}});
    (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
        auto showing = CoreToolsController::shared().showCoreToolsMenu(std::nullopt);
        co_await showing;
    });
}

}  // namespace Scribora

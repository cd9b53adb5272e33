/*
 * Picks the provider that drives the cursor and reports each appearance to the tracker. Signals
 * and recordTick() set the throttle's flag; on a display frame updateActiveProvider() looks for
 * the first visible provider and passes a different result to setActiveProvider(), which
 * announces, stores, logs and tracks it.
 */
#include "Scribora/selection-tools/AICursorContentState.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursor.hpp"
#include "Scribora/selection-tools/AICursorThrottle.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <algorithm>

namespace Scribora {

AICursorContentState::AICursorContentState(AICursor& cursor)
    : cursor_(cursor), log_("✨🍭 AI Cursor", "AICursorContentState"), throttle_(std::make_shared<EventThrottle>()) {
    EventThrottle::scheduleOnDisplayLink(throttle_, [this] { updateActiveProvider(); }, cursor.timer());
    auto& monitor = AXMonitor::shared();
    recordTicks(throttle_,
                {asTrigger(monitor.focus.publisher().removeDuplicates()),
                 asTrigger(cursor.selection().range.publisher().removeDuplicates()),
                 asTrigger(monitor.selectedRange.publisher().removeDuplicates()),
                 asTrigger(ProposalCardState::shared().activeProposal.publisher().removeDuplicates())},
                subscriptions_);
    // This state is built lazily, so a provider may be visible already; the mark has it found
    // without waiting for another signal.
    throttle_->tickRecorded = true;
}

AICursorContentState::~AICursorContentState() = default;

void AICursorContentState::recordTick() { throttle_->tickRecorded = true; }

// List order is the priority. With no visible provider the candidate is null, which takes the
// cursor away; null against null counts as unchanged and ends the run.
void AICursorContentState::updateActiveProvider() {
    const auto& providers = cursor_.providers();
    const auto visible = std::find_if(providers.begin(), providers.end(), [](const auto& p) { return p->isVisible(); });
    std::shared_ptr<AICursorContentProvider> candidate = visible == providers.end() ? nullptr : *visible;
    if (candidate == activeProvider_) return;
    setActiveProvider(std::move(candidate));
}

void AICursorContentState::setActiveProvider(std::shared_ptr<AICursorContentProvider> provider) {
    // Only between none and a provider; with one provider that is every change.
    if (provider && activeProvider_) return;
    // Taken before the move below, which leaves `provider` empty.
    const bool appeared = provider != nullptr;
    // Goes out on this object's own publisher, not the cursor's, and before the store, so
    // activeProvider() still gives the old provider during the call.
    objectWillChange().send({});
    activeProvider_ = std::move(provider);
    log_.info("🔀 Selected provider: %s", activeProvider_ ? activeProvider_->description() : std::string("nil"));
    if (!appeared) return;
    // Reached on the step from none to a provider, so hiding and showing the cursor again sends a
    // second event, with the same submission id.
    Tracker::shared().trackEvent(TrackerEvent::ai_cursor_interaction, TrackerEventContext::aiCursor, false,
                                 TrackerEventType::system, focusedAppBundleID(), std::nullopt,
                                 Tracker::Properties{{"action", "shown-ai-cursor"},
                                                     {"actionSource", "selected-text"},
                                                     {"submissionId", AICursor::submissionId().uuidString()}});
}

}  // namespace Scribora

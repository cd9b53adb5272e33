/*
 * Computes the list of underlines from six published inputs. A change of one of them leads to
 * update(), which reads all six again and hands them to underlinesFor(), a function without state
 * of its own. Hit testing works on the published list, while the corrections stay with the checker
 * and are found by id.
 */
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"

#include "Scribora/overlay-views/OverlayRects.hpp"

#include <algorithm>

namespace Scribora {

using platform::ui::Point;

// A correction broken over two lines has two rectangles; a point in either one hits it.
bool Underline::contains(Point point) const {
    return std::any_of(rects.begin(), rects.end(), [point](const auto& rect) { return rect.contains(point); });
}

// The instance is never deleted, so references to it stay valid while the process exits.
UnderlinesGeometry& UnderlinesGeometry::shared() {
    static auto* instance = new UnderlinesGeometry(Checker::shared(), ScreenOverlay::FocusElementGeometry::shared(),
                                                   UserEventHandler::shared(), ProposalCardState::shared());
    return *instance;
}

UnderlinesGeometry::UnderlinesGeometry(Checker& checker, ScreenOverlay::FocusElementGeometry& focusGeometry,
                                       UserEventHandler& userEvents, ProposalCardState& cardState)
    : checker_(checker), focusGeometry_(focusGeometry), userEvents_(userEvents), cardState_(cardState) {
    // Each source announces before it stores its value: recompute on a later
    // pass, when every source reads as published.
    const auto recompute = [this](const auto&) { update(); };
    // No subscription drops its first value, so the values current at construction already fill
    // the list.
    checker_.correctionProposals.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    focusGeometry_.focusDisplayGeometry.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    focusGeometry_.editorBounds.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    userEvents_.isScrolling.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    userEvents_.isDraggingWindow.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    cardState_.activeProposal.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
}

std::vector<Underline> UnderlinesGeometry::underlinesFor(const Inputs& inputs) {
    std::vector<Underline> result;
    // Without a display there is no conversion, and during a gesture the text moves away from its
    // known rectangles.
    if (!inputs.display || inputs.isScrolling || inputs.isDraggingWindow) return result;
    const CorrectionProposal* active = inputs.activeProposal.correctionProposal();
    result.reserve(inputs.proposals.size());
    for (const auto& proposal : inputs.proposals) {
        auto rects = overlayRectsInsideEditor(proposal.bounds, inputs.display->conversion, inputs.editorBounds);
        // A correction partly out of view is left out whole, and the ones after it are still
        // tried.
        if (!rects) continue;
        result.push_back({proposal.id, proposal.type, std::move(*rects), active && active->id == proposal.id});
    }
    return result;
}

const Underline* UnderlinesGeometry::underlineAt(Point overlayPoint) const {
    // Where underlines overlap, the first in the checker's order wins. The result points into the
    // published list and is good only until update() sets another.
    for (const auto& underline : underlines.get()) {
        if (underline.contains(overlayPoint)) return &underline;
    }
    return nullptr;
}

const CorrectionProposal* UnderlinesGeometry::proposalFor(const Underline& underline) const {
    // This list can already be newer than the underlines, as update() runs on a later pass.
    const auto& proposals = checker_.correctionProposals.get();
    const auto found = std::find_if(proposals.begin(), proposals.end(),
                                    [&underline](const CorrectionProposal& p) { return p.id == underline.proposalID; });
    return found == proposals.end() ? nullptr : &*found;
}

void UnderlinesGeometry::update() {
    auto next = underlinesFor({checker_.correctionProposals.get(), focusGeometry_.focusDisplayGeometry.get(),
                               focusGeometry_.editorBounds.get(), userEvents_.isScrolling.get(),
                               userEvents_.isDraggingWindow.get(), cardState_.activeProposal.get()});
    // The comparison covers isActive, so opening a card publishes a new list though no rectangle
    // moved.
    if (next != underlines.get()) underlines.set(std::move(next));
}

}  // namespace Scribora

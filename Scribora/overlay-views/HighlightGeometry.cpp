/*
 * Works out which rectangles to highlight for the open card's sentences and publishes them. A
 * change in any of five sources schedules update() on the main loop, which reads the current value
 * of all five and passes them to highlightsFor(). That function keeps no state, so the result
 * depends on its inputs and on the bounds the sentences report at that moment.
 */
#include "Scribora/overlay-views/HighlightGeometry.hpp"

#include "Scribora/overlay-views/OverlayRects.hpp"

namespace Scribora {

HighlightGeometry& HighlightGeometry::shared() {
    static auto* instance = new HighlightGeometry(ScreenOverlay::FocusElementGeometry::shared(),
                                                  UserEventHandler::shared(), ProposalCardState::shared());
    return *instance;
}

HighlightGeometry::HighlightGeometry(ScreenOverlay::FocusElementGeometry& focusGeometry, UserEventHandler& userEvents,
                                     ProposalCardState& cardState)
    : focusGeometry_(focusGeometry), userEvents_(userEvents), cardState_(cardState) {
    // Each source announces before it stores its value: recompute on a later
    // pass, when every source reads as published.
    const auto recompute = [this](const auto&) { update(); };
    // The callbacks hold a bare this pointer; subscriptions_ keeps them with the object they call.
    cardState_.activeProposal.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    focusGeometry_.focusDisplayGeometry.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    focusGeometry_.editorBounds.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    userEvents_.isScrolling.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
    userEvents_.isDraggingWindow.publisher().receiveOnMain().sink(recompute).store(subscriptions_);
}

std::vector<SentenceHighlight> HighlightGeometry::highlightsFor(const Inputs& inputs) {
    std::vector<SentenceHighlight> result;
    // An empty result is also what removes highlights already shown, for example when scrolling
    // begins.
    if (!inputs.display || inputs.isScrolling || inputs.isDraggingWindow) return result;
    std::vector<SentenceRangeRef> sentences;
    if (const auto* sentence = inputs.activeProposal.paraphrasingSentenceRange()) {
        sentences.push_back(*sentence);
    } else if (const auto* menu = inputs.activeProposal.coreToolsMenuSentenceRanges()) {
        sentences = *menu;
    }
    for (const auto& sentence : sentences) {
        // A sentence without a result is dropped alone; the others of the menu stay.
        auto rects = overlayRectsInsideEditor(sentence->bounds(), inputs.display->conversion, inputs.editorBounds);
        if (rects) result.push_back({sentence->range, std::move(*rects)});
    }
    return result;
}

void HighlightGeometry::update() {
    auto next = highlightsFor({cardState_.activeProposal.get(), focusGeometry_.focusDisplayGeometry.get(),
                               focusGeometry_.editorBounds.get(), userEvents_.isScrolling.get(),
                               userEvents_.isDraggingWindow.get()});
    // During a scroll, repeated updates compare empty with empty and notify nobody.
    if (next != highlights.get()) highlights.set(std::move(next));
}

}  // namespace Scribora

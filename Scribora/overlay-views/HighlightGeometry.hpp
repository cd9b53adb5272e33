#pragma once

// Where the sentences of the open card stand in the overlay window of the
// focused display: the paraphrased sentence, or the sentences of the
// selection-tools menu, each kept only while the editor shows it whole and
// none while the user scrolls or drags a window. Follows the card, the focus
// geometry and the user's gestures on the main run loop. Main thread only.

#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/Geometry.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <optional>
#include <vector>

namespace Scribora {

struct SentenceHighlight {
    ContentParser::NSRange range;
    // The sentence's rectangles in overlay coordinates, one per visual line.
    std::vector<platform::ui::Rect> rects;
    friend bool operator==(const SentenceHighlight&, const SentenceHighlight&) = default;
};

class HighlightGeometry : public platform::reactive::ObservableObject {
public:
    using DisplayGeometry = ScreenOverlay::FocusElementGeometry::DisplayGeometry;

    // Created on first use, on the shared focus geometry, user event handler
    // and card state; kept until the process ends.
    static HighlightGeometry& shared();
    HighlightGeometry(ScreenOverlay::FocusElementGeometry& focusGeometry, UserEventHandler& userEvents,
                      ProposalCardState& cardState);
    HighlightGeometry(const HighlightGeometry&) = delete;
    HighlightGeometry& operator=(const HighlightGeometry&) = delete;

    // Published only when it changed.
    platform::reactive::Published<std::vector<SentenceHighlight>> highlights{*this, {}};

    struct Inputs {
        const ProposalCardState::ActiveProposal& activeProposal;
        const std::optional<DisplayGeometry>& display;
        platform::ui::Rect editorBounds;
        bool isScrolling = false;
        bool isDraggingWindow = false;
    };
    // The highlights for one state of the inputs; reads the sentences' rectangles.
    static std::vector<SentenceHighlight> highlightsFor(const Inputs& inputs);

private:
    void update();

    ScreenOverlay::FocusElementGeometry& focusGeometry_;
    UserEventHandler& userEvents_;
    ProposalCardState& cardState_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora

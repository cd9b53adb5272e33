#pragma once

// Where the underlines of the focused field stand in the overlay window of
// its display: every correction whose text rectangles all lie inside the
// editor, none while the user scrolls or drags a window, and the one the
// card shows marked active. Follows the checker, the focus geometry, the
// user's gestures and the card on the main run loop. Main thread only.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/Geometry.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <optional>
#include <vector>

namespace Scribora {

// What drawing and hit testing need of a correction; the correction itself
// stays with the checker (`UnderlinesGeometry::proposalFor`).
struct Underline {
    std::string proposalID;
    RuleType type;
    // The proposal's text rectangles in overlay coordinates, one per visual line.
    std::vector<platform::ui::Rect> rects;
    bool isActive = false;

    bool contains(platform::ui::Point point) const;
    friend bool operator==(const Underline&, const Underline&) = default;
};

class UnderlinesGeometry : public platform::reactive::ObservableObject {
public:
    using DisplayGeometry = ScreenOverlay::FocusElementGeometry::DisplayGeometry;

    // Created on first use, on the shared checker, focus geometry, user event
    // handler and card state; kept until the process ends.
    static UnderlinesGeometry& shared();
    UnderlinesGeometry(Checker& checker, ScreenOverlay::FocusElementGeometry& focusGeometry,
                       UserEventHandler& userEvents, ProposalCardState& cardState);
    UnderlinesGeometry(const UnderlinesGeometry&) = delete;
    UnderlinesGeometry& operator=(const UnderlinesGeometry&) = delete;

    // Published only when it changed.
    platform::reactive::Published<std::vector<Underline>> underlines{*this, {}};

    struct Inputs {
        const std::vector<CorrectionProposal>& proposals;
        const std::optional<DisplayGeometry>& display;
        platform::ui::Rect editorBounds;
        bool isScrolling = false;
        bool isDraggingWindow = false;
        const ProposalCardState::ActiveProposal& activeProposal;
    };
    // The underlines for one state of the inputs.
    static std::vector<Underline> underlinesFor(const Inputs& inputs);

    // The drawn underline whose text rectangles contain the overlay point.
    const Underline* underlineAt(platform::ui::Point overlayPoint) const;
    // The checker's correction an underline marks; none once the checker no longer has it.
    const CorrectionProposal* proposalFor(const Underline& underline) const;

private:
    void update();

    Checker& checker_;
    ScreenOverlay::FocusElementGeometry& focusGeometry_;
    UserEventHandler& userEvents_;
    ProposalCardState& cardState_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora

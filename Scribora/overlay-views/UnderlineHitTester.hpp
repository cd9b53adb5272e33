#pragma once

// The pointer over the underlines: a click or a debounced move over a drawn
// correction opens its card, anywhere else closes the card, and while the
// pointer is on the open card or in the zone around it nothing changes. The
// underline windows let every mouse event through, so this follows the user
// event handler's events in other applications. The card is the shared card
// controller's: its panel's frame and visibility decide the zone, and it
// shows and closes the cards. Main thread only.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/Geometry.hpp"

#include <optional>

namespace Scribora {

// The zone around the card panel (platform coordinates, y upwards) in which
// the pointer keeps the card open: 8 points beyond its left and right edges,
// 156 high, from 8 points below its bottom edge, or from 148 points below its
// top edge when the card sits at the top of its panel.
platform::ui::Rect cardKeepOpenZone(const platform::ui::Rect& panelFrame, bool alignTop);

// Whether the pointer leaves the card as it is: the panel is visible (its
// frame given) and the card is hovered or the pointer lies in the zone.
bool pointerKeepsCard(const std::optional<platform::ui::Rect>& visiblePanelFrame, bool isCardHovered, bool alignTop,
                      platform::ui::Point screenPoint);

class UnderlineHitTester {
public:
    using Event = platform::appkit::Event;
    using Screen = platform::appkit::Screen;

    // What one pointer event asks of the card.
    struct Outcome {
        enum class Kind { keepCard, showCorrection, closeCard };
        Kind kind = Kind::keepCard;
        // The correction to show.
        std::optional<CorrectionProposal> correction;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    UnderlineHitTester(UnderlinesGeometry& underlines, ScreenOverlay::FocusElementGeometry& focusGeometry,
                       UserEventHandler& userEvents, ProposalCardState& cardState, AXMonitor& accessibility);
    UnderlineHitTester(const UnderlineHitTester&) = delete;
    UnderlineHitTester& operator=(const UnderlineHitTester&) = delete;

    // One click or debounced move; after a click, the click's side effects
    // in the focused application.
    Outcome handle(const Event& event, const std::optional<Screen>& screen, bool isClick);

    // The correction whose drawn rectangles hold the overlay point, else close.
    static Outcome pick(const UnderlinesGeometry& underlines, platform::ui::Point overlayPoint);

private:
    void perform(const Outcome& outcome);

    UnderlinesGeometry& underlines_;
    ScreenOverlay::FocusElementGeometry& focusGeometry_;
    UserEventHandler& userEvents_;
    ProposalCardState& cardState_;
    AXMonitor& accessibility_;
    platform::foundation::Logger log_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora

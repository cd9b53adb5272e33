/*
 * Turns clicks and pointer moves into one of three outcomes for the proposal card: keep, show or
 * close. handle() first asks whether the pointer is on or near the visible card; if not, pick()
 * looks for an underline and perform() carries the result out. The zone around the card is tested
 * in screen coordinates with y upwards, the underlines in overlay coordinates, so the event's
 * location is converted separately for each.
 */
#include "Scribora/overlay-views/UnderlineHitTester.hpp"

#include "Scribora/menu-bar/UserMouseMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/appkit/Window.hpp"

namespace Scribora {

using platform::ui::Point;
using platform::ui::Rect;

namespace {

constexpr double kZoneMargin = 8;
constexpr double kZoneHeight = 156;
// From the panel's top edge down to the zone's bottom edge when the card sits at the top.
constexpr double kTopAlignedZoneDrop = 148;

// The event's location in platform screen coordinates.
Point screenLocation(const platform::appkit::Event& event) {
    Point point = event.locationInWindow;
    // Events of the global monitor carry no window: they are in screen coordinates already.
    if (event.window) {
        // A point at (10, 20) in a window whose frame starts at (300, 400) becomes (310, 420).
        const Rect frame = event.window->frame();
        point = {point.x + frame.x, point.y + frame.y};
    }
    return point;
}

}  // namespace

Rect cardKeepOpenZone(const Rect& panelFrame, bool alignTop) {
    // For a panel from y 300 to 500, a card at the top gives a zone from 500 - 148 = 352 to 508, 8
    // above the panel. Otherwise the zone runs from 292 to 448.
    const double bottom = alignTop ? panelFrame.maxY() - kTopAlignedZoneDrop : panelFrame.minY() - kZoneMargin;
    return {panelFrame.minX() - kZoneMargin, bottom, panelFrame.width + 2 * kZoneMargin, kZoneHeight};
}

bool pointerKeepsCard(const std::optional<Rect>& visiblePanelFrame, bool isCardHovered, bool alignTop,
                      Point screenPoint) {
    // Tested first, so a hover flag left set on a hidden panel keeps nothing.
    if (!visiblePanelFrame) return false;
    return isCardHovered || cardKeepOpenZone(*visiblePanelFrame, alignTop).contains(screenPoint);
}

UnderlineHitTester::UnderlineHitTester(UnderlinesGeometry& underlines,
                                       ScreenOverlay::FocusElementGeometry& focusGeometry,
                                       UserEventHandler& userEvents, ProposalCardState& cardState,
                                       AXMonitor& accessibility)
    : underlines_(underlines),
      focusGeometry_(focusGeometry),
      userEvents_(userEvents),
      cardState_(cardState),
      accessibility_(accessibility),
      log_(appLogger("UnderlineHitTester")) {
    // The handlers capture `this`, so their subscriptions are held by the tester itself.
    userEvents_.onClickEvent
        .sink([this](const ScreenEvent& click) { handle(click.event, click.screen, true); })
        .store(subscriptions_);
    userEvents_.onMouseMoveEvent
        .sink([this](const ScreenEvent& move) { handle(move.event, move.screen, false); })
        .store(subscriptions_);
}

UnderlineHitTester::Outcome UnderlineHitTester::pick(const UnderlinesGeometry& underlines, Point overlayPoint) {
    // An underline whose correction the checker has dropped counts as no hit and closes the card.
    if (const Underline* underline = underlines.underlineAt(overlayPoint)) {
        if (const CorrectionProposal* proposal = underlines.proposalFor(*underline)) {
            return {Outcome::Kind::showCorrection, *proposal};
        }
    }
    return {Outcome::Kind::closeCard, std::nullopt};
}

UnderlineHitTester::Outcome UnderlineHitTester::handle(const Event& event, const std::optional<Screen>&,
                                                       bool isClick) {
    const auto& panel = ProposalCardController::shared().window;
    const auto panelFrame = panel.isVisible() ? std::optional<Rect>(panel.frame()) : std::nullopt;
    // The early return also skips the click's side effects: a click on the card isn't treated as
    // one in the focused application.
    if (pointerKeepsCard(panelFrame, cardState_.isCardHovered, cardState_.alignTop.get(), screenLocation(event))) {
        return {};
    }
    const Point overlayPoint = UserMouseMonitor::clickLocation(event, focusGeometry_.focusDisplayGeometry.get());
    const Outcome outcome = pick(underlines_, overlayPoint);
    perform(outcome);
    if (isClick) {
        if (const auto& focus = accessibility_.focus.get()) userEvents_.handleClickSideEffects(focus->app);
    }
    return outcome;
}

// keepCard matches neither branch and leaves the card alone. showCorrection relies on pick()
// having filled in the correction.
void UnderlineHitTester::perform(const Outcome& outcome) {
    auto& cards = ProposalCardController::shared();
    if (outcome.kind == Outcome::Kind::showCorrection) {
        log_.debug("%s > correction under the pointer: %s", "handle(event:screen:isClick:)", outcome.correction->id);
        cards.showCorrectionCard(*outcome.correction);
    } else if (outcome.kind == Outcome::Kind::closeCard) {
        cards.closeCard(false);
    }
}

}  // namespace Scribora

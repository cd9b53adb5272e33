/*
 * Drives the one card panel from the shared card state. The constructor subscribes to the active
 * proposal and to text changes: a new proposal moves, places or hides the panel, and a text change
 * closes the card. The show functions write the state first, then place the panel and order it
 * front. Setting the state to none is enough to hide the panel, because the subscription does it.
 * Code that assigns the active proposal must therefore expect the handler here to run.
 */
#include "Scribora/proposal-cards/ProposalCardController.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/focus-tracking/WordHelper.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/CorrectionActions.hpp"
#include "Scribora/proposal-cards/ProposalCardView.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

#include <chrono>

namespace Scribora {

using namespace std::chrono_literals;
using platform::runtime::Task;
using ActiveProposal = ProposalCardState::ActiveProposal;

namespace {

constexpr const char* kWordBundleID = "com.microsoft.Word";

// Word shows a spelling pop-up of its own over the text; it may take a moment
// to appear, so it is closed at once and twice more.
Task<void> closeWordPopups(platform::accessibility::AXUIElement element) {
    // With these waits the attempts fall at about 0, 200 and 700 ms. Cancelling during a wait
    // skips the remaining ones and ends the task without an error.
    try {
        WordHelper::closeSpellcheckerPopup(element);
        co_await platform::runtime::sleep(200ms);
        WordHelper::closeSpellcheckerPopup(element);
        co_await platform::runtime::sleep(500ms);
        WordHelper::closeSpellcheckerPopup(element);
    } catch (const platform::runtime::CancellationError&) {
    }
}

// Closes the open card, waits for the scroll to finish and only then shows the correction. The
// proposal is taken by value, so it lives in the coroutine across the await.
Task<void> openNearestCorrection(CorrectionProposal proposal) {
    auto& state = ProposalCardState::shared();
    if (!state.activeProposal->isNone()) state.activeProposal = ActiveProposal::none();
    auto scrolling = MatchNavigationHelper::shared().scrollToParsedTextLocation(
        proposal.locationInElement, proposal.totalElementLength, proposal.textPart, false);
    co_await scrolling;
    ProposalCardController::shared().showCorrectionCard(proposal);
}

// The primary screen's height turns a top-down y into a bottom-up one.
double flippedY(double y) {
    // On a primary screen 900 high, a y of 200 becomes 700. With no screen at all, y is returned
    // unchanged.
    const auto screens = platform::appkit::Screen::screens();
    return screens.empty() ? y : screens.front().frame.height - y;
}

}  // namespace

ProposalCardController& ProposalCardController::shared() {
    static ProposalCardController instance;
    return instance;
}

ProposalCardController::ProposalCardController()
    : cardState(ProposalCardState::shared()), log_(appLogger("ProposalCardController")),
      axMonitor_(AXMonitor::shared()), content_(std::make_shared<ProposalCardView>(cardState)) {
    window.setWindowActionDelegate(this);
    // The closure shares ownership of the content, so the hosting view can render it independently
    // of the controller's own pointer.
    auto hosting = std::make_shared<platform::appkit::HostingView>([content = content_] { return content->body(); });
    hosting->accessibility().title = "ProposalCard";
    hosting->accessibility().identifier = "ProposalCard";
    hosting->accessibility().isElement = true;
    // The panel added itself to the application's accessibility children.
    window.setContentView(hosting);
    window.orderOut();

    // The subscriptions hold a weak reference and check it on each call, so they do not keep the
    // controller alive.
    platform::appkit::WeakRef<ProposalCardController> self(this);
    storage_.push_back(cardState.activeProposal.sink([self](const ActiveProposal& proposal) {
        if (auto* controller = self.get()) controller->activeProposalDidChange(proposal);
    }));
    storage_.push_back(axMonitor_.textChanged.sink([self](auto) {
        if (auto* controller = self.get()) controller->closeCard(false);
    }));
}

void ProposalCardController::activeProposalDidChange(const ActiveProposal& proposal) {
    // The handler runs before the new value is stored, so the state still holds the proposal shown
    // until now and the two can be compared.
    const ActiveProposal& shown = cardState.activeProposal;
    if (const auto* correction = proposal.correctionProposal()) {
        const auto* shownCorrection = shown.correctionProposal();
        // The same id means the shown correction has been updated, and the panel just follows its
        // new bounds. Another correction is not placed here: showCorrectionCard does that once the
        // value is stored.
        if (shownCorrection && shownCorrection->id == correction->id) {
            updateCardPosition(correction->bounds, false);
        } else {
            closeWordPopupsIfNeeded(*correction);
        }
    } else if (const auto* sentence = proposal.paraphrasingSentenceRange()) {
        const auto* shownSentence = shown.paraphrasingSentenceRange();
        // The same range means the same sentence, perhaps moved on screen, so the panel is placed
        // at once without being ordered front again.
        if (shownSentence && (*shownSentence)->range == (*sentence)->range) {
            updateCardPosition((*sentence)->bounds(), true);
        } else {
            // Placed once the new value is stored, so that the content
            // measured for the wide card is the paraphrasing card's.
            platform::appkit::WeakRef<ProposalCardController> self(this);
            platform::runtime::Executor::main().post([self, sentence = *sentence] {
                auto* controller = self.get();
                if (!controller) return;
                controller->updateCardPosition(sentence->bounds(), true);
                controller->window.orderFrontRegardless();
            });
        }
    } else if (proposal.isNone()) {
        window.orderOut();
    }
}

void ProposalCardController::closeWordPopupsIfNeeded(const CorrectionProposal& proposal) {
    const auto& focus = axMonitor_.focus.get();
    // Runs only while Word has the focus and the proposal knows its text part, whose element is
    // needed to find the pop-up.
    if (!focus || focus->app.appInfo.bundleID != kWordBundleID || !proposal.textPart) return;
    // One task is kept at a time; a further correction replaces the earlier one.
    wordPopupTask_.emplace(closeWordPopups(proposal.textPart->element));
}

void ProposalCardController::showCorrectionCard(const CorrectionProposal& proposal) {
    cardState.setActiveCorrection(proposal);
    // Points into the stored value, so nothing between here and the event may assign the active
    // proposal. Placing the panel changes only `alignTop`.
    const auto* active = cardState.activeProposal->correctionProposal();
    if (!active) return;
    updateCardPosition(active->bounds, false);
    window.orderFrontRegardless();
    sendCardInteraction("opened", "underline_hover", *active);
}

void ProposalCardController::toggleCorrectionCardFromShortcut(std::int64_t selectionLocation) {
    // Setting the state is enough here: the subscription hides the panel.
    if (cardState.activeProposal->correctionProposal()) {
        cardState.activeProposal = ActiveProposal::none();
        return;
    }
    auto nearest = CorrectionActions::shared().closestProposal(selectionLocation);
    // With no correction to open, the shortcut still closes a card of another kind.
    if (!nearest) {
        closeCard(false);
        return;
    }
    shortcutTask_.emplace(openNearestCorrection(std::move(*nearest)));
}

void ProposalCardController::closeCard(bool byCloseButton) {
    const ActiveProposal& active = cardState.activeProposal;
    const bool isMailSmartReply = std::holds_alternative<ActiveProposal::MailSmartReply>(active.value());
    if (isMailSmartReply) {
        // Sent before the visibility check, so a smart reply whose panel never appeared is
        // reported too. Any close other than by its own button, a text change included, carries
        // the clicked-outside source.
        Tracker::shared().trackEvent(
            TrackerEvent::smart_reply_interaction, TrackerEventContext::smart_reply_card, false, TrackerEventType::user,
            focusedAppBundleID(), std::nullopt,
            Tracker::Properties{{"action", "closed-smart-reply"},
                                {"actionSource", byCloseButton ? "clicked-close-smart-reply" : "clicked-outside-smart-reply"}});
    }
    if (active.isNone()) return;
    if (window.isVisible()) {
        window.orderOut();
        // Checked again after hiding, so that a state already at none is not assigned a second
        // time and its subscribers are not told twice.
        if (!cardState.activeProposal->isNone()) cardState.activeProposal = ActiveProposal::none();
        return;
    }
    // A hidden panel keeps a correction or paraphrasing card that is about to
    // be shown; a menu or a smart reply that could not be placed is over.
    const bool isMenu = std::holds_alternative<ActiveProposal::CoreToolsMenu>(active.value());
    if (isMenu || isMailSmartReply) cardState.activeProposal = ActiveProposal::none();
}

void ProposalCardController::showMailSmartReplyCard() {
    // Stored before placing. If no screen or anchor is found below, the state remains a smart
    // reply with a hidden panel, and the next closeCard resets it.
    cardState.activeProposal = ActiveProposal::mailSmartReply();
    const platform::ui::Rect widget = WidgetGeometryState::shared().widgetFrame;
    const auto screen = screenUnderMouse();
    if (!screen) return;
    // In bottom-up coordinates the "bottom" of the point is the widget's top edge.
    const TextRect widgetRect(widget.x, widget.y, widget.width, widget.height);
    const auto anchor = bottomLeftPoint({widgetRect});
    if (!anchor) return;
    // The anchor's y is passed as it is, because the widget's frame is already bottom-up;
    // updateCardPosition gets top-down rectangles and has to flip it.
    const auto state = window.positionNextToWidget(true, {widgetRect}, {anchor->x, anchor->y}, screen->visibleFrame);
    cardState.alignTop = state == ProposalCardWindow::WindowState::openUnder;
    window.orderFrontRegardless();
}

// Without a screen under the mouse, or without an anchor from the rectangles, the panel and
// `alignTop` stay as they were. Only the anchor point is flipped; the rectangles are handed on
// top-down.
void ProposalCardController::updateCardPosition(const std::vector<TextRect>& rects, bool wide) {
    const auto screen = screenUnderMouse();
    if (!screen) return;
    const auto anchor = bottomLeftPoint(rects);
    if (!anchor) return;
    const auto state = window.position(wide, rects, {anchor->x, flippedY(anchor->y)}, screen->visibleFrame);
    cardState.alignTop = state == ProposalCardWindow::WindowState::openUnder;
}

void ProposalCardController::onClick() { MenuBarExtraController::shared().closePopoverIfShown(); }

}  // namespace Scribora

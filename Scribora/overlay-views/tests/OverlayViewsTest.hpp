#pragma once

// What the overlay-view tests run on: the focus-tracking test's world, the
// screens of a test (the primary one and one to its right), the plain
// editor fixture focused, the monitors and geometries wired as in the
// application (the card state is the shared one the card controller shows),
// and corrections made from the editor's character cells.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/ProposalProcessor.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "Scribora/menu-bar/ScreenConfigurationMonitor.hpp"
#include "Scribora/overlay-views/HighlightGeometry.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "screen-overlay/DisplayLinkTimer.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/ScreenConfigurationMonitor.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "testing/TestScreens.hpp"

#include <chrono>
#include <string>

namespace Scribora::testing {

namespace ui = platform::ui;
using platform::appkit::Screen;

using test_support::makeScreen;

inline const Screen kPrimary = makeScreen({0, 0, 1440, 900}, 1);
inline const Screen kRight = makeScreen({1440, 0, 1920, 1080}, 2);
inline constexpr auto kFrame = std::chrono::nanoseconds(16'666'667);

// The plain editor: "This is an test of the the checker." on its first line,
// "Here is a speling mistake in view." on its ninth, and "far bellow" on its
// twenty-fifth, below the scroll area.
inline constexpr ContentParser::NSRange kAnRange{8, 2};
inline constexpr ContentParser::NSRange kTheTheRange{19, 7};
inline constexpr ContentParser::NSRange kSpelingRange{204, 7};
inline constexpr ContentParser::NSRange kBellowRange{495, 6};
// Where the editor's text area starts.
inline constexpr ui::Point kBodyOrigin{154, 132};

class OverlayViewsTest : public FocusTrackingTest {
protected:
    OverlayViewsTest() {
        Screen::setScreens({kPrimary, kRight});
        loop.runUntilIdle();
        events.setDelegate(&handler);
        events.start();
        editorApp = loadFile("plain-editor.json");
        body = node(editorApp, "body");
        simulated.activate(editorApp);
        loop.advance(std::chrono::milliseconds(700));
        // The application's provider: the editor element of the focused field.
        geometry.start([this]() -> std::optional<AXUIElement> {
            const auto focused = simulated.focusedElement(editorApp);
            if (!focused) return std::nullopt;
            return editorElement(simulated.bundleIdentifier(editorApp), AXUIElement::forNode(*focused));
        });
        loop.advance(kFrame);
    }
    ~OverlayViewsTest() override {
        auto& checker = Checker::shared();
        checker.correctionProposals.set({});
        checker.sentenceRanges.set({});
        checker.parsedTree.reset();
        cardState.activeProposal = ProposalCardState::ActiveProposal::none();
        cardState.alignTop = true;
        cardState.isCardHovered = false;
        loop.runUntilIdle();
    }

    // A correction of the editor's text at `range`, with its rectangles as
    // they are on screen now (what the checker's processing gives).
    CorrectionProposal correction(const std::string& id, RuleType type, ContentParser::NSRange range) const {
        CorrectionProposal proposal;
        proposal.id = id;
        proposal.type = type;
        proposal.absoluteElementLocation = range.location;
        proposal.parsedRange = range;
        proposal.bounds = AccessibilityExtensions::lineRects(AXUIElement::forNode(body), {range.location, range.length},
                                                             false)
                              .value_or(std::vector<platform::accessibility::Rect>{});
        return proposal;
    }

    // What the checker's repositioning does: the same corrections at their
    // text's current rectangles.
    void repositionCorrections() {
        auto proposals = Checker::shared().correctionProposals.get();
        for (auto& proposal : proposals) proposal = correction(proposal.id, proposal.type, proposal.parsedRange);
        Checker::shared().correctionProposals.set(std::move(proposals));
        loop.runUntilIdle();
    }

    // Where `length` characters from `column` of the editor's `line` lie in
    // the primary screen's overlay (its top-left corner is the global
    // origin), as the editor lays them out where its window starts, moved by (dx, dy).
    ui::Rect cells(int line, int column, int length, double dx = 0, double dy = 0) const {
        const auto layout = simulated.layout(body);
        const auto bounds = layout->boundsForRange({layout->rangeForLine(line)->location + column, length});
        const auto frame = simulated.node(body)->frame;
        return {bounds->minX() - frame->minX() + kBodyOrigin.x + dx, bounds->minY() - frame->minY() + kBodyOrigin.y + dy,
                bounds->width(), bounds->height()};
    }

    // A rectangle as the checker keeps a mistake's: rounded to half points.
    static ui::Rect asChecked(ui::Rect rect) {
        return {ProposalProcessor::roundedToHalf(rect.x), ProposalProcessor::roundedToHalf(rect.y),
                ProposalProcessor::roundedToHalf(rect.width), ProposalProcessor::roundedToHalf(rect.height)};
    }

    // A point of the primary screen's overlay as the simulated desktop takes it.
    static desktop::Point global(ui::Point point) { return {point.x, point.y}; }

    UserEventMonitor events;
    AXMonitor accessibility{events};
    UserEventHandler handler{accessibility};
    ScreenOverlay::DisplayLinkTimer timer;
    ScreenOverlay::ScreenConfigurationMonitor overlayScreens;
    ScreenOverlay::FocusElementGeometry geometry{timer, overlayScreens};
    ScreenConfigurationMonitor screens;
    // The card controller's, as in the application.
    ProposalCardState& cardState = ProposalCardState::shared();
    UnderlinesGeometry underlines{Checker::shared(), geometry, handler, cardState};
    HighlightGeometry highlights{geometry, handler, cardState};
    ProcessId editorApp = 0;
    NodeId body = 0;
};

}  // namespace Scribora::testing

/*
 * Sizes the card panel to its content and places it by the text or by the floating widget. Both
 * placement methods store their inputs, take a size from cardSize, choose over or under, pull the
 * panel back from the right edge and hand the frame to place. The size comes first, because the
 * fit tests and the final position depend on it. Without a content view they return closed and
 * leave the stored placement as it was.
 */
#include "Scribora/proposal-cards/ProposalCardWindow.hpp"

#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/appkit/HostingView.hpp"

#include <algorithm>

namespace Scribora {

using platform::appkit::BackingStoreType;
using platform::appkit::WindowCollectionBehavior;
using platform::appkit::WindowLevel;
using platform::appkit::WindowStyleMask;
using platform::ui::Size;

namespace {

// The card inside the panel's content.
constexpr const char* kCardIdentifier = "ProposalCardController";

// The height of the text: from the highest top to the lowest bottom edge.
double textHeight(const std::vector<ProposalCardWindow::TextRect>& rects) {
    // An empty list has no front() to read; zero puts a card that opens over just yPadding above
    // the anchor. Rectangles from 100 to 118 and from 122 to 140 give 40.
    if (rects.empty()) return 0;
    auto top = rects.front().minY(), bottom = rects.front().maxY();
    for (const auto& rect : rects) {
        top = std::min(top, rect.minY());
        bottom = std::max(bottom, rect.maxY());
    }
    return bottom - top;
}

}  // namespace

const char* toString(ProposalCardWindow::WindowState state) {
    switch (state) {
    case ProposalCardWindow::WindowState::openOver: return "openOver";
    case ProposalCardWindow::WindowState::openUnder: return "openUnder";
    case ProposalCardWindow::WindowState::closed: return "closed";
    }
    return "closed";
}

ProposalCardWindow::ProposalCardWindow()
    : Panel({}, WindowStyleMask::nonactivatingPanel | WindowStyleMask::fullSizeContentView,
            BackingStoreType::buffered, true),
      log_(appLogger("ProposalCardWindow")) {
    backgroundColor = platform::ui::Color::clear();
    isOpaque = false;
    isMovable = false;
    setFloatingPanel(true);
    // In AppKit, making a panel floating also sets its level, so the higher level has to be set
    // afterwards.
    setLevel(WindowLevel(WindowLevel::floating + 1));
    hidesOnDeactivate = false;
    becomesKeyOnlyIfNeeded = true;
    auto behavior = collectionBehavior();
    behavior.insert(WindowCollectionBehavior::fullScreenAuxiliary);
    setCollectionBehavior(behavior);
    titleVisibility = platform::appkit::WindowTitleVisibility::hidden;
    titlebarAppearsTransparent = true;
    isMovableByWindowBackground = false;
    acceptsMouseMovedEvents = true;
    orderFrontRegardless();
    allowsToolTipsWhenApplicationIsInactive = true;
    setDelegate(this);
    addToAppAccessibilityChildren(*this);
}

void ProposalCardWindow::mouseDown(const platform::appkit::Event& event) {
    // onClick may end up destroying the panel, so self is tested before the base class handles the
    // event.
    platform::appkit::WeakRef<ProposalCardWindow> self(this);
    if (auto* delegate = windowActionDelegate_.get()) delegate->onClick();
    if (self) Panel::mouseDown(event);
}

void ProposalCardWindow::windowWillClose(platform::appkit::Window&) {
    displayBounds = {};
    matchFrames.clear();
    windowState = WindowState::closed;
}

Size ProposalCardWindow::cardSize(bool wide, const Rect& visibleFrame) const {
    auto* hosting = dynamic_cast<platform::appkit::HostingView*>(contentView());
    // A wide card has a fixed height and takes only its width from the element found under
    // kCardIdentifier. Without a hosting view both shapes fall back on their constants.
    if (wide) {
        double width = kWideWidth;
        if (hosting) {
            if (const auto card = hosting->host().find(kCardIdentifier)) width = std::max(width, card->frame.width);
        }
        return {width, kWideHeight};
    }
    // The narrow card grows to what its content needs, never past the visible
    // frame: a longer row then truncates inside the card.
    Size size{kNarrowWidth, kNarrowHeight};
    if (hosting) {
        const Size fitting = hosting->fittingSize();
        size = {std::max(size.width, fitting.width), std::max(size.height, fitting.height)};
    }
    // The cap leaves a padding on both sides: a visible width of 320 allows 304. A frame no larger
    // than the two paddings sets no cap, since the result would be zero or negative.
    if (visibleFrame.width > 2 * xPadding) size.width = std::min(size.width, visibleFrame.width - 2 * xPadding);
    if (visibleFrame.height > 2 * yPadding) size.height = std::min(size.height, visibleFrame.height - 2 * yPadding);
    return size;
}

// For x 200, width 240 and a right edge at 320 the overhang is 120, so x becomes 200 - 128 = 72
// and the panel ends at 312.
double ProposalCardWindow::keptInside(double x, double width, const Rect& visibleFrame) const {
    // Tested with the width being placed: the width shown before may be a
    // narrow card's, which would let a wide one hang past the edge.
    if (x + width > visibleFrame.maxX()) x -= x + width - visibleFrame.maxX() + xPadding;
    return x;
}

void ProposalCardWindow::place(double x, double y, Size size) {
    setFrame({x, y, size.width, size.height}, true);
    setFrameOrigin({x, y});
}

ProposalCardWindow::WindowState ProposalCardWindow::position(bool wide, const std::vector<TextRect>& frames,
                                                             Point anchor, Rect visibleFrame) {
    if (!contentView()) return WindowState::closed;
    displayBounds = visibleFrame;
    matchFrames = frames;
    const Size size = cardSize(wide, visibleFrame);
    double x = std::max(anchor.x, visibleFrame.minX());
    const bool fitsBelow = anchor.y - size.height >= visibleFrame.minY();
    const bool fitsAbove = anchor.y + size.height + 2 * yPadding < visibleFrame.maxY();
    // With the anchor at 100, a height of 240 and a frame from 0 to 876, below would start at -140
    // while above needs 356, so the card opens over; text 20 high then puts its lower edge at 128.
    windowState = (fitsBelow || !fitsAbove) ? WindowState::openUnder : WindowState::openOver;
    const double y = windowState == WindowState::openUnder ? anchor.y - size.height - yPadding
                                                           : anchor.y + textHeight(frames) + yPadding;
    x = keptInside(x, size.width, visibleFrame);
    place(x, y, size);
    return windowState;
}

ProposalCardWindow::WindowState ProposalCardWindow::positionNextToWidget(bool wide, const std::vector<TextRect>& frames,
                                                                         Point anchor, Rect visibleFrame) {
    if (!contentView()) return WindowState::closed;
    displayBounds = visibleFrame;
    matchFrames = frames;
    const Rect widget = WidgetGeometryState::shared().widgetFrame;
    const std::int64_t snapIndex = WidgetState::shared().snapTargetIndex;
    const Size size = cardSize(wide, visibleFrame);
    double x = std::max(anchor.x + kWidgetGap, visibleFrame.minX());
    // The anchor is the widget's top edge, so going under must clear the widget too: top 800,
    // widget 40 and card 240 give 520, and after the padding the card's top is at 752, 8 under the
    // widget.
    const double yBelow = anchor.y - size.height - widget.height;
    // Counts every index from kBottomLeft up as a bottom one, so the order of the snap constants
    // matters.
    const bool onBottomSnapPoint = snapIndex >= WidgetState::kBottomLeft;
    const bool overFits = yBelow < visibleFrame.minY() && anchor.y + size.height + 2 * yPadding < visibleFrame.maxY();
    windowState = (onBottomSnapPoint || overFits) ? WindowState::openOver : WindowState::openUnder;
    const double y = windowState == WindowState::openOver ? anchor.y + yPadding : yBelow - yPadding;
    // The card now ends near the widget's right edge: for an edge at 1400 and width 240, x is
    // 1152.
    if (snapIndex == WidgetState::kTopRight || snapIndex == WidgetState::kBottomRight)
        x = widget.maxX() - size.width - xPadding;
    x = keptInside(x, size.width, visibleFrame);
    place(x, y, size);
    return windowState;
}

}  // namespace Scribora

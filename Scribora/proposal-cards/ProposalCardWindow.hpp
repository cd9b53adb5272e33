#pragma once

// The one floating panel that shows every proposal card. It never becomes key
// or main, floats one level above the floating windows, and places itself
// under or over the text it belongs to, or beside the floating widget.
// Rectangles of text come in top-down accessibility coordinates; the anchor
// and the visible frame in the window system's bottom-up screen coordinates.

#include "Scribora/ui-components/WindowActionDelegate.hpp"
#include "platform/accessibility/AXValue.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/foundation/Logger.hpp"

#include <vector>

namespace Scribora {

class ProposalCardWindow final : public platform::appkit::Panel, public platform::appkit::WindowDelegate {
public:
    using Point = platform::ui::Point;
    using Rect = platform::ui::Rect;
    // Text on screen, top-down.
    using TextRect = platform::accessibility::Rect;

    enum class WindowState { openOver, openUnder, closed };

    static constexpr double kNarrowWidth = 240, kNarrowHeight = 240;
    static constexpr double kWideWidth = 440, kWideHeight = 280;
    // The gap between the widget's left edge and a card beside it.
    static constexpr double kWidgetGap = 56;

    ProposalCardWindow();

    WindowActionDelegate* windowActionDelegate() const { return windowActionDelegate_.get(); }
    void setWindowActionDelegate(WindowActionDelegate* delegate) { windowActionDelegate_ = delegate; }

    const double xPadding = 8;
    const double yPadding = 8;
    // What the last placement used, and where it put the panel.
    Rect displayBounds;
    std::vector<TextRect> matchFrames;
    WindowState windowState = WindowState::closed;

    // Under the text when it fits there, else over it when that fits, else
    // under it all the same. The anchor is the lower-left point of the text.
    WindowState position(bool wide, const std::vector<TextRect>& matchFrames, Point anchor, Rect visibleFrame);
    // Beside the floating widget, on its side of the editor; the anchor is the
    // widget's left and top edges.
    WindowState positionNextToWidget(bool wide, const std::vector<TextRect>& matchFrames, Point anchor,
                                     Rect visibleFrame);

    bool canBecomeKeyWindow() const override { return false; }
    bool canBecomeMainWindow() const override { return false; }
    // The delegate hears of the click first, then the panel handles it.
    void mouseDown(const platform::appkit::Event& event) override;
    void windowWillClose(platform::appkit::Window&) override;

private:
    // The card's size, grown to the content's own size when it needs more,
    // so that it is never cut off; the narrow card stays inside the visible frame.
    platform::ui::Size cardSize(bool wide, const Rect& visibleFrame) const;
    // Moves the panel left so that it ends `xPadding` inside the visible frame.
    double keptInside(double x, double width, const Rect& visibleFrame) const;
    void place(double x, double y, platform::ui::Size size);

    platform::foundation::Logger log_;
    platform::appkit::WeakRef<WindowActionDelegate> windowActionDelegate_;
};

const char* toString(ProposalCardWindow::WindowState state);

}  // namespace Scribora

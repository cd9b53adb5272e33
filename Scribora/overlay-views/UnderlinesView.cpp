#include "Scribora/overlay-views/UnderlinesView.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// A view covering `rect` of the overlay, placed from the overlay's top-left corner.
ui::View placed(ui::View view, const ui::Rect& rect) {
    return view.frame(rect.width, rect.height).offset(rect.x, rect.y);
}

ui::View underlineView(const Underline& underline) {
    const ui::Color color = underline.proposal.type.color().color();
    const double lineWidth = underline.isActive ? UnderlinesView::kActiveLineWidth : UnderlinesView::kLineWidth;
    ui::ViewList parts;
    for (const auto& rect : underline.rects) {
        if (underline.isActive) parts.push_back(placed(ui::View(color.opacity(UnderlinesView::kActiveFillOpacity)), rect));
        const double width = std::min(lineWidth, rect.height);
        parts.push_back(placed(ui::View(color), {rect.x, rect.maxY() - width, rect.width, width}));
    }
    return ui::ZStack(ui::Alignment::topLeading(), std::move(parts))
        .accessibilityIdentifier("underline." + underline.proposal.id)
        .accessibilityValue(underline.isActive ? "active" : "");
}

}  // namespace

ui::View UnderlinesView::body() const {
    ui::ViewList views;
    views.reserve(underlines.size());
    for (const auto& underline : underlines) views.push_back(underlineView(underline));
    return ui::ZStack(ui::Alignment::topLeading(), std::move(views)).allowsHitTesting(false);
}

}  // namespace Scribora

#include "Scribora/overlay-views/UnderlinesView.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// A view covering `rect` of the overlay, placed from the overlay's top-left corner.
ui::View placed(ui::View view, const ui::Rect& rect) {
    return view.frame(rect.width, rect.height).offset(rect.x, rect.y);
}

ui::View lineUnder(const ui::Color& color, const ui::Rect& rect, double lineWidth) {
    const double width = std::min(lineWidth, rect.height);
    return placed(ui::View(color), {rect.x, rect.maxY() - width, rect.width, width});
}

ui::View underlineView(const Underline& underline) {
    const ui::Color color = underline.type.color().color();
    std::string identifier = "underline." + underline.proposalID;
    // Most underlines are one line under one word: a single view, as there are
    // hundreds of them in a long text and the tree is built at every change.
    if (!underline.isActive && underline.rects.size() == 1) {
        return lineUnder(color, underline.rects.front(), UnderlinesView::kLineWidth)
            .accessibilityIdentifier(std::move(identifier));
    }
    const double lineWidth = underline.isActive ? UnderlinesView::kActiveLineWidth : UnderlinesView::kLineWidth;
    ui::ViewList parts;
    for (const auto& rect : underline.rects) {
        if (underline.isActive) parts.push_back(placed(ui::View(color.opacity(UnderlinesView::kActiveFillOpacity)), rect));
        parts.push_back(lineUnder(color, rect, lineWidth));
    }
    ui::View view = ui::ZStack(ui::Alignment::topLeading(), std::move(parts)).accessibilityIdentifier(std::move(identifier));
    return underline.isActive ? view.accessibilityValue("active") : view;
}

}  // namespace

ui::View UnderlinesView::body() const {
    ui::ViewList views;
    views.reserve(underlines.size());
    for (const auto& underline : underlines) views.push_back(underlineView(underline));
    // A modifier copies the view it modifies: the long list of underlines is
    // held by a stack of its own inside the one that takes the modifiers.
    ui::View drawn = ui::ZStack(ui::Alignment::topLeading(), std::move(views));
    return ui::ZStack(ui::Alignment::topLeading(), {std::move(drawn)}).allowsHitTesting(false);
}

}  // namespace Scribora

/*
 * Turns each sentence highlight into a group of fills, one per rectangle, and stacks the groups in
 * one view that takes no clicks.
 */
#include "Scribora/overlay-views/HighlightsView.hpp"

#include "Scribora/checking/RuleType.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View HighlightsView::body() const {
    // Sentences are highlighted in the paraphrasing colour.
    const ui::Color fill = RuleType(RuleType::paraphrase).color().color().opacity(kFillOpacity);
    ui::ViewList views;
    for (const auto& highlight : highlights) {
        ui::ViewList parts;
        // The rectangles become offsets from the stack's top-left corner, so both stacks need the
        // topLeading alignment.
        for (const auto& rect : highlight.rects) {
            parts.push_back(ui::Fill(ui::Shape::roundedRectangle(kCornerRadius, ui::RoundedCornerStyle::continuous), fill)
                                .frame(rect.width, rect.height)
                                .offset(rect.x, rect.y));
        }
        // A sentence at location 0 with length 46 becomes "highlight.0.46", which distinguishes
        // sentences by their range.
        views.push_back(ui::ZStack(ui::Alignment::topLeading(), std::move(parts))
                            .accessibilityIdentifier("highlight." + std::to_string(highlight.range.location) + "." +
                                                     std::to_string(highlight.range.length)));
    }
    return ui::ZStack(ui::Alignment::topLeading(), std::move(views)).allowsHitTesting(false);
}

}  // namespace Scribora

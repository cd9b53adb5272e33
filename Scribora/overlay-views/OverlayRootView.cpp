/*
 * Stacks the overlay's layers in one view that fills its window and observes the two geometries
 * the lower layers are drawn from.
 */
#include "Scribora/overlay-views/OverlayRootView.hpp"

#include "Scribora/mail-reply/MailSmartReplyInlineTeaserView.hpp"
#include "Scribora/overlay-views/HighlightsView.hpp"
#include "Scribora/overlay-views/UnderlinesView.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View OverlayRootView::body() const {
    // The rectangles of both geometries are measured from the top-left corner, so their layers
    // must fill the window and be aligned there.
    const ui::FrameOptions fill{.maxWidth = ui::kInfinity, .maxHeight = ui::kInfinity,
                                .alignment = ui::Alignment::topLeading()};
    // Later children lie over earlier ones: the order of the list is the stacking order.
    return ui::ZStack(ui::Alignment::topLeading(),
                      {
                          UnderlinesView{underlines.underlines.get()}.body().frame(fill),
                          HighlightsView{highlights.highlights.get()}.body().frame(fill),
                          MailSmartReplyInlineTeaserView{MailSmartReplyController::shared(), UserMouseMonitor::shared(),
                                                         ui::Rect{}},
                      })
        .frame(fill)
        .observe(underlines)
        .observe(highlights);
}

}  // namespace Scribora

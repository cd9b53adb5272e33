/*
 * Builds the pill as a view tree whose callbacks write back: a tap raises the click count, a size
 * change reaches the shared geometry.
 */
#include "Scribora/widget/WidgetPlaceholderView.hpp"

#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View WidgetPlaceholderView::body() {
    auto& geometry = geometry_;
    const auto pill = ui::Fill(ui::Shape::roundedRectangle(12, ui::RoundedCornerStyle::continuous),
                               ui::Color::asset("color-bgnd-default"))
                          .frame(kPillSize.width, kPillSize.height)
                          .accessibilityIdentifier(kIdentifier)
                          .onTapGesture([this] {
                              // Captures this view object, so it must outlive the tree that body()
                              // returned.
                              if (!state_.isDraggingWidgetWindow) ++actionCount_;
                          })
                          .onSizeChange([&geometry](ui::Size size) {
                              // Posted, so observers of the size run after this callback has
                              // returned. The task holds the geometry by reference, which must
                              // still exist when it runs.
                              platform::runtime::Executor::main().post([&geometry, size] {
                                  if (geometry.widgetSize.get() != size) geometry.widgetSize = size;
                              });
                          });
    // The clear spacer keeps the pill at the trailing end.
    return ui::HStack(ui::VerticalAlignment::center, 0, {ui::View(ui::Color::clear()).frame(48, 1), pill})
        .frame(ui::FrameOptions{.minWidth = 96});
}

}  // namespace Scribora

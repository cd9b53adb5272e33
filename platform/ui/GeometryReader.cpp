/*
 * Keeps the measured size in a state of its own: the content is built from the stored size, and a
 * size report after layout stores the new one.
 */
#include "platform/ui/GeometryReader.hpp"

namespace platform::ui {

View GeometryReader(std::function<View(const GeometryProxy&)> content) {
    return WithState<Size>(Size{}, [content](Binding<Size> size) {
        FrameOptions fill;
        fill.maxWidth = kInfinity;
        fill.maxHeight = kInfinity;
        fill.alignment = Alignment::topLeading();
        return ZStack(Alignment::topLeading(), {content(GeometryProxy{size.get()})})
            .frame(fill)
            .onSizeChange([size](Size offered) { size.set(offered); });
    });
}

}  // namespace platform::ui

#include "Scribora/selection-tools/AnimatedResultsView.hpp"

#include "platform/runtime/Executor.hpp"
#include "platform/ui/GeometryReader.hpp"

namespace Scribora {

using namespace platform::ui;

View AnimatedResultsView::body() const {
    const View inner = content;
    const double edge = gradientHeight;
    return WithState<bool>(false, [inner, edge](Binding<bool> animate) {
        return GeometryReader([inner, edge, animate](const GeometryProxy& proxy) {
            const double h = proxy.size.height;
            const bool shown = animate.get();
            // A white block over the whole view with the soft edge under it,
            // held above the view until the reveal pulls it down.
            View cover = VStack(HorizontalAlignment::center, 0, {
                             View(Color::whiteColor()),
                             View(ShapeStyle(LinearGradient::of({Color::whiteColor(), Color::clear()}, UnitPoint::top(),
                                                                UnitPoint::bottom())))
                                 .frame(std::nullopt, edge),
                         })
                             .frame(std::nullopt, h + edge)
                             .offset(0, shown ? 0 : -(h + edge))
                             .animation(revealAnimation(), shown)
                             // On a later pass, so the reveal starts from the view's measured height.
                             .onAppear([animate] { platform::runtime::Executor::main().post([animate] { animate.set(true); }); })
                             .onDisappear([animate] { animate.set(false); });
            return inner.frame(proxy.size.width, h).mask(cover, Alignment::top());
        });
    });
}

}  // namespace Scribora

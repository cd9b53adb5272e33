/*
 * Draws the same stack of bars twice, one on top of the other, and shows the upper, differently
 * coloured copy through a moving gradient mask, so that light seems to run across the bars. A bool
 * held by the view says whether the mask stands before or after the bars, and flipping it starts
 * the repeating animation. The geometry reader supplies the distance to travel.
 */
#include "Scribora/selection-tools/SkeletonLoadingView.hpp"

#include "platform/runtime/Executor.hpp"
#include "platform/ui/GeometryReader.hpp"

namespace Scribora {

using namespace platform::ui;

namespace {

constexpr double kSkeletonBarSpacing = 10;
constexpr double kSkeletonShortBarWidth = 100;

std::vector<Color> skeletonBandColors() { return {Color::clear(), Color::white(1, 0.5), Color::clear()}; }

View skeletonBars(const SkeletonLoadingView& view, const Color& fill) {
    ViewList bars;
    const auto bar = [&view] {
        return View(Shape::roundedRectangle(view.cornerRadius, RoundedCornerStyle::continuous))
            .frame(FrameOptions{.maxWidth = kInfinity})
            .frame(std::nullopt, view.elementHeight);
    };
    // The last bar is added after the loop because it may be short: elements = 5 gives four bars
    // here and one below, while 0 and 1 both give a single bar.
    for (int i = 0; i + 1 < view.elements; ++i) bars.push_back(bar());
    View last = bar();
    if (view.shortLastElement) last = last.frame(kSkeletonShortBarWidth, std::nullopt);
    bars.push_back(last);
    return VStack(HorizontalAlignment::leading, kSkeletonBarSpacing, std::move(bars))
        .padding(Edges::vertical, 12)
        .padding(Edges::horizontal, 8)
        .foregroundColor(fill);
}

}  // namespace

LinearGradient SkeletonLoadingView::loadingGradient() {
    return LinearGradient::of(skeletonBandColors(), UnitPoint::top(), UnitPoint::bottom());
}

LinearGradient SkeletonLoadingView::loadingGradientHorizontal() {
    return LinearGradient::of(skeletonBandColors(), UnitPoint::leading(), UnitPoint::trailing());
}

Animation SkeletonLoadingView::loadingAnimation() { return Animation::easeIn(3.0).repeatForever(false); }

View SkeletonLoadingView::body() const {
    // The closures below run after body() has returned, when a temporary such as
    // SkeletonLoadingView{} is gone, so they hold a copy.
    const SkeletonLoadingView view = *this;
    return WithState<bool>(false, [view](Binding<bool> animateLoading) {
        return GeometryReader([view, animateLoading](const GeometryProxy& proxy) {
            const double w = proxy.size.width, h = proxy.size.height;
            const bool after = animateLoading.get();
            // The band is as long as the view and starts one full length outside it: with h = 200
            // it travels from -200 to 200 and is out of sight at both ends, so the restart shows
            // no jump.
            View band = view.animateHorizontally
                            ? View(ShapeStyle(loadingGradientHorizontal())).frame(w, std::nullopt).offset(after ? w : -w, 0)
                            : View(ShapeStyle(loadingGradient())).frame(std::nullopt, h).offset(0, after ? h : -h);
            band = band.animation(loadingAnimation(), after)
                       .onAppear([animateLoading] {
                           // Posted rather than set at once, so that the band first stands at its
                           // start and the change to true is a separate update for the animation
                           // to act on.
                           platform::runtime::Executor::main().post([animateLoading] { animateLoading.set(true); });
                       })
                       .onDisappear([animateLoading] { animateLoading.set(false); });
            return ZStack({
                skeletonBars(view, Color::asset("color-bgnd-paper")),
                skeletonBars(view, Color::asset("color-bgnd-disabled")).mask(band, Alignment::top()),
            });
        });
    });
}

}  // namespace Scribora

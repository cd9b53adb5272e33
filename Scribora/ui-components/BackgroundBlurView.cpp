/*
 * Wraps a native visual effect view for the declarative tree: one closure creates it in the active
 * state, the other writes the material and blending mode into it.
 */
#include "Scribora/ui-components/BackgroundBlurView.hpp"

namespace Scribora {

using platform::appkit::VisualEffectView;

platform::ui::View BackgroundBlurView::body() const {
    // Copied into locals so the closure below holds the values and not a pointer to this struct.
    const auto material = this->material;
    const auto blendingMode = this->blendingMode;
    return platform::ui::PlatformView<VisualEffectView>(
        "BackgroundBlurView",
        [] {
            auto view = std::make_shared<VisualEffectView>();
            view->state = platform::appkit::VisualEffectState::active;
            return view;
        },
        [material, blendingMode](VisualEffectView& view) {
            view.material = material;
            view.blendingMode = blendingMode;
        });
}

}  // namespace Scribora

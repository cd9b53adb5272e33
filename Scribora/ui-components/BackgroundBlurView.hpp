#pragma once

// The platform's backdrop view in a declarative tree: a material, seen from
// behind the window or from the content beneath, always drawn active.

#include "platform/appkit/VisualEffectView.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct BackgroundBlurView {
    platform::appkit::VisualEffectMaterial material = platform::appkit::VisualEffectMaterial::popover;
    platform::appkit::VisualEffectBlendingMode blendingMode = platform::appkit::VisualEffectBlendingMode::withinWindow;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora

#pragma once

// A view of the platform's own inside a declarative tree: it is made once
// when it first appears at its place, updated every time the body around it
// is evaluated again, and dismantled and released when it leaves the tree
// (or its host goes away). The layout offers it a size and tells it the frame
// it got; renders ask it to draw itself.
//
//   View blur() {
//       return PlatformView<EffectView>("EffectView",
//           [] { return std::make_shared<EffectView>(); },
//           [](EffectView& view) { view.material = Material::popover; });
//   }

#include "platform/ui/Geometry.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace platform::ui {

class DrawingContext;

class HostedPlatformView {
public:
    virtual ~HostedPlatformView() = default;
    // The size it takes for a proposal: by default everything it is offered
    // (10 points along a side left open), like a colour.
    virtual Size sizeThatFits(ProposedSize proposal) const;
    // The frame the layout gave it, in the host's coordinates.
    virtual void setHostedFrame(Rect frame) { (void)frame; }
    // Draws itself into `rect` of a render.
    virtual void drawHosted(DrawingContext& context, Rect rect) const = 0;
};

// The erased form behind PlatformView; see there.
struct PlatformViewBody {
    std::type_index type;
    std::string name;  // shown in tree dumps
    std::function<std::shared_ptr<HostedPlatformView>()> make;
    std::function<void(HostedPlatformView&)> update;
    std::function<void(HostedPlatformView&)> dismantle;
};
View MakePlatformView(PlatformViewBody body);

template <class V>
View PlatformView(std::string name, std::function<std::shared_ptr<V>()> make, std::function<void(V&)> update,
                  std::function<void(V&)> dismantle = {}) {
    return MakePlatformView(PlatformViewBody{
        std::type_index(typeid(V)),
        std::move(name),
        [make] { return std::shared_ptr<HostedPlatformView>(make()); },
        [update](HostedPlatformView& view) {
            if (update) update(static_cast<V&>(view));
        },
        [dismantle](HostedPlatformView& view) {
            if (dismantle) dismantle(static_cast<V&>(view));
        },
    });
}

}  // namespace platform::ui

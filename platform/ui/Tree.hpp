#pragma once

// The host's evaluated tree: lazy views expanded, environments worked out,
// and, after layout, the frame of every modifier layer. Internal to the
// host, its layout, hit testing and drawing.

#include "platform/ui/ViewNode.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui::tree {

// An animation begun at a moment of the runtime clock.
struct StartedAnimation {
    Animation animation;
    runtime::Instant start{};
    bool isRunning(runtime::Instant now) const { return now - start < animation.totalDuration(); }
    double progress(runtime::Instant now) const { return animation.progress(now - start); }
};

// An offset layer carried from one value to another by an animated change.
struct MovingOffset {
    Point from, to;
    StartedAnimation started;
    Point at(runtime::Instant now) const {
        double p = started.progress(now);
        return {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
    }
};

struct Node {
    std::shared_ptr<const ViewNode> source;  // props and children come from here
    ViewKind kind = ViewKind::empty;
    std::string path;
    // Modifiers inside out, the environment in effect at each, and the
    // background or overlay view a layer draws (null for other layers).
    std::vector<modifiers::Modifier> mods;
    std::vector<std::shared_ptr<const EnvironmentValues>> layerEnv;
    std::vector<std::unique_ptr<Node>> decorations;
    std::shared_ptr<const EnvironmentValues> env;  // inside every modifier
    std::vector<std::unique_ptr<Node>> children;
    std::optional<Axis> stackAxis;  // of the stack this node sits in, for spacers and dividers
    bool inMenu = false;            // a menu item: in the tree, not on screen
    std::shared_ptr<HostedPlatformView> platformView;  // of a platform view, kept by the host's store
    // By layer: the animation the last change of an animation-on-value
    // layer's value started there (none once a change came without one).
    std::map<std::size_t, StartedAnimation> valueAnimations;
    // By layer: offsets on their way to a new value.
    std::map<std::size_t, MovingOffset> movingOffsets;

    // Layout results: content frame, and the frame of each layer.
    Rect content;
    std::vector<Rect> layers;
    std::vector<std::pair<ProposedSize, Size>> measureCache;

    Rect outerFrame() const { return layers.empty() ? content : layers.back(); }
    template <class P>
    const P& props() const { return std::get<P>(source->props); }
    template <class M>
    const M* findModifier() const {  // the outermost of its kind
        for (auto it = mods.rbegin(); it != mods.rend(); ++it)
            if (auto m = std::get_if<M>(&*it)) return m;
        return nullptr;
    }
    bool isSkippedInStack() const { return kind == ViewKind::empty && mods.empty(); }
};

// How far an offset layer moves its content now: its value, or where an
// animated change of it has come on the clock.
Point offsetOf(const Node& node, std::size_t layer);

// Layout: sizes for proposals, then frames for a rectangle.
Size measure(Node& node, ProposedSize proposal);
void place(Node& node, Rect rect);
void clearMeasurements(Node& node);

// Text measured and drawn with pango (TextLayout.cpp).
Size measureText(const AttributedText& text, const EnvironmentValues& env, ProposedSize proposal);

// Whether `point` lies inside `shape` drawn in `rect` (with cairo, in Draw.cpp).
bool shapeContains(const Shape& shape, Rect rect, Point point);

}  // namespace platform::ui::tree

/*
 * Holds a view tree as plain data: a node pairs a kind tag with one content struct, its child
 * views and an ordered list of modifiers, and its one method is a typed accessor. Content and
 * modifiers are closed std::variant lists, so a new struct cannot be stored until it is added to
 * its list. Order in the modifier list carries meaning: padding followed by background gives a
 * background that also covers the padding. Values of arbitrary type travel as shared_ptr<const
 * void>, next to functions that know how to compare or combine them.
 */
#pragma once

// The inside of a view value: its kind, content and modifiers, for the
// host's evaluation, layout and drawing (and for tests that inspect trees).

#include "platform/ui/Assets.hpp"
#include "platform/ui/PlatformView.hpp"
#include "platform/ui/View.hpp"

#include <memory>
#include <variant>

namespace platform::ui::modifiers {

struct Padding { EdgeInsets insets; };
struct Frame { FrameOptions options; };
struct FixedSize { bool horizontal = true, vertical = true; };
struct LayoutPriority { double priority = 0; };
struct Offset { double x = 0, y = 0; };
struct Background { View view; Alignment alignment; };
struct Overlay { View view; Alignment alignment; };
// The view shows only where `view`, laid over it at the alignment, is opaque.
struct Mask { View view; Alignment alignment; };
struct ClipShape { Shape shape; };
struct Shadow { Color color; double radius = 0, x = 0, y = 0; };
struct CompositingGroup {};
struct Opacity { double value = 1; };
struct Scale { double scale = 1; UnitPoint anchor; };
struct Rotation { Angle angle; UnitPoint anchor; };
struct Hidden { bool hidden = true; };
struct AllowsHitTesting { bool enabled = true; };
struct ContentShape { Shape shape; };
struct OnHover { std::function<void(bool)> action; };
// Counts are matched exactly: a view with one gesture for 1 and another for 2 runs just the second
// on a double tap, and neither on a triple.
struct OnTap { int count = 1; std::function<void()> action; };
struct OnAppear { std::function<void()> action; };
struct OnDisappear { std::function<void()> action; };
struct OnSizeChange { std::function<void(Size)> action; };
struct OnLayout { std::function<void(Rect)> action; };
struct Help { std::string text; };
struct AccessibilityIdentifier { std::string identifier; };
struct AccessibilityLabel { std::string label; };
struct AccessibilityValue { std::string value; };
struct AccessibilityHidden { bool hidden = true; };
// `change` is an opaque callable that can be neither printed nor compared, so a readable text
// travels beside it.
struct Environment { std::string description; std::function<void(EnvironmentValues&)> change; };
struct Identity { std::string id; };
// Not owned: the node does not keep the object alive, so it must outlive every use of this
// pointer.
struct Observe { const reactive::ObservableObject* object = nullptr; };
struct AspectRatio { std::optional<double> ratio; ContentMode mode = ContentMode::fit; };
// Starts `animation` on the host when `value` differs from the last evaluation's.
struct AnimationOnValue { std::optional<Animation> animation; std::shared_ptr<const void> value;
                          // Must cast both pointers back to the type behind `value`, so it may be
                          // called only with two values of that type. An empty `animation` still
                          // matters: a change then stops the one that is running.
                          std::function<bool(const void*, const void*)> equal; };
struct ViewTransition { Transition transition; };
struct Preference { const void* key = nullptr; std::shared_ptr<const void> value; };
struct OnPreferenceChange {
    const void* key = nullptr;
    // Folds the reports found inside into one value; their order counts for keys where the later
    // wins, so 1 then 2 gives 2.
    std::function<std::shared_ptr<const void>(const std::vector<std::shared_ptr<const void>>&)> combine;
    std::function<bool(const void*, const void*)> equal;
    std::function<void(const void*)> action;
};
// With isEnabled false the modifier stays in the list but the content is drawn unchanged.
struct LayerEffect { Shader shader; double maxSampleOffset = 0; bool isEnabled = true; };
struct DrawingGroup { bool opaque = false; ColorRenderingMode colorMode = ColorRenderingMode::nonLinear; };
// 0 leaves the colours, 1 draws them wholly in shades of grey.
struct Grayscale { double amount = 0; };

using Modifier = std::variant<Padding, Frame, FixedSize, LayoutPriority, Offset, Background, Overlay, Mask, ClipShape,
                              Shadow, CompositingGroup, Opacity, Scale, Rotation, Hidden, AllowsHitTesting,
                              ContentShape, OnHover, OnTap, OnAppear, OnDisappear, OnSizeChange, OnLayout, Help,
                              AccessibilityIdentifier,
                              AccessibilityLabel, AccessibilityValue, AccessibilityHidden, Environment, Identity, Observe, AspectRatio,
                              AnimationOnValue, ViewTransition, Preference, OnPreferenceChange, LayerEffect,
                              DrawingGroup, Grayscale>;

}  // namespace platform::ui::modifiers

namespace platform::ui {

namespace props {
// Shared by stacks of either direction: VStack is given the horizontal alignment, HStack the
// vertical one. An unset spacing is not the same as 0.
struct Stack { HorizontalAlignment hAlign = HorizontalAlignment::center; VerticalAlignment vAlign = VerticalAlignment::center;
               std::optional<double> spacing; };
struct Spacer { std::optional<double> minLength; };
struct Text { AttributedText text; };
struct Image { std::string name; bool isSystem = false; bool resizable = false;
               std::optional<ImageRenderingMode> renderingMode = std::nullopt;
               std::shared_ptr<const ImageAsset> asset = nullptr; };  // an image of its own, not the catalogue's
struct ShapeFill { Shape shape; std::optional<ShapeStyle> fill; std::optional<ShapeStyle> stroke; StrokeStyle strokeStyle;
                   bool useForeground = false; };
struct Paint { ShapeStyle style; };
struct Button { std::function<void()> action; };  // children[0]: the label
struct Toggle { Binding<bool> isOn; };             // children[0]: the label
struct Menu {};                                    // children[0]: the label, then the items
struct Link { std::string url; };                  // children[0]: the label
struct Scroll { Axes axes = Axes::vertical; bool showsIndicators = true; };  // children[0]: the content
struct Progress { std::optional<double> value; double total = 1; };
struct Stateful { StatefulBody body; };
struct EnvironmentReader { std::function<View(const EnvironmentValues&)> body; };
struct PlatformView { PlatformViewBody body; };
}  // namespace props

struct ViewNode {
    // The defaults agree: kind `empty` goes with the monostate in props. Code that builds a node
    // sets both, since the types do not tie them together.
    ViewKind kind = ViewKind::empty;
    std::variant<std::monostate, props::Stack, props::Spacer, props::Text, props::Image, props::ShapeFill, props::Paint,
                 props::Button, props::Toggle, props::Menu, props::Link, props::Scroll, props::Progress,
                 props::Stateful, props::EnvironmentReader, props::PlatformView>
        props;
    ViewList children;
    // Applied inside out: modifiers[0] wraps the content first.
    std::vector<modifiers::Modifier> modifiers;

    // Throws std::bad_variant_access when the node holds another alternative, so check `kind`
    // first. The reference points into this node and lasts no longer than it does.
    template <class P>
    const P& as() const { return std::get<P>(props); }
};

}  // namespace platform::ui

#pragma once

// A small declarative view layer.
//
// Views are immutable value trees built by plain C++ functions:
//
//   View card(const Model& m) {
//       return VStack(HorizontalAlignment::leading, 8, {
//                  Text(m.title).font(Font::custom("OpenSans-SemiBold", 16)),
//                  Text(m.body).foregroundColor(Color::asset("color-text-subtle")),
//                  Button("OK", [&m] { m.accept(); }).buttonStyle(ButtonStyles::bordered()),
//              })
//           .padding(12)
//           .background(Color::asset("color-bgnd-default"), Shape::roundedRectangle(8))
//           .accessibilityIdentifier("card");
//   }
//
// Pieces:
//  - View.hpp (this file): the `View` value, its builders (stacks, text,
//    images, shapes, buttons, toggles, menus, links, scroll and progress
//    views) and its modifiers (padding, frame, background, hover, tap, ...).
//  - State.hpp: `Binding<T>`; `WithState(initial, [](Binding<T>) -> View)`
//    gives a view state that lives as long as the view keeps its place
//    (or `.id`) in the tree.
//  - Environment.hpp: values a container hands down (colour scheme, font,
//    foreground, enabled, custom keys); `ReadEnvironment` reads them.
//  - Animation.hpp: `withAnimation(anim, change)`; animations are spans of
//    the runtime clock that the host reports, not interpolated pixels.
//  - Host.hpp: `ViewHost` evaluates a body, subscribes to the observable
//    objects it is given (`host.observe(obj)` or `.observe(obj)` in the
//    tree), lays out for a size, answers fitting sizes, hit-tests, delivers
//    hover and clicks, finds elements, dumps the tree and renders PNGs.
//  - Preview.hpp: named previews for the render-preview command.
//
// Layout follows stacks and frames: a parent proposes a size, the child
// chooses its own, the parent places it. Text is measured with pango; every
// font falls back to "Open Sans".

#include "platform/ui/Animation.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/LayerEffect.hpp"
#include "platform/ui/Preference.hpp"
#include "platform/ui/Shape.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Transition.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace platform::reactive {
class ObservableObject;
}

namespace platform::ui {

struct ViewNode;
class View;
using ViewList = std::vector<View>;

enum class ViewKind {
    empty, vstack, hstack, zstack, spacer, divider, text, image, shape, color,
    button, toggle, menu, link, scrollView, progressView,
    platformView,  // a view of the platform's own (PlatformView.hpp)
    stateful, environmentReader,  // expanded by the host when it evaluates the tree
};
const char* toString(ViewKind kind);

// A frame: fixed sizes, or a flexible frame with bounds; kInfinity as a
// maximum takes everything offered.
struct FrameOptions {
    std::optional<double> width = std::nullopt, height = std::nullopt;
    std::optional<double> minWidth = std::nullopt, idealWidth = std::nullopt, maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt, idealHeight = std::nullopt, maxHeight = std::nullopt;
    Alignment alignment = Alignment::center();
    bool operator==(const FrameOptions&) const = default;
};

enum class ImageRenderingMode { original, templated };
enum class ContentMode { fit, fill };
enum class ToggleStyle { automatic, checkbox, switchStyle };
enum class ProgressViewStyle { automatic, circular, linear };
// A menu's look: the platform's pull-down button, or its label alone.
enum class MenuStyle { automatic, borderlessButton, borderedButton };
// Whether a piece of a control (a menu's indicator) shows: as the style
// decides, or as told.
enum class Visibility { automatic, visible, hidden };
const char* toString(MenuStyle style);
const char* toString(Visibility visibility);

struct ButtonConfiguration;
// Turns a button's label into the button's look. The host wraps the result
// in the button's hit area and action.
struct ButtonStyle {
    std::string name;
    std::function<View(const ButtonConfiguration&)> makeBody;
};

class View {
public:
    View();  // an empty view
    View(Color color);  // a colour fills what it is offered
    View(ShapeStyle style);
    View(Shape shape);  // filled with the foreground style
    explicit View(std::shared_ptr<const ViewNode> node) : node_(std::move(node)) {}

    ViewKind kind() const;
    const ViewNode& node() const { return *node_; }
    const std::shared_ptr<const ViewNode>& nodePointer() const { return node_; }

    // Layout.
    View padding(double length = 16) const;
    View padding(Edges edges, double length = 16) const;
    View padding(EdgeInsets insets) const;
    View frame(FrameOptions options) const;
    View frame(std::optional<double> width, std::optional<double> height, Alignment alignment = Alignment::center()) const;
    View fixedSize() const { return fixedSize(true, true); }
    View fixedSize(bool horizontal, bool vertical) const;
    View layoutPriority(double priority) const;
    View offset(double x, double y) const;

    // Decoration.
    View background(View view, Alignment alignment = Alignment::center()) const;
    View background(const Color& color) const { return background(ShapeStyle(color)); }
    View background(ShapeStyle style) const;
    View background(ShapeStyle style, Shape shape) const;  // the shape filled, behind
    View overlay(View view, Alignment alignment = Alignment::center()) const;
    // Shows the view only where `mask`, laid over it at the alignment, is
    // opaque (its alpha, not its colour, counts). An offset inside the mask
    // that an animated change moves travels on the clock.
    View mask(View mask, Alignment alignment = Alignment::center()) const;
    View clipShape(Shape shape) const;
    View clipped() const { return clipShape(Shape::rectangle()); }
    View cornerRadius(double radius) const { return clipShape(Shape::roundedRectangle(radius)); }
    View shadow(Color color, double radius, double x = 0, double y = 0) const;
    // Draws the view off screen as one image first, so that the effects
    // outside it (shadows, opacity) apply to the whole, not to each part.
    View compositingGroup() const;
    View opacity(double value) const;
    // Takes the colour out of everything drawn inside: 0 none, 1 all of it.
    View grayscale(double amount) const;
    View scaleEffect(double scale, UnitPoint anchor = UnitPoint::center()) const;
    View rotationEffect(Angle angle, UnitPoint anchor = UnitPoint::center()) const;
    View hidden(bool isHidden = true) const;

    // Interaction.
    View disabled(bool isDisabled = true) const;
    View allowsHitTesting(bool enabled) const;
    View contentShape(Shape shape) const;  // the hit and hover area
    View onHover(std::function<void(bool inside)> action) const;
    View onTapGesture(std::function<void()> action) const { return onTapGesture(1, std::move(action)); }
    View onTapGesture(int count, std::function<void()> action) const;
    View onAppear(std::function<void()> action) const;
    View onDisappear(std::function<void()> action) const;
    // Called after a layout in which the view's size differs from the last one.
    View onSizeChange(std::function<void(Size)> action) const;
    // Called after every layout with the view's frame in host coordinates
    // (top-left origin), so that the host's owner learns where it stands.
    View onLayout(std::function<void(Rect)> action) const;

    // A popover attached to this view while `isPresented` is true, its arrow
    // on `arrowEdge` pointing at `anchor` of the view. It is laid out beside
    // the view in the tree (identifier "Popover") and holds a dismiss control
    // ("PopoverDismiss", standing in for a click outside it) that writes false.
    View popover(Binding<bool> isPresented, UnitPoint anchor, Edge arrowEdge, View content) const;

    // Accessibility and help.
    View help(std::string text) const;
    View accessibilityIdentifier(std::string identifier) const;
    View accessibilityLabel(std::string label) const;
    View accessibilityValue(std::string value) const;
    // Leaves the view and what it holds out of the accessibility tree; it
    // is still drawn and hit as before.
    View accessibilityHidden(bool isHidden = true) const;

    // Text and images. On a bare text these style its runs (so that `+`
    // keeps them); on any other view they set the environment.
    View font(Font font) const;
    View foregroundColor(Color color) const { return foregroundStyle(ShapeStyle(std::move(color))); }
    View foregroundStyle(ShapeStyle style) const;
    View bold(bool isBold = true) const;
    View italic() const;
    View underline(bool isUnderlined = true) const;
    View strikethrough(bool isStruck = true) const;
    View lineLimit(std::optional<int> lines) const;
    View multilineTextAlignment(TextAlignment alignment) const;
    View truncationMode(TruncationMode mode) const;
    View resizable() const;                                  // images
    View renderingMode(ImageRenderingMode mode) const;       // images
    View aspectRatio(std::optional<double> ratio, ContentMode mode) const;
    View scaledToFit() const { return aspectRatio(std::nullopt, ContentMode::fit); }
    View scaledToFill() const { return aspectRatio(std::nullopt, ContentMode::fill); }

    // Environment.
    View buttonStyle(ButtonStyle style) const;
    View toggleStyle(ToggleStyle style) const;
    View progressViewStyle(ProgressViewStyle style) const;
    View menuStyle(MenuStyle style) const;
    // The menus' arrow beside their label.
    View menuIndicator(Visibility visibility) const;
    View controlSize(ControlSize size) const;
    View colorScheme(ColorScheme scheme) const;
    View transformEnvironment(std::string description, std::function<void(EnvironmentValues&)> change) const;
    template <class T>
    View environment(const EnvironmentKey<T>& key, T value) const {
        return transformEnvironment(key.name, [&key, value](EnvironmentValues& env) { env.set(key, value); });
    }

    // Identity: a view with an id keeps its state wherever it moves among
    // its siblings; a new id starts fresh state.
    View id(std::string identity) const;
    // Re-evaluate the host's body whenever `object` announces a change. The
    // object must outlive the host or leave the tree before it dies.
    View observe(const reactive::ObservableObject& object) const;

    // Animation and transitions: `animation(anim, value)` starts `anim` on
    // the host whenever `value` differs from the one of the last evaluation
    // (none stops the one running there); the tree dump shows how far a
    // running one has come; a view with a transition that a change made
    // inside an animation inserts or removes runs the transition with it.
    template <std::equality_comparable T>
    View animation(std::optional<Animation> animation, const T& value) const {
        return animationOnValue(std::move(animation), std::make_shared<const T>(value), [](const void* a, const void* b) {
            return *static_cast<const T*>(a) == *static_cast<const T*>(b);
        });
    }
    View transition(Transition transition) const;

    // Preferences (Preference.hpp): report a value; hear the combined value
    // of everything inside when it changes. The key must outlive the view.
    template <class T>
    View preference(const PreferenceKey<T>& key, T value) const {
        return preferenceValue(&key, std::make_shared<const T>(std::move(value)));
    }
    template <std::equality_comparable T, std::invocable<const T&> F>
    View onPreferenceChange(const PreferenceKey<T>& key, F action) const {
        return preferenceObserver(
            &key,
            [&key](const std::vector<std::shared_ptr<const void>>& values) {
                T combined = key.defaultValue;
                for (const auto& value : values) key.reduce(combined, *static_cast<const T*>(value.get()));
                return std::shared_ptr<const void>(std::make_shared<const T>(std::move(combined)));
            },
            [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
            [action](const void* value) { action(*static_cast<const T*>(value)); });
    }

    // Effects drawn on the CPU (LayerEffect.hpp). `maxSampleOffset` is how far
    // the function may look beside its pixel; our functions read only their own.
    View layerEffect(Shader shader, double maxSampleOffset, bool isEnabled = true) const;
    // Flattens the view into one image before the effects outside it, like
    // compositingGroup; `opaque` false keeps its transparency.
    View drawingGroup(bool opaque = false, ColorRenderingMode colorMode = ColorRenderingMode::nonLinear) const;

private:
    View animationOnValue(std::optional<Animation> animation, std::shared_ptr<const void> value,
                          std::function<bool(const void*, const void*)> equal) const;
    View preferenceValue(const void* key, std::shared_ptr<const void> value) const;
    View preferenceObserver(const void* key,
                            std::function<std::shared_ptr<const void>(const std::vector<std::shared_ptr<const void>>&)> combine,
                            std::function<bool(const void*, const void*)> equal, std::function<void(const void*)> action) const;

    template <class M>
    View modified(M modifier) const;
    std::shared_ptr<const ViewNode> node_;
};

// Text concatenation: the runs of both, as one text that wraps as one.
View operator+(const View& a, const View& b);

struct ButtonConfiguration {
    View label;
    bool isPressed = false;
    bool isEnabled = true;
};

namespace ButtonStyles {
ButtonStyle automatic();  // a bordered push button
ButtonStyle bordered();
ButtonStyle borderless();  // accent-coloured label
ButtonStyle plain();       // the label as it is
ButtonStyle link();        // link-coloured label
}  // namespace ButtonStyles

// Builders.
View EmptyView();
View VStack(ViewList children);
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children);
View HStack(ViewList children);
View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children);
View ZStack(ViewList children);
View ZStack(Alignment alignment, ViewList children);
View Spacer(std::optional<double> minLength = std::nullopt);
View Divider();

View Text(std::string verbatim);
View Text(AttributedText text);
// A string of the application's table by key (through the resolver hook); the key when missing.
View LocalizedText(const std::string& key);
using LocalizedStringResolver = std::function<std::optional<std::string>(const std::string& key)>;
void setLocalizedStringResolver(LocalizedStringResolver resolver);
std::string localizedString(const std::string& key);

struct ImageAsset;  // Assets.hpp
View Image(std::string assetName);        // an image of the asset catalogue (resolver hook in Assets.hpp)
View SystemImage(std::string symbolName);  // a symbol of the built-in set, sized by the font
View Image(const ImageAsset& image);       // an image of its own (a drawn one), at its size
View ShapeView(Shape shape, std::optional<ShapeStyle> fill, std::optional<ShapeStyle> stroke = std::nullopt,
               StrokeStyle strokeStyle = {});
View Fill(Shape shape, ShapeStyle style);
View Stroke(Shape shape, ShapeStyle style, StrokeStyle strokeStyle = {});

View Button(View label, std::function<void()> action);
View Button(std::string title, std::function<void()> action);
View Toggle(View label, Binding<bool> isOn);
View Toggle(std::string title, Binding<bool> isOn);
// A pull-down menu: its items (buttons, dividers) are in the tree for
// queries and taps but are not laid out in place.
View Menu(View label, ViewList items);
View Link(View label, std::string url);
View Link(std::string title, std::string url);
View ScrollView(Axes axes, View content, bool showsIndicators = true);
View ScrollView(View content) ;
View ProgressView();  // indeterminate
View ProgressView(double value, double total = 1);

View ReadEnvironment(std::function<View(const EnvironmentValues&)> body);

// The erased form behind WithState; see there.
struct StatefulBody {
    std::type_index type;
    std::function<std::shared_ptr<void>()> makeSlot;
    std::function<void(const std::shared_ptr<void>& slot, std::function<void()> changed)> connect;
    std::function<View(const std::shared_ptr<void>& slot)> body;
};
View MakeStateful(StatefulBody body);

// A view with state of its own: `initial` is used the first time the view
// appears at its place; later evaluations see the stored value. Setting the
// binding re-evaluates the host's body.
template <class T>
View WithState(T initial, std::function<View(Binding<T>)> body) {
    using Slot = StateSlot<T>;
    return MakeStateful(StatefulBody{
        std::type_index(typeid(Slot)),
        [initial] { return std::shared_ptr<void>(std::make_shared<Slot>(initial)); },
        [](const std::shared_ptr<void>& slot, std::function<void()> changed) {
            static_cast<Slot*>(slot.get())->onChange(std::move(changed));
        },
        [body](const std::shared_ptr<void>& slot) {
            return body(Slot::binding(std::static_pointer_cast<Slot>(slot)));
        },
    });
}

// A view that owns an object made by `make` the first time the view appears
// at its place and kept for as long as it stays there; the body is evaluated
// again whenever the object announces a change.
template <std::derived_from<reactive::ObservableObject> T>
View WithStateObject(std::function<std::shared_ptr<T>()> make, std::function<View(T&)> body) {
    struct Slot {
        std::shared_ptr<T> object;
    };
    return MakeStateful(StatefulBody{
        std::type_index(typeid(Slot)),
        [make] { return std::shared_ptr<void>(std::make_shared<Slot>(Slot{make()})); },
        [](const std::shared_ptr<void>&, std::function<void()>) {},
        [body](const std::shared_ptr<void>& slot) {
            T& object = *static_cast<Slot*>(slot.get())->object;
            return body(object).observe(object);
        },
    });
}

}  // namespace platform::ui

/*
 * Builds view trees and changes them by copying. Each builder makes a fresh node, fills in its
 * kind, props and children, then wraps it in a View that exposes it as const. Most modifiers go
 * through modified(), which copies the node and appends one entry to its modifier list, so the
 * order of calls is kept in the tree. Text stylers first ask isBareText(): a text without
 * modifiers has its runs edited in a copy, while on other views they add an environment change or
 * do nothing. Layout and drawing do not happen here; callbacks and environment changes are only
 * stored, for whoever walks the tree later.
 */
#include "platform/ui/View.hpp"

#include "platform/ui/StyleKeys.hpp"
#include "platform/ui/ViewNode.hpp"

#include <algorithm>
#include <cstdio>

namespace platform::ui {
namespace {

namespace m = modifiers;

// The node is still mutable here. Builders must finish filling it before they wrap it in a View,
// because copies of that View share the same node.
std::shared_ptr<ViewNode> makeNode(ViewKind kind) {
    auto node = std::make_shared<ViewNode>();
    node->kind = kind;
    return node;
}

// Shared by the three stacks, which differ only in kind and in which fields of the props the
// caller chose.
View stack(ViewKind kind, props::Stack p, ViewList children) {
    auto node = makeNode(kind);
    node->props = p;
    node->children = std::move(children);
    return View(node);
}

// The function-local static is built on first use, so a resolver can be installed or asked for
// during static initialisation of another source file. It starts empty, which localizedString()
// checks for.
LocalizedStringResolver& stringResolver() {
    static LocalizedStringResolver resolver;
    return resolver;
}

// A bare text: its run attributes can still be set.
bool isBareText(const ViewNode& node) { return node.kind == ViewKind::text && node.modifiers.empty(); }

// Applies a change to each run of a copied text node, leaving the view it was called on untouched.
// Callers must have checked that the node is a text: std::get throws std::bad_variant_access when
// the props hold another type.
template <class F>
View withRuns(const View& view, F change) {
    auto node = std::make_shared<ViewNode>(view.node());
    auto& text = std::get<props::Text>(node->props).text;
    for (auto& run : text.runs()) change(run);
    return View(node);
}

// The image counterpart of withRuns(), with the same precondition on the kind. It edits the props
// in the copy and leaves the modifier list alone, so it also works on an image that already has
// padding or a frame.
template <class F>
View withImage(const View& view, F change) {
    auto node = std::make_shared<ViewNode>(view.node());
    change(std::get<props::Image>(node->props));
    return View(node);
}

}  // namespace

// The switch has no default label, so compilers that check enum switches can point out a kind
// added without a name. The "?" is reached only by a value outside the enumerators.
const char* toString(ViewKind kind) {
    switch (kind) {
    case ViewKind::empty: return "Empty";
    case ViewKind::vstack: return "VStack";
    case ViewKind::hstack: return "HStack";
    case ViewKind::zstack: return "ZStack";
    case ViewKind::spacer: return "Spacer";
    case ViewKind::divider: return "Divider";
    case ViewKind::text: return "Text";
    case ViewKind::image: return "Image";
    case ViewKind::shape: return "Shape";
    case ViewKind::color: return "Color";
    case ViewKind::button: return "Button";
    case ViewKind::toggle: return "Toggle";
    case ViewKind::menu: return "Menu";
    case ViewKind::link: return "Link";
    case ViewKind::scrollView: return "ScrollView";
    case ViewKind::progressView: return "ProgressView";
    case ViewKind::platformView: return "PlatformView";
    case ViewKind::stateful: return "State";
    case ViewKind::environmentReader: return "EnvironmentReader";
    }
    return "?";
}

// Here automatic leaves the switch instead of returning, so an out-of-range value also reads as
// "automatic" rather than "?".
const char* toString(MenuStyle style) {
    switch (style) {
    case MenuStyle::borderlessButton: return "borderlessButton";
    case MenuStyle::borderedButton: return "borderedButton";
    case MenuStyle::automatic: break;
    }
    return "automatic";
}

const char* toString(Visibility visibility) {
    switch (visibility) {
    case Visibility::automatic: return "automatic";
    case Visibility::visible: return "visible";
    case Visibility::hidden: return "hidden";
    }
    return "?";
}

const char* toString(ControlSize size) {
    switch (size) {
    case ControlSize::mini: return "mini";
    case ControlSize::small: return "small";
    case ControlSize::regular: return "regular";
    case ControlSize::large: return "large";
    }
    return "?";
}

// These key functions each hold one static key, so setter and reader work with the same object and
// the same default. The default is what the key carries for when no modifier has set a style; here
// that is ButtonStyles::automatic().
const EnvironmentKey<ButtonStyle>& buttonStyleKey() {
    static const EnvironmentKey<ButtonStyle> key{"buttonStyle", ButtonStyles::automatic()};
    return key;
}
const EnvironmentKey<ToggleStyle>& toggleStyleKey() {
    static const EnvironmentKey<ToggleStyle> key{"toggleStyle", ToggleStyle::automatic};
    return key;
}
const EnvironmentKey<MenuStyle>& menuStyleKey() {
    static const EnvironmentKey<MenuStyle> key{"menuStyle", MenuStyle::automatic};
    return key;
}
const EnvironmentKey<Visibility>& menuIndicatorKey() {
    static const EnvironmentKey<Visibility> key{"menuIndicator", Visibility::automatic};
    return key;
}
const EnvironmentKey<ProgressViewStyle>& progressViewStyleKey() {
    static const EnvironmentKey<ProgressViewStyle> key{"progressViewStyle", ProgressViewStyle::automatic};
    return key;
}

// Even an empty view owns a node, so node_ is not null after this constructor and kind() can
// dereference it unchecked. The constructor that takes a pointer relies on its caller for the
// same. A moved-from View does hold null and must be assigned again before it is queried.
View::View() : node_(makeNode(ViewKind::empty)) {}

View::View(Color color) : View(ShapeStyle(std::move(color))) {}

View::View(ShapeStyle style) {
    auto node = makeNode(ViewKind::color);
    node->props = props::Paint{std::move(style)};
    node_ = node;
}

// Neither fill nor stroke is given, and the last field is true. ShapeView() passes false there, so
// a shape turned into a view directly can be told from one built with explicit styles, even if
// both styles are left out.
View::View(Shape shape) {
    auto node = makeNode(ViewKind::shape);
    node->props = props::ShapeFill{std::move(shape), std::nullopt, std::nullopt, {}, true};
    node_ = node;
}

ViewKind View::kind() const { return node_->kind; }

// Copies the node and appends the modifier, so the earliest call stands first:
// view.padding(12).opacity(0.5) stores Padding, then Opacity. The copy is shallow for children,
// whose nodes stay shared. The template is defined in this source file, so templates in the header
// cannot instantiate it; they go through type-erased members such as animationOnValue() and
// preferenceValue().
template <class M>
View View::modified(M modifier) const {
    auto node = std::make_shared<ViewNode>(*node_);
    node->modifiers.push_back(std::move(modifier));
    return View(node);
}

View View::padding(double length) const { return padding(EdgeInsets::all(length)); }
// Sets only the edges in the mask; the others keep the defaults of EdgeInsets. With Edges::top and
// length 4, top becomes 4 and leading, bottom and trailing are not touched.
View View::padding(Edges edges, double length) const {
    EdgeInsets insets;
    if (contains(edges, Edges::top)) insets.top = length;
    if (contains(edges, Edges::leading)) insets.leading = length;
    if (contains(edges, Edges::bottom)) insets.bottom = length;
    if (contains(edges, Edges::trailing)) insets.trailing = length;
    return padding(insets);
}
View View::padding(EdgeInsets insets) const { return modified(m::Padding{insets}); }
View View::frame(FrameOptions options) const { return modified(m::Frame{options}); }
View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
    FrameOptions options;
    options.width = width;
    options.height = height;
    options.alignment = alignment;
    return frame(options);
}
View View::fixedSize(bool horizontal, bool vertical) const { return modified(m::FixedSize{horizontal, vertical}); }
View View::layoutPriority(double priority) const { return modified(m::LayoutPriority{priority}); }
View View::offset(double x, double y) const { return modified(m::Offset{x, y}); }

View View::background(View view, Alignment alignment) const { return modified(m::Background{std::move(view), alignment}); }
// Turns the style into a colour view and passes it to the overload above, so styles, filled shapes
// and whole views all end up as the same Background modifier.
View View::background(ShapeStyle style) const { return background(View(std::move(style))); }
View View::background(ShapeStyle style, Shape shape) const { return background(Fill(std::move(shape), std::move(style))); }
View View::overlay(View view, Alignment alignment) const { return modified(m::Overlay{std::move(view), alignment}); }
// The binding is read once, while the tree is being built. Opening or closing the popover
// therefore shows only after the body that calls this has been evaluated again.
View View::popover(Binding<bool> isPresented, UnitPoint anchor, Edge arrowEdge, View content) const {
    if (!isPresented.get()) return *this;
    // The arrow edge picks the axis: top and bottom compare anchor.y, leading and trailing compare
    // anchor.x. The anchor's half then picks the side, and exactly 0.5 counts as the far one. For
    // example, Edge::top with anchor.y = 1 gives bottom(), and Edge::leading with anchor.x = 0.2
    // gives leading().
    const bool below = arrowEdge == Edge::top || arrowEdge == Edge::bottom;
    Alignment alignment = Alignment::center();
    if (below) alignment = anchor.y >= 0.5 ? Alignment::bottom() : Alignment::top();
    else alignment = anchor.x >= 0.5 ? Alignment::trailing() : Alignment::leading();
    // A button with an empty label and a zero frame: it adds no visible size but can be found by
    // its identifier and triggered. The action captures the binding by value, since it runs long
    // after this call has returned.
    View dismiss = Button(EmptyView(), [isPresented] { isPresented.set(false); })
                       .frame(0, 0)
                       .accessibilityIdentifier("PopoverDismiss");
    // fixedSize() comes before the background, so the content keeps its own size instead of the
    // one proposed by the view it is attached to, and the background fits that size. The
    // identifier is added last and so covers the whole popover.
    View shown = ZStack({content, dismiss})
                     .fixedSize()
                     .background(Color::windowBackground())
                     .accessibilityIdentifier("Popover");
    return overlay(shown, alignment);
}

View View::mask(View mask, Alignment alignment) const { return modified(m::Mask{std::move(mask), alignment}); }
View View::clipShape(Shape shape) const { return modified(m::ClipShape{std::move(shape)}); }
View View::shadow(Color color, double radius, double x, double y) const { return modified(m::Shadow{std::move(color), radius, x, y}); }
View View::compositingGroup() const { return modified(m::CompositingGroup{}); }
View View::opacity(double value) const { return modified(m::Opacity{value}); }
// The amount is clamped before it is stored, so 1.5 becomes 1 and -0.2 becomes 0. opacity() above
// stores its value as given.
View View::grayscale(double amount) const { return modified(m::Grayscale{std::clamp(amount, 0.0, 1.0)}); }
View View::scaleEffect(double scale, UnitPoint anchor) const { return modified(m::Scale{scale, anchor}); }
View View::rotationEffect(Angle angle, UnitPoint anchor) const { return modified(m::Rotation{angle, anchor}); }
// hidden(false) returns the same view and adds no modifier, so it cannot undo a hidden(true)
// applied earlier in the chain.
View View::hidden(bool isHidden) const { return isHidden ? modified(m::Hidden{true}) : *this; }

// Only ever switches isEnabled off. disabled(false) adds nothing, so a view inside a disabled
// container stays disabled whatever it asks for itself.
View View::disabled(bool isDisabled) const {
    if (!isDisabled) return *this;
    return transformEnvironment("disabled", [](EnvironmentValues& env) { env.isEnabled = false; });
}
View View::allowsHitTesting(bool enabled) const { return modified(m::AllowsHitTesting{enabled}); }
View View::contentShape(Shape shape) const { return modified(m::ContentShape{std::move(shape)}); }
View View::onHover(std::function<void(bool)> action) const { return modified(m::OnHover{std::move(action)}); }
View View::onTapGesture(int count, std::function<void()> action) const { return modified(m::OnTap{count, std::move(action)}); }
View View::onAppear(std::function<void()> action) const { return modified(m::OnAppear{std::move(action)}); }
View View::onDisappear(std::function<void()> action) const { return modified(m::OnDisappear{std::move(action)}); }
View View::onSizeChange(std::function<void(Size)> action) const { return modified(m::OnSizeChange{std::move(action)}); }
View View::onLayout(std::function<void(Rect)> action) const { return modified(m::OnLayout{std::move(action)}); }

View View::help(std::string text) const { return modified(m::Help{std::move(text)}); }
View View::accessibilityIdentifier(std::string identifier) const { return modified(m::AccessibilityIdentifier{std::move(identifier)}); }
View View::accessibilityLabel(std::string label) const { return modified(m::AccessibilityLabel{std::move(label)}); }
View View::accessibilityValue(std::string value) const { return modified(m::AccessibilityValue{std::move(value)}); }
View View::accessibilityHidden(bool isHidden) const { return modified(m::AccessibilityHidden{isHidden}); }

// On a bare text only runs without a font take this one, so the innermost choice wins:
// Text("a").font(x).font(y) keeps x. Once any modifier is present, as after padding(), the call
// becomes an environment change instead.
View View::font(Font font) const {
    if (isBareText(*node_))
        return withRuns(*this, [&](TextRun& run) { if (!run.font) run.font = font; });
    return transformEnvironment("font(" + font.description() + ")", [font](EnvironmentValues& env) { env.font = font; });
}

// Runs can hold only a plain colour. A style for which color() yields nothing goes through the
// environment even on a bare text. As with font(), a run that already has a colour keeps it.
View View::foregroundStyle(ShapeStyle style) const {
    if (isBareText(*node_) && style.color()) {
        Color color = *style.color();
        return withRuns(*this, [&](TextRun& run) { if (!run.color) run.color = color; });
    }
    return transformEnvironment("foreground(" + style.description() + ")",
                                [style](EnvironmentValues& env) { env.foregroundStyle = style; });
}

// The weight is kept apart from the run's font, so bold() and font() combine on a bare text in
// either order. bold(false) sets regular explicitly, and since the first weight set stays,
// Text("a").bold(false).bold() remains regular.
View View::bold(bool isBold) const {
    FontWeight weight = isBold ? FontWeight::bold : FontWeight::regular;
    if (isBareText(*node_)) return withRuns(*this, [&](TextRun& run) { if (!run.weight) run.weight = weight; });
    return transformEnvironment("bold", [weight](EnvironmentValues& env) { env.font.weight = weight; });
}

View View::italic() const {
    if (isBareText(*node_)) return withRuns(*this, [](TextRun& run) { run.italic = true; });
    return transformEnvironment("italic", [](EnvironmentValues& env) { env.font.italic = true; });
}

// There is no environment form of this: on anything but a bare text the view comes back unchanged,
// so call it before padding, frames and the like. Unlike font() and bold(), a later call
// overwrites an earlier one.
View View::underline(bool isUnderlined) const {
    if (!isBareText(*node_)) return *this;
    return withRuns(*this, [&](TextRun& run) { run.underline = isUnderlined; });
}

View View::strikethrough(bool isStruck) const {
    if (!isBareText(*node_)) return *this;
    return withRuns(*this, [&](TextRun& run) { run.strikethrough = isStruck; });
}

// An empty value is still written to the environment, so lineLimit(std::nullopt) lifts a limit set
// by a container rather than leaving it in force. The description then reads "lineLimit(none)".
View View::lineLimit(std::optional<int> lines) const {
    std::string text = lines ? "lineLimit(" + std::to_string(*lines) + ")" : "lineLimit(none)";
    return transformEnvironment(text, [lines](EnvironmentValues& env) { env.lineLimit = lines; });
}

View View::multilineTextAlignment(TextAlignment alignment) const {
    // Indexed by the enum's integer value, so the names must stay in the order of TextAlignment's
    // enumerators and cover all of them; a value beyond the table would read outside it. The table
    // in truncationMode() has the same tie to its enum.
    static const char* names[] = {"leading", "center", "trailing"};
    return transformEnvironment(std::string("multilineTextAlignment(") + names[int(alignment)] + ")",
                                [alignment](EnvironmentValues& env) { env.multilineTextAlignment = alignment; });
}

View View::truncationMode(TruncationMode mode) const {
    static const char* names[] = {"head", "middle", "tail"};
    return transformEnvironment(std::string("truncationMode(") + names[int(mode)] + ")",
                                [mode](EnvironmentValues& env) { env.truncationMode = mode; });
}

// Checks the kind only, not the modifiers, so it may come anywhere in the chain:
// SystemImage("x").padding().resizable() still reaches the image's props. Other kinds are returned
// unchanged.
View View::resizable() const {
    if (node_->kind != ViewKind::image) return *this;
    return withImage(*this, [](props::Image& image) { image.resizable = true; });
}

View View::renderingMode(ImageRenderingMode mode) const {
    if (node_->kind != ViewKind::image) return *this;
    return withImage(*this, [mode](props::Image& image) { image.renderingMode = mode; });
}

View View::aspectRatio(std::optional<double> ratio, ContentMode mode) const { return modified(m::AspectRatio{ratio, mode}); }

// The style's name goes into the description, which is how two styles can be told apart in text,
// since makeBody is a function and cannot be printed or compared.
View View::buttonStyle(ButtonStyle style) const {
    std::string name = "buttonStyle(" + style.name + ")";
    return transformEnvironment(name, [style](EnvironmentValues& env) { env.set(buttonStyleKey(), style); });
}
View View::toggleStyle(ToggleStyle style) const {
    return transformEnvironment("toggleStyle", [style](EnvironmentValues& env) { env.set(toggleStyleKey(), style); });
}
View View::menuStyle(MenuStyle style) const {
    // Menus draw only their label, so both looks draw alike; the dump tells them apart.
    return transformEnvironment(std::string("menuStyle(") + toString(style) + ")",
                                [style](EnvironmentValues& env) { env.set(menuStyleKey(), style); });
}
View View::menuIndicator(Visibility visibility) const {
    return transformEnvironment(std::string("menuIndicator(") + toString(visibility) + ")",
                                [visibility](EnvironmentValues& env) { env.set(menuIndicatorKey(), visibility); });
}
View View::progressViewStyle(ProgressViewStyle style) const {
    return transformEnvironment("progressViewStyle",
                                [style](EnvironmentValues& env) { env.set(progressViewStyleKey(), style); });
}
View View::controlSize(ControlSize size) const {
    return transformEnvironment(std::string("controlSize(") + toString(size) + ")",
                                [size](EnvironmentValues& env) { env.controlSize = size; });
}
View View::colorScheme(ColorScheme scheme) const {
    return transformEnvironment(scheme == ColorScheme::dark ? "colorScheme(dark)" : "colorScheme(light)",
                                [scheme](EnvironmentValues& env) { env.colorScheme = scheme; });
}
// The description is only a label stored beside the function; it does not affect what change does.
// The function is kept and may run many times, so it should capture by value and depend only on
// the environment it is given.
View View::transformEnvironment(std::string description, std::function<void(EnvironmentValues&)> change) const {
    return modified(m::Environment{std::move(description), std::move(change)});
}

View View::id(std::string identity) const { return modified(m::Identity{std::move(identity)}); }
// Stores the bare address and takes no ownership.
View View::observe(const reactive::ObservableObject& object) const { return modified(m::Observe{&object}); }

View View::animationOnValue(std::optional<Animation> animation, std::shared_ptr<const void> value,
                            std::function<bool(const void*, const void*)> equal) const {
    return modified(m::AnimationOnValue{std::move(animation), std::move(value), std::move(equal)});
}
View View::transition(Transition transition) const { return modified(m::ViewTransition{std::move(transition)}); }
View View::preferenceValue(const void* key, std::shared_ptr<const void> value) const {
    return modified(m::Preference{key, std::move(value)});
}
View View::preferenceObserver(
    const void* key, std::function<std::shared_ptr<const void>(const std::vector<std::shared_ptr<const void>>&)> combine,
    std::function<bool(const void*, const void*)> equal, std::function<void(const void*)> action) const {
    return modified(m::OnPreferenceChange{key, std::move(combine), std::move(equal), std::move(action)});
}
View View::layerEffect(Shader shader, double maxSampleOffset, bool isEnabled) const {
    return modified(m::LayerEffect{std::move(shader), maxSampleOffset, isEnabled});
}
View View::drawingGroup(bool opaque, ColorRenderingMode colorMode) const { return modified(m::DrawingGroup{opaque, colorMode}); }

// Joins only when both sides are of kind text; any other pair is stacked vertically. The result
// starts as a copy of a's node, so a's modifiers stay and apply to the joined text, while from b
// only the runs are taken. Style each part while it is still bare, so that its look is in its
// runs.
View operator+(const View& a, const View& b) {
    if (a.kind() != ViewKind::text || b.kind() != ViewKind::text) return VStack({a, b});
    auto node = std::make_shared<ViewNode>(a.node());
    auto& text = std::get<props::Text>(node->props).text;
    text = text + b.node().as<props::Text>().text;
    return View(node);
}

namespace ButtonStyles {

// The order in the chain matters: padding first, so that the fill and the outline surround the
// padded label, and opacity last, so that a disabled button dims as a whole to 0.5.
ButtonStyle automatic() {
    return {"automatic", [](const ButtonConfiguration& c) {
                return c.label.padding(EdgeInsets{3, 8, 3, 8})
                    .background(Fill(Shape::roundedRectangle(5), Color::controlBackground()))
                    .overlay(Stroke(Shape::roundedRectangle(5), Color::system("separator").opacity(2), {.lineWidth = 1}))
                    .opacity(c.isEnabled ? 1 : 0.5);
            }};
}
// Takes the body of automatic() and changes only the name, so the two look the same but are
// described differently. A change to automatic() changes this style too.
ButtonStyle bordered() {
    ButtonStyle style = automatic();
    style.name = "bordered";
    return style;
}
// The accent colour goes through foregroundStyle(), so a bare text label whose runs already have a
// colour keeps it; only uncoloured runs turn to the accent.
ButtonStyle borderless() {
    return {"borderless", [](const ButtonConfiguration& c) {
                return c.label.foregroundColor(Color::accent()).opacity(c.isEnabled ? 1 : 0.5);
            }};
}
ButtonStyle plain() {
    return {"plain", [](const ButtonConfiguration& c) { return c.label.opacity(c.isEnabled ? 1 : 0.5); }};
}
ButtonStyle link() {
    return {"link", [](const ButtonConfiguration& c) {
                return c.label.foregroundColor(Color::link()).opacity(c.isEnabled ? 1 : 0.5);
            }};
}

}  // namespace ButtonStyles

View EmptyView() { return View(); }
// Spacing is left unset rather than zero, so whoever lays out the stack can tell "no preference"
// from an explicit 0.
View VStack(ViewList children) { return VStack(HorizontalAlignment::center, std::nullopt, std::move(children)); }
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, ViewList children) {
    return stack(ViewKind::vstack, props::Stack{alignment, VerticalAlignment::center, spacing}, std::move(children));
}
View HStack(ViewList children) { return HStack(VerticalAlignment::center, std::nullopt, std::move(children)); }
View HStack(VerticalAlignment alignment, std::optional<double> spacing, ViewList children) {
    return stack(ViewKind::hstack, props::Stack{HorizontalAlignment::center, alignment, spacing}, std::move(children));
}
View ZStack(ViewList children) { return ZStack(Alignment::center(), std::move(children)); }
// Uses both halves of the alignment, where VStack and HStack take one from the caller and fill the
// other with center. Spacing is a fixed 0, as the children are layered and not placed in a row.
View ZStack(Alignment alignment, ViewList children) {
    return stack(ViewKind::zstack, props::Stack{alignment.horizontal, alignment.vertical, 0.0}, std::move(children));
}

View Spacer(std::optional<double> minLength) {
    auto node = makeNode(ViewKind::spacer);
    node->props = props::Spacer{minLength};
    return View(node);
}

View Divider() { return View(makeNode(ViewKind::divider)); }

// The string is used as given, with no table lookup; LocalizedText() is the one that looks up a
// key.
View Text(std::string verbatim) { return Text(AttributedText(std::move(verbatim))); }
View Text(AttributedText text) {
    auto node = makeNode(ViewKind::text);
    node->props = props::Text{std::move(text)};
    return View(node);
}

// Replaces the previous resolver. Strings are looked up when a view is built, so existing views
// keep their text until they are built again.
void setLocalizedStringResolver(LocalizedStringResolver resolver) { stringResolver() = std::move(resolver); }
// Falls back to the key both when no resolver is installed and when the resolver returns no value.
// An empty string from the resolver counts as a translation and is returned as it is.
std::string localizedString(const std::string& key) {
    if (stringResolver()) {
        if (auto text = stringResolver()(key)) return *text;
    }
    return key;
}
View LocalizedText(const std::string& key) { return Text(localizedString(key)); }

View Image(std::string assetName) {
    auto node = makeNode(ViewKind::image);
    node->props = props::Image{std::move(assetName), false};
    return View(node);
}

// Copies the asset once into shared const storage. The caller's image need not outlive the view,
// and the node copies made by later modifiers share that one copy.
View Image(const ImageAsset& image) {
    auto node = makeNode(ViewKind::image);
    props::Image props;
    props.asset = std::make_shared<const ImageAsset>(image);
    node->props = std::move(props);
    return View(node);
}

// Uses the same name field as Image(std::string); the flag set to true marks the name as a symbol
// and not a catalogue asset.
View SystemImage(std::string symbolName) {
    auto node = makeNode(ViewKind::image);
    node->props = props::Image{std::move(symbolName), true};
    return View(node);
}

View ShapeView(Shape shape, std::optional<ShapeStyle> fill, std::optional<ShapeStyle> stroke, StrokeStyle strokeStyle) {
    auto node = makeNode(ViewKind::shape);
    node->props = props::ShapeFill{std::move(shape), std::move(fill), std::move(stroke), std::move(strokeStyle), false};
    return View(node);
}
View Fill(Shape shape, ShapeStyle style) { return ShapeView(std::move(shape), std::move(style)); }
View Stroke(Shape shape, ShapeStyle style, StrokeStyle strokeStyle) {
    return ShapeView(std::move(shape), std::nullopt, std::move(style), std::move(strokeStyle));
}

// The label is the node's only child, and Toggle() and Link() keep theirs the same way. A string
// literal picks the title overload below, because View has no constructor from a string.
View Button(View label, std::function<void()> action) {
    auto node = makeNode(ViewKind::button);
    node->props = props::Button{std::move(action)};
    node->children = {std::move(label)};
    return View(node);
}
View Button(std::string title, std::function<void()> action) { return Button(Text(std::move(title)), std::move(action)); }

View Toggle(View label, Binding<bool> isOn) {
    auto node = makeNode(ViewKind::toggle);
    node->props = props::Toggle{std::move(isOn)};
    node->children = {std::move(label)};
    return View(node);
}
View Toggle(std::string title, Binding<bool> isOn) { return Toggle(Text(std::move(title)), std::move(isOn)); }

// The label is always children[0] and the items follow in order, so a menu with two items has
// three children. Code that walks the items must start at index 1.
View Menu(View label, ViewList items) {
    auto node = makeNode(ViewKind::menu);
    node->props = props::Menu{};
    node->children.push_back(std::move(label));
    for (auto& item : items) node->children.push_back(std::move(item));
    return View(node);
}

View Link(View label, std::string url) {
    auto node = makeNode(ViewKind::link);
    node->props = props::Link{std::move(url)};
    node->children = {std::move(label)};
    return View(node);
}
View Link(std::string title, std::string url) { return Link(Text(std::move(title)), std::move(url)); }

View ScrollView(Axes axes, View content, bool showsIndicators) {
    auto node = makeNode(ViewKind::scrollView);
    node->props = props::Scroll{axes, showsIndicators};
    node->children = {std::move(content)};
    return View(node);
}
View ScrollView(View content) { return ScrollView(Axes::vertical, std::move(content)); }

View ProgressView() {
    auto node = makeNode(ViewKind::progressView);
    node->props = props::Progress{};
    return View(node);
}
// Value and total are stored separately, neither divided nor clamped: ProgressView(3, 4) keeps 3
// and 4. Working out the fraction, and coping with a total of 0, is left to the reader of the
// props.
View ProgressView(double value, double total) {
    auto node = makeNode(ViewKind::progressView);
    node->props = props::Progress{value, total};
    return View(node);
}

// The body is stored and not called here, because the environment is known only once the
// containers above have applied their changes. The node has no children until then, so code that
// inspects a raw tree will not find the body's views.
View ReadEnvironment(std::function<View(const EnvironmentValues&)> body) {
    auto node = makeNode(ViewKind::environmentReader);
    node->props = props::EnvironmentReader{std::move(body)};
    return View(node);
}

View MakePlatformView(PlatformViewBody body) {
    auto node = makeNode(ViewKind::platformView);
    node->props = props::PlatformView{std::move(body)};
    return View(node);
}

// Holds the type-erased functions only; no slot is created here. That lets the same view be built
// again on each evaluation without resetting state that is kept elsewhere.
View MakeStateful(StatefulBody body) {
    auto node = makeNode(ViewKind::stateful);
    node->props = props::Stateful{std::move(body)};
    return View(node);
}

}  // namespace platform::ui

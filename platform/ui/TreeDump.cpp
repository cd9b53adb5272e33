/*
 * Renders an evaluated tree as indented text, one line per node, with its content, outer frame and
 * modifiers. `dump` starts the recursion in `dumpNode`, which takes the content text from
 * `describeContent` and each modifier's text from `describe`, then descends into decorations and
 * children. Offsets and animations under way are shown as they stand on the runtime clock, so two
 * dumps of the same tree can differ while something is moving. Frames are those of the last
 * layout.
 */
#include "platform/ui/TreeDump.hpp"

#include "platform/runtime/Clock.hpp"
#include "platform/ui/StyleKeys.hpp"

#include <cstdio>
#include <sstream>

namespace platform::ui::tree {
namespace {

namespace m = modifiers;

std::string num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
    return buffer;
}

// Line breaks are escaped so that a text with several lines still takes one line of the dump, and
// double quotes so that they don't look like the end of the string.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

// Position, then size: x 10, y 20, width 100 and height 50 print as "[10,20 100x50]".
std::string rect(const Rect& r) { return "[" + num(r.x) + "," + num(r.y) + " " + num(r.width) + "x" + num(r.height) + "]"; }

const char* name(HorizontalAlignment a) {
    return a == HorizontalAlignment::leading ? "leading" : a == HorizontalAlignment::trailing ? "trailing" : "center";
}
const char* name(VerticalAlignment a) {
    return a == VerticalAlignment::top ? "top" : a == VerticalAlignment::bottom ? "bottom" : "center";
}

// The kind decides which props are read. `props` uses `std::get`, which throws if the node's
// source holds another type, so each case must name the props type that belongs to its kind.
std::string describeContent(const Node& node) {
    std::string s = toString(node.kind);
    switch (node.kind) {
    case ViewKind::vstack:
    case ViewKind::hstack:
    case ViewKind::zstack: {
        const auto& p = node.props<props::Stack>();
        s += "(";
        // Only the alignment across the stack's axis is shown for vertical and horizontal stacks;
        // a zstack shows both, horizontal first, as in "center/top".
        if (node.kind == ViewKind::vstack) s += name(p.hAlign);
        else if (node.kind == ViewKind::hstack) s += name(p.vAlign);
        else s += std::string(name(p.hAlign)) + "/" + name(p.vAlign);
        // Spacing appears only when it was set explicitly.
        if (node.kind != ViewKind::zstack && p.spacing) s += ", spacing " + num(*p.spacing);
        s += ")";
        break;
    }
    case ViewKind::text: {
        const auto& text = node.props<props::Text>().text;
        s += " " + quoted(text.plainText());
        // The font shown is the first run's own, or else the environment's. Fonts of later runs do
        // not appear.
        Font font = node.env->font;
        if (!text.runs().empty() && text.runs().front().font) font = *text.runs().front().font;
        s += " (" + font.description() + ")";
        break;
    }
    case ViewKind::image: {
        const auto& image = node.props<props::Image>();
        s += std::string(image.isSystem ? " system " : " ") + quoted(image.name);
        if (image.resizable) s += " resizable";
        if (image.renderingMode == ImageRenderingMode::templated) s += " template";
        break;
    }
    case ViewKind::shape: {
        const auto& shape = node.props<props::ShapeFill>();
        s += " " + shape.shape.description();
        // Fill and stroke are independent, so a shape may show both, one or neither.
        if (shape.fill) s += " fill(" + shape.fill->description() + ")";
        if (shape.stroke) s += " stroke(" + shape.stroke->description() + ", " + num(shape.strokeStyle.lineWidth) + ")";
        break;
    }
    case ViewKind::color: s += " " + node.props<props::Paint>().style.description(); break;
    // Reads the current value through `isOn` at the time of the dump.
    case ViewKind::toggle: s += node.props<props::Toggle>().isOn.get() ? " on" : " off"; break;
    case ViewKind::link: s += " " + node.props<props::Link>().url; break;
    case ViewKind::progressView: {
        const auto& p = node.props<props::Progress>();
        // A progress of 0.3 out of 1 reads "0.3/1"; without a value it counts as indeterminate.
        s += p.value ? " " + num(*p.value) + "/" + num(p.total) : " indeterminate";
        break;
    }
    case ViewKind::platformView: s += " " + node.props<props::PlatformView>().body.name; break;
    case ViewKind::menu:
        // What the menu is drawn with, wherever in the tree it was set.
        s += std::string(" (") + toString(node.env->get(menuStyleKey())) + ", indicator " +
             toString(node.env->get(menuIndicatorKey())) + ", " + toString(node.env->controlSize) + ")";
        break;
    // Other kinds are shown by their name alone.
    default: break;
    }
    return s;
}

// The visitor picks the text at compile time from the modifier's type. Branches whose text has a
// variable part put it in parentheses, and `dumpNode` relies on the closing one when it adds an
// animation's progress.
std::string describe(const m::Modifier& mod) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, m::Padding>) {
                const auto& e = x.insets;
                // Equal insets shorten to one number, "padding(8)". Otherwise all four are given
                // in the order top, leading, bottom, trailing.
                if (e.top == e.leading && e.top == e.bottom && e.top == e.trailing) return "padding(" + num(e.top) + ")";
                return "padding(" + num(e.top) + "," + num(e.leading) + "," + num(e.bottom) + "," + num(e.trailing) + ")";
            } else if constexpr (std::is_same_v<T, m::Frame>) {
                std::string s;
                // Adds one labelled constraint and skips those not set, so the comma depends on
                // whether anything was written before. A width of 100 with an infinite maximum
                // height gives "frame(width: 100, maxHeight: inf)".
                auto add = [&](const char* label, const std::optional<double>& v) {
                    if (!v) return;
                    if (!s.empty()) s += ", ";
                    s += std::string(label) + ": " + (std::isinf(*v) ? std::string("inf") : num(*v));
                };
                const auto& f = x.options;
                add("width", f.width);
                add("height", f.height);
                add("minWidth", f.minWidth);
                add("idealWidth", f.idealWidth);
                add("maxWidth", f.maxWidth);
                add("minHeight", f.minHeight);
                add("idealHeight", f.idealHeight);
                add("maxHeight", f.maxHeight);
                return "frame(" + s + ")";
            } else if constexpr (std::is_same_v<T, m::FixedSize>) {
                return x.horizontal && x.vertical ? "fixedSize" : x.horizontal ? "fixedSize(horizontal)" : "fixedSize(vertical)";
            } else if constexpr (std::is_same_v<T, m::LayoutPriority>) {
                return "layoutPriority(" + num(x.priority) + ")";
            } else if constexpr (std::is_same_v<T, m::Offset>) {
                return "offset(" + num(x.x) + "," + num(x.y) + ")";
            } else if constexpr (std::is_same_v<T, m::Background>) {
                return "background";
            } else if constexpr (std::is_same_v<T, m::Mask>) {
                return "mask";
            } else if constexpr (std::is_same_v<T, m::Overlay>) {
                return "overlay";
            } else if constexpr (std::is_same_v<T, m::ClipShape>) {
                return "clipShape(" + x.shape.description() + ")";
            } else if constexpr (std::is_same_v<T, m::Shadow>) {
                return "shadow(" + x.color.description() + ", " + num(x.radius) + ", " + num(x.x) + "," + num(x.y) + ")";
            } else if constexpr (std::is_same_v<T, m::CompositingGroup>) {
                return "compositingGroup";
            } else if constexpr (std::is_same_v<T, m::Opacity>) {
                return "opacity(" + num(x.value) + ")";
            } else if constexpr (std::is_same_v<T, m::Scale>) {
                return "scale(" + num(x.scale) + ")";
            } else if constexpr (std::is_same_v<T, m::Rotation>) {
                return "rotation(" + num(x.angle.degreesValue()) + "deg)";
            } else if constexpr (std::is_same_v<T, m::Hidden>) {
                return "hidden";
            } else if constexpr (std::is_same_v<T, m::AllowsHitTesting>) {
                return x.enabled ? "allowsHitTesting" : "allowsHitTesting(false)";
            } else if constexpr (std::is_same_v<T, m::ContentShape>) {
                return "contentShape(" + x.shape.description() + ")";
            } else if constexpr (std::is_same_v<T, m::OnHover>) {
                return "onHover";
            } else if constexpr (std::is_same_v<T, m::OnTap>) {
                // The count is shown only when it differs from a single tap.
                return x.count == 1 ? "onTap" : "onTap(count: " + std::to_string(x.count) + ")";
            } else if constexpr (std::is_same_v<T, m::OnAppear>) {
                return "onAppear";
            } else if constexpr (std::is_same_v<T, m::OnDisappear>) {
                return "onDisappear";
            } else if constexpr (std::is_same_v<T, m::OnSizeChange>) {
                return "onSizeChange";
            } else if constexpr (std::is_same_v<T, m::OnLayout>) {
                return "onLayout";
            } else if constexpr (std::is_same_v<T, m::Help>) {
                return "help(" + quoted(x.text) + ")";
            } else if constexpr (std::is_same_v<T, m::AccessibilityIdentifier>) {
                return "id(" + quoted(x.identifier) + ")";
            } else if constexpr (std::is_same_v<T, m::AccessibilityLabel>) {
                return "label(" + quoted(x.label) + ")";
            } else if constexpr (std::is_same_v<T, m::AccessibilityValue>) {
                return "value(" + quoted(x.value) + ")";
            } else if constexpr (std::is_same_v<T, m::AccessibilityHidden>) {
                return x.hidden ? "accessibilityHidden" : "accessibilityHidden(false)";
            } else if constexpr (std::is_same_v<T, m::Environment>) {
                // An environment modifier brings its own text, which is used unchanged.
                return x.description;
            } else if constexpr (std::is_same_v<T, m::Identity>) {
                return "identity(" + quoted(x.id) + ")";
            } else if constexpr (std::is_same_v<T, m::Observe>) {
                return "observe";
            } else if constexpr (std::is_same_v<T, m::AspectRatio>) {
                // The ratio is added only when one was given, as in "aspectFit(1.5)".
                return std::string(x.mode == ContentMode::fit ? "aspectFit" : "aspectFill") + (x.ratio ? "(" + num(*x.ratio) + ")" : "");
            } else if constexpr (std::is_same_v<T, m::AnimationOnValue>) {
                return "animation(" + (x.animation ? x.animation->description() : std::string("none")) + ")";
            } else if constexpr (std::is_same_v<T, m::ViewTransition>) {
                return "transition(" + x.transition.description() + ")";
            } else if constexpr (std::is_same_v<T, m::Preference>) {
                return "preference";
            } else if constexpr (std::is_same_v<T, m::OnPreferenceChange>) {
                return "onPreferenceChange";
            } else if constexpr (std::is_same_v<T, m::LayerEffect>) {
                return "layerEffect(" + quoted(x.shader.function.name) + (x.isEnabled ? "" : ", disabled") + ")";
            } else if constexpr (std::is_same_v<T, m::DrawingGroup>) {
                return x.opaque ? "drawingGroup(opaque)" : "drawingGroup";
            } else if constexpr (std::is_same_v<T, m::Grayscale>) {
                return "grayscale(" + num(x.amount) + ")";
            }
            // Reached by a modifier type without a branch above. A new type therefore still
            // compiles and shows as "?" until it gets its own branch.
            return "?";
        },
        mod);
}

// Writes the node's own line first, then its decorations, then its children, both one level deeper
// and indented by two more spaces. `prefix` tells what part the node plays for its parent.
void dumpNode(const Node& node, int depth, const std::string& prefix, std::ostringstream& out) {
    out << std::string(depth * 2, ' ') << prefix << describeContent(node) << " " << rect(node.outerFrame());
    // Read once per node, so all its value animations are judged against the same moment.
    const auto now = runtime::now();
    // Modifiers are stored inside out, so they read from the innermost to the outermost, whose
    // frame is the one printed before them. The index is also the layer number that keys the
    // offset and animation maps.
    for (std::size_t i = 0; i < node.mods.size(); ++i) {
        std::string text = describe(node.mods[i]);
        // An offset on its way shows where it stands now.
        if (node.movingOffsets.count(i)) {
            const Point at = offsetOf(node, i);
            text = "offset(" + num(at.x) + "," + num(at.y) + ")";
        }
        // A running animation tells how far it has come, on the clock.
        if (const auto started = node.valueAnimations.find(i);
            started != node.valueAnimations.end() && started->second.isRunning(now)) {
            // Inserted before the last character, the closing parenthesis of the animation's text:
            // "animation(x)" at a quarter of the way becomes "animation(x at 0.25)". Finished
            // animations stay in the map but fail `isRunning`, so they add nothing.
            text.insert(text.size() - 1, " at " + num(started->second.progress(now)));
        }
        out << " ." << text;
    }
    out << "\n";
    // Decorations run parallel to the modifiers, so `decorations` needs an entry for each of them,
    // null where the layer draws no view of its own. Anything that is neither a background nor a
    // mask is labelled as an overlay.
    for (std::size_t i = 0; i < node.mods.size(); ++i)
        if (node.decorations[i])
            dumpNode(*node.decorations[i], depth + 1,
                     std::holds_alternative<m::Background>(node.mods[i]) ? "background: "
                     : std::holds_alternative<m::Mask>(node.mods[i])     ? "mask: "
                                                                         : "overlay: ",
                     out);
    // Only the step from outside a menu into it gets the "item: " label; nodes nested within an
    // item are in the menu as well and go without.
    for (const auto& child : node.children) dumpNode(*child, depth + 1, child->inMenu && !node.inMenu ? "item: " : "", out);
}

}  // namespace

// The root has no indent and no prefix, and the result ends with a line break.
std::string dump(const Node& root) {
    std::ostringstream out;
    dumpNode(root, 0, "", out);
    return out.str();
}

}  // namespace platform::ui::tree

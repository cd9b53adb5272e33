#include "platform/ui/Assets.hpp"
#include "platform/ui/StyleKeys.hpp"
#include "platform/ui/Tree.hpp"

#include <algorithm>
#include <cmath>

// Layout in the manner of stacks and frames: a parent proposes a size, the
// child answers the size it wants, the parent places it in a rectangle of
// that size. Modifiers are layers around the content, measured and placed
// from the outside in.

namespace platform::ui::tree {

constexpr double kDefaultShapeLength = 10;

namespace {

namespace m = modifiers;

constexpr double kDefaultSpacing = 8;
constexpr double kDefaultSpacerLength = 8;
constexpr double kToggleSpacing = 8;

std::optional<double> shrink(std::optional<double> v, double by) {
    if (!v) return v;
    return std::max(0.0, *v - by);
}

double alignedOffset(HorizontalAlignment a, double outer, double inner) {
    switch (a) {
    case HorizontalAlignment::leading: return 0;
    case HorizontalAlignment::center: return (outer - inner) / 2;
    case HorizontalAlignment::trailing: return outer - inner;
    }
    return 0;
}
double alignedOffset(VerticalAlignment a, double outer, double inner) {
    switch (a) {
    case VerticalAlignment::top: return 0;
    case VerticalAlignment::center: return (outer - inner) / 2;
    case VerticalAlignment::bottom: return outer - inner;
    }
    return 0;
}

Rect aligned(Rect outer, Size inner, Alignment a) {
    return {outer.x + alignedOffset(a.horizontal, outer.width, inner.width),
            outer.y + alignedOffset(a.vertical, outer.height, inner.height), inner.width, inner.height};
}

// One dimension of a frame.
struct FrameDimension {
    std::optional<double> fixed, min, ideal, max;

    std::optional<double> childProposal(std::optional<double> proposal) const {
        if (fixed) return fixed;
        if (!min && !max) return proposal ? proposal : ideal;
        if (!proposal) return ideal;
        double v = *proposal;
        if (max) v = std::min(v, *max);
        if (min) v = std::max(v, *min);
        return v;
    }
    double result(std::optional<double> proposal, double child) const {
        if (fixed) return *fixed;
        if (!min && !max) return (!proposal && ideal) ? *ideal : child;
        double offered = childProposal(proposal).value_or(child);
        double r = child;
        if (min) r = std::max(*min, std::min(r, offered));
        if (max) r = std::min(*max, std::max(r, offered));
        return r;
    }
};

FrameDimension widthOf(const FrameOptions& f) { return {f.width, f.minWidth, f.idealWidth, f.maxWidth}; }
FrameDimension heightOf(const FrameOptions& f) { return {f.height, f.minHeight, f.idealHeight, f.maxHeight}; }

Size measureLayer(Node& node, int layer, ProposedSize p);
void placeLayer(Node& node, int layer, Rect rect);

// --- stacks ---------------------------------------------------------------

struct StackAxis {
    bool horizontal;
    std::optional<double> along(ProposedSize p) const { return horizontal ? p.width : p.height; }
    std::optional<double> cross(ProposedSize p) const { return horizontal ? p.height : p.width; }
    double along(Size s) const { return horizontal ? s.width : s.height; }
    double cross(Size s) const { return horizontal ? s.height : s.width; }
    ProposedSize make(std::optional<double> along, std::optional<double> cross) const {
        return horizontal ? ProposedSize{along, cross} : ProposedSize{cross, along};
    }
    Size make(double along, double cross) const { return horizontal ? Size{along, cross} : Size{cross, along}; }
};

std::vector<Node*> stackChildren(Node& node) {
    std::vector<Node*> list;
    for (auto& child : node.children)
        if (!child->isSkippedInStack()) list.push_back(child.get());
    return list;
}

double spacingOf(const Node& node) { return node.props<props::Stack>().spacing.value_or(kDefaultSpacing); }

double priorityOf(const Node& node) {
    auto p = node.findModifier<m::LayoutPriority>();
    return p ? p->priority : 0;
}

// Sizes of a stack's children for a proposal: the least flexible child is
// offered its share first, higher layout priorities before lower ones.
std::vector<Size> stackChildSizes(const StackAxis& axis, const std::vector<Node*>& children, double spacing, ProposedSize p) {
    std::vector<Size> sizes(children.size());
    if (children.empty()) return sizes;
    auto cross = axis.cross(p);
    auto along = axis.along(p);
    if (!along) {
        for (std::size_t i = 0; i < children.size(); ++i) sizes[i] = measure(*children[i], axis.make(std::nullopt, cross));
        return sizes;
    }
    double remaining = std::max(0.0, *along - spacing * double(children.size() - 1));
    struct Entry {
        std::size_t index;
        double priority, minimum, flexibility;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < children.size(); ++i) {
        double lo = axis.along(measure(*children[i], axis.make(0.0, cross)));
        double hi = axis.along(measure(*children[i], axis.make(kInfinity, cross)));
        double flex = hi - lo;
        if (std::isnan(flex)) flex = kInfinity;
        entries.push_back({i, priorityOf(*children[i]), lo, flex});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.flexibility < b.flexibility;
    });
    std::size_t start = 0;
    while (start < entries.size()) {
        std::size_t end = start;
        while (end < entries.size() && entries[end].priority == entries[start].priority) ++end;
        double reserved = 0;
        for (std::size_t k = end; k < entries.size(); ++k) reserved += entries[k].minimum;
        double groupRemaining = std::max(0.0, remaining - reserved);
        double used = 0;
        for (std::size_t k = start; k < end; ++k) {
            double offer = groupRemaining / double(end - k);
            Size s = measure(*children[entries[k].index], axis.make(offer, cross));
            sizes[entries[k].index] = s;
            groupRemaining = std::max(0.0, groupRemaining - axis.along(s));
            used += axis.along(s);
        }
        remaining = std::max(0.0, remaining - used);
        start = end;
    }
    return sizes;
}

Size stackSize(const StackAxis& axis, const std::vector<Size>& sizes, double spacing) {
    double along = 0, cross = 0;
    for (const auto& s : sizes) {
        along += axis.along(s);
        cross = std::max(cross, axis.cross(s));
    }
    if (!sizes.empty()) along += spacing * double(sizes.size() - 1);
    return axis.make(along, cross);
}

void placeStack(Node& node, Rect rect) {
    StackAxis axis{node.kind == ViewKind::hstack};
    auto children = stackChildren(node);
    double spacing = spacingOf(node);
    auto sizes = stackChildSizes(axis, children, spacing, ProposedSize::of(rect.size()));
    const auto& props = node.props<props::Stack>();
    double cursor = axis.horizontal ? rect.x : rect.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Size s = sizes[i];
        Rect r;
        if (axis.horizontal)
            r = {cursor, rect.y + alignedOffset(props.vAlign, rect.height, s.height), s.width, s.height};
        else
            r = {rect.x + alignedOffset(props.hAlign, rect.width, s.width), cursor, s.width, s.height};
        place(*children[i], r);
        cursor += axis.along(s) + spacing;
    }
}

// --- leaves ---------------------------------------------------------------

Size imageNaturalSize(const Node& node) {
    const auto& image = node.props<props::Image>();
    if (image.isSystem) {
        double side = std::round(node.env->font.size * 1.2);
        return {side, side};
    }
    if (image.asset) return image.asset->size;
    if (auto asset = resolveAssetImage(image.name)) return asset->size;
    return {16, 16};
}

Size progressSize(const Node& node, ProposedSize p) {
    const auto& progress = node.props<props::Progress>();
    auto style = node.env->get(progressViewStyleKey());
    bool linear = style == ProgressViewStyle::linear || (style == ProgressViewStyle::automatic && progress.value);
    if (linear) return {p.width.value_or(160), 6};
    switch (node.env->controlSize) {
    case ControlSize::mini: return {12, 12};
    case ControlSize::small: return {16, 16};
    case ControlSize::regular: return {32, 32};
    case ControlSize::large: return {40, 40};
    }
    return {32, 32};
}

Size toggleControlSize(const Node& node) {
    return node.env->get(toggleStyleKey()) == ToggleStyle::switchStyle ? Size{32, 18} : Size{14, 14};
}

Size measureContent(Node& node, ProposedSize p) {
    switch (node.kind) {
    case ViewKind::empty:
    case ViewKind::stateful:
    case ViewKind::environmentReader: return {};
    case ViewKind::vstack:
    case ViewKind::hstack: {
        StackAxis axis{node.kind == ViewKind::hstack};
        auto children = stackChildren(node);
        double spacing = spacingOf(node);
        return stackSize(axis, stackChildSizes(axis, children, spacing, p), spacing);
    }
    case ViewKind::zstack: {
        Size size;
        for (auto* child : stackChildren(node)) {
            Size s = measure(*child, p);
            size = {std::max(size.width, s.width), std::max(size.height, s.height)};
        }
        return size;
    }
    case ViewKind::spacer: {
        double minLength = node.props<props::Spacer>().minLength.value_or(kDefaultSpacerLength);
        if (!node.stackAxis) return {p.width.value_or(0), p.height.value_or(0)};
        StackAxis axis{*node.stackAxis == Axis::horizontal};
        auto along = axis.along(p);
        return axis.make(along ? std::max(minLength, *along) : minLength, 0);
    }
    case ViewKind::divider:
        if (node.stackAxis == Axis::horizontal) return {1, p.height.value_or(0)};
        return {p.width.value_or(0), 1};
    case ViewKind::text: return measureText(node.props<props::Text>().text, *node.env, p);
    case ViewKind::image: {
        Size natural = imageNaturalSize(node);
        if (!node.props<props::Image>().resizable) return natural;
        return {p.width.value_or(natural.width), p.height.value_or(natural.height)};
    }
    case ViewKind::shape:
    case ViewKind::color: return {p.width.value_or(kDefaultShapeLength), p.height.value_or(kDefaultShapeLength)};
    case ViewKind::button:
    case ViewKind::link:
    case ViewKind::menu: return measure(*node.children.front(), p);
    case ViewKind::toggle: {
        Size control = toggleControlSize(node);
        double extra = control.width + kToggleSpacing;
        Size label = measure(*node.children.front(), {shrink(p.width, extra), p.height});
        return {label.width + extra, std::max(label.height, control.height)};
    }
    case ViewKind::scrollView: {
        const auto& scroll = node.props<props::Scroll>();
        ProposedSize inner{(unsigned(scroll.axes) & unsigned(Axes::horizontal)) ? std::nullopt : p.width,
                           (unsigned(scroll.axes) & unsigned(Axes::vertical)) ? std::nullopt : p.height};
        Size c = measure(*node.children.front(), inner);
        return {p.width.value_or(c.width), p.height.value_or(c.height)};
    }
    case ViewKind::progressView: return progressSize(node, p);
    case ViewKind::platformView:
        return node.platformView ? node.platformView->sizeThatFits(p) : Size{p.width.value_or(0), p.height.value_or(0)};
    }
    return {};
}

void placeContent(Node& node, Rect rect) {
    switch (node.kind) {
    case ViewKind::platformView:
        if (node.platformView) node.platformView->setHostedFrame(rect);
        break;
    case ViewKind::vstack:
    case ViewKind::hstack: placeStack(node, rect); break;
    case ViewKind::zstack: {
        const auto& props = node.props<props::Stack>();
        Alignment alignment{props.hAlign, props.vAlign};
        for (auto* child : stackChildren(node)) place(*child, aligned(rect, measure(*child, ProposedSize::of(rect.size())), alignment));
        break;
    }
    case ViewKind::button:
    case ViewKind::link:
    case ViewKind::menu: {
        auto& label = *node.children.front();
        place(label, aligned(rect, measure(label, ProposedSize::of(rect.size())), Alignment::center()));
        for (std::size_t i = 1; i < node.children.size(); ++i) place(*node.children[i], {});  // menu items
        break;
    }
    case ViewKind::toggle: {
        Size control = toggleControlSize(node);
        double extra = control.width + kToggleSpacing;
        auto& label = *node.children.front();
        Size s = measure(label, {std::max(0.0, rect.width - extra), rect.height});
        bool switchStyle = node.env->get(toggleStyleKey()) == ToggleStyle::switchStyle;
        // A switch follows its label; a checkbox leads it.
        double x = switchStyle ? rect.x : rect.x + extra;
        place(label, {x, rect.y + (rect.height - s.height) / 2, s.width, s.height});
        break;
    }
    case ViewKind::scrollView: {
        const auto& scroll = node.props<props::Scroll>();
        ProposedSize inner{(unsigned(scroll.axes) & unsigned(Axes::horizontal)) ? std::nullopt : std::optional(rect.width),
                           (unsigned(scroll.axes) & unsigned(Axes::vertical)) ? std::nullopt : std::optional(rect.height)};
        auto& content = *node.children.front();
        Size c = measure(content, inner);
        double x = rect.x + (c.width < rect.width ? (rect.width - c.width) / 2 : 0);
        double y = rect.y + (c.height < rect.height ? (rect.height - c.height) / 2 : 0);
        place(content, {x, y, c.width, c.height});
        break;
    }
    default: break;
    }
}

// --- modifier layers ------------------------------------------------------

Size aspectTarget(Node& node, int layer, const m::AspectRatio& a, ProposedSize p, bool& fromProposal) {
    double ratio = 1;
    if (a.ratio) {
        ratio = *a.ratio;
    } else {
        Size ideal = measureLayer(node, layer - 1, ProposedSize::unspecified());
        ratio = ideal.height > 0 ? ideal.width / ideal.height : 1;
    }
    fromProposal = true;
    if (ratio <= 0) ratio = 1;
    if (p.width && p.height) {
        double w = a.mode == ContentMode::fit ? std::min(*p.width, *p.height * ratio) : std::max(*p.width, *p.height * ratio);
        return {w, w / ratio};
    }
    if (p.width) return {*p.width, *p.width / ratio};
    if (p.height) return {*p.height * ratio, *p.height};
    fromProposal = false;
    return {};
}

Size measureLayer(Node& node, int layer, ProposedSize p) {
    if (layer < 0) return measureContent(node, p);
    const auto& mod = node.mods[layer];
    if (auto pad = std::get_if<m::Padding>(&mod)) {
        const auto& e = pad->insets;
        Size inner = measureLayer(node, layer - 1, {shrink(p.width, e.leading + e.trailing), shrink(p.height, e.top + e.bottom)});
        return {inner.width + e.leading + e.trailing, inner.height + e.top + e.bottom};
    }
    if (auto frame = std::get_if<m::Frame>(&mod)) {
        auto w = widthOf(frame->options), h = heightOf(frame->options);
        Size inner = measureLayer(node, layer - 1, {w.childProposal(p.width), h.childProposal(p.height)});
        return {w.result(p.width, inner.width), h.result(p.height, inner.height)};
    }
    if (auto fixed = std::get_if<m::FixedSize>(&mod)) {
        return measureLayer(node, layer - 1,
                            {fixed->horizontal ? std::nullopt : p.width, fixed->vertical ? std::nullopt : p.height});
    }
    if (auto aspect = std::get_if<m::AspectRatio>(&mod)) {
        bool fromProposal = false;
        Size target = aspectTarget(node, layer, *aspect, p, fromProposal);
        if (!fromProposal) return measureLayer(node, layer - 1, p);
        return measureLayer(node, layer - 1, ProposedSize::of(target));
    }
    return measureLayer(node, layer - 1, p);
}

void placeDecoration(Node& decoration, Rect rect, Alignment alignment) {
    place(decoration, aligned(rect, measure(decoration, ProposedSize::of(rect.size())), alignment));
}

void placeLayer(Node& node, int layer, Rect rect) {
    if (layer < 0) {
        node.content = rect;
        placeContent(node, rect);
        return;
    }
    node.layers[layer] = rect;
    const auto& mod = node.mods[layer];
    Rect inner = rect;
    if (auto pad = std::get_if<m::Padding>(&mod)) {
        const auto& e = pad->insets;
        inner = {rect.x + e.leading, rect.y + e.top, std::max(0.0, rect.width - e.leading - e.trailing),
                 std::max(0.0, rect.height - e.top - e.bottom)};
    } else if (auto frame = std::get_if<m::Frame>(&mod)) {
        auto w = widthOf(frame->options), h = heightOf(frame->options);
        Size s = measureLayer(node, layer - 1, {w.childProposal(rect.width), h.childProposal(rect.height)});
        inner = aligned(rect, s, frame->options.alignment);
    } else if (auto fixed = std::get_if<m::FixedSize>(&mod)) {
        Size s = measureLayer(node, layer - 1,
                              {fixed->horizontal ? std::nullopt : std::optional(rect.width),
                               fixed->vertical ? std::nullopt : std::optional(rect.height)});
        inner = aligned(rect, s, Alignment::center());
    } else if (auto aspect = std::get_if<m::AspectRatio>(&mod)) {
        bool fromProposal = false;
        Size target = aspectTarget(node, layer, *aspect, ProposedSize::of(rect.size()), fromProposal);
        if (fromProposal) inner = aligned(rect, measureLayer(node, layer - 1, ProposedSize::of(target)), Alignment::center());
    } else if (std::holds_alternative<m::Offset>(mod)) {
        const Point by = offsetOf(node, std::size_t(layer));
        inner = rect.offsetBy(by.x, by.y);
    } else if (auto background = std::get_if<m::Background>(&mod)) {
        placeDecoration(*node.decorations[layer], rect, background->alignment);
    } else if (auto overlay = std::get_if<m::Overlay>(&mod)) {
        placeDecoration(*node.decorations[layer], rect, overlay->alignment);
    } else if (auto mask = std::get_if<m::Mask>(&mod)) {
        placeDecoration(*node.decorations[layer], rect, mask->alignment);
    }
    placeLayer(node, layer - 1, inner);
}

}  // namespace

Size measure(Node& node, ProposedSize proposal) {
    for (const auto& [p, s] : node.measureCache)
        if (p == proposal) return s;
    Size size = measureLayer(node, int(node.mods.size()) - 1, proposal);
    node.measureCache.emplace_back(proposal, size);
    return size;
}

void place(Node& node, Rect rect) {
    node.layers.assign(node.mods.size(), Rect{});
    placeLayer(node, int(node.mods.size()) - 1, rect);
}

void clearMeasurements(Node& node) {
    node.measureCache.clear();
    for (auto& child : node.children) clearMeasurements(*child);
    for (auto& decoration : node.decorations)
        if (decoration) clearMeasurements(*decoration);
}

}  // namespace platform::ui::tree

namespace platform::ui {

Size HostedPlatformView::sizeThatFits(ProposedSize p) const {
    return {p.width.value_or(tree::kDefaultShapeLength), p.height.value_or(tree::kDefaultShapeLength)};
}

}  // namespace platform::ui

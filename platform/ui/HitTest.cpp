/*
 * Walks the laid-out tree to find what lies under a point. A click search goes front to back
 * through a node's overlays, content and backgrounds, stops at the first thing hit, and gathers
 * handlers on the way back out, so the innermost comes first. The hover search instead visits the
 * whole visible tree and reports each region that holds the point, carrying the clips met so far
 * along with it. Both count modifiers from the innermost at index 0 and rely on the rectangles of
 * the last layout.
 */
#include "platform/ui/HitTest.hpp"

#include "platform/ui/TextLayout.hpp"

namespace platform::ui::tree {
namespace {

namespace m = modifiers;

// Hidden, transparent and hit-test-disabled layers take nothing.
bool blocksHits(const m::Modifier& mod) {
    if (auto h = std::get_if<m::Hidden>(&mod)) return h->hidden;
    if (auto a = std::get_if<m::AllowsHitTesting>(&mod)) return !a->enabled;
    if (auto o = std::get_if<m::Opacity>(&mod)) return o->value <= 0;
    return false;
}

bool hitNode(Node& node, Point p, HitResult& out);

bool hitContent(Node& node, Point p, HitResult& out) {
    switch (node.kind) {
    case ViewKind::vstack:
    case ViewKind::hstack:
    case ViewKind::zstack:
        // The last child is tried first, so where children overlap the later one takes the click.
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
            if (hitNode(**it, p, out)) return true;
        return false;
    case ViewKind::scrollView:
        // A child scrolled out of the visible area must not take clicks, hence the test of the
        // scroll view's own rectangle first.
        return node.content.contains(p) && hitNode(*node.children.front(), p, out);
    case ViewKind::text:
        if (!node.content.contains(p)) return false;
        // The link lookup runs only for a text that has a link run, and once is enough, because it
        // is given the whole text.
        for (const auto& run : node.props<props::Text>().text.runs()) {
            if (run.link) {
                out.textLink = text::linkAt(node.props<props::Text>().text, *node.env, node.content, p);
                out.textLinkEnv = node.env.get();
                break;
            }
        }
        return true;
    case ViewKind::color: {
        const auto& style = node.props<props::Paint>().style;
        // A fully transparent colour lets clicks through. A style without a single colour counts
        // by its rectangle.
        if (auto c = style.color(); c && c->resolve(node.env->colorScheme).a <= 0) return false;
        return node.content.contains(p);
    }
    case ViewKind::shape: {
        const auto& s = node.props<props::ShapeFill>();
        // A filled shape is hit inside its outline, one without a fill anywhere in its rectangle.
        if (s.fill || s.useForeground) return shapeContains(s.shape, node.content, p);
        return node.content.contains(p);
    }
    case ViewKind::menu:
        return node.content.contains(p);  // its items are not on screen
    case ViewKind::button:
    case ViewKind::link:
    case ViewKind::toggle:
    case ViewKind::image:
    case ViewKind::divider:
    case ViewKind::progressView:
    case ViewKind::platformView: return node.content.contains(p);
    default: return false;
    }
}

void addControlHandler(Node& node, HitResult& out) {
    std::optional<ClickHandler::Kind> kind;
    if (node.kind == ViewKind::button) kind = ClickHandler::Kind::button;
    if (node.kind == ViewKind::toggle) kind = ClickHandler::Kind::toggle;
    if (node.kind == ViewKind::link) kind = ClickHandler::Kind::link;
    if (node.kind == ViewKind::menu) kind = ClickHandler::Kind::menu;
    // Layer -1 marks the control's own action, which obeys the innermost environment of the node.
    if (kind) out.handlers.push_back({*kind, &node, -1, 1, node.env->isEnabled});
}

bool hitNode(Node& node, Point p, HitResult& out) {
    if (node.inMenu) return false;
    int n = int(node.mods.size());
    // -2 means nothing hit yet, -1 the content, and 0 or more the modifier whose overlay or
    // background was hit.
    int hitLayer = -2;
    bool solid = false;
    std::vector<int> backgrounds;
    // Goes from the outermost layer inwards, so a clip or block stops the search before anything
    // it encloses is tried. An overlay hit ends the loop.
    for (int i = n - 1; i >= 0 && hitLayer == -2; --i) {
        const auto& mod = node.mods[i];
        if (blocksHits(mod)) return false;
        if (auto clip = std::get_if<m::ClipShape>(&mod)) {
            if (!shapeContains(clip->shape, node.layers[i], p)) return false;
        } else if (auto shape = std::get_if<m::ContentShape>(&mod)) {
            if (!shapeContains(shape->shape, node.layers[i], p)) return false;
            // A content shape takes the click even where nothing inside it is hit, but that is
            // settled only after content and backgrounds had their turn.
            solid = true;
        } else if (std::holds_alternative<m::Overlay>(mod)) {
            if (hitNode(*node.decorations[i], p, out)) hitLayer = i;
        } else if (std::holds_alternative<m::Background>(mod)) {
            // Backgrounds lie behind the content and must wait for it. They are gathered outermost
            // first, so the reverse walk below tries the one nearest the content first.
            backgrounds.push_back(i);
        }
    }
    if (hitLayer == -2 && hitContent(node, p, out)) hitLayer = -1;
    for (auto it = backgrounds.rbegin(); it != backgrounds.rend() && hitLayer == -2; ++it)
        if (hitNode(*node.decorations[*it], p, out)) hitLayer = *it;
    if (hitLayer == -2 && solid) hitLayer = -1;
    if (hitLayer == -2) return false;

    // The deepest node hit returns first and sets the target; its ancestors leave it alone.
    if (!out.target) out.target = &node;
    if (hitLayer == -1) addControlHandler(node, out);
    // Only taps outside the hit layer see the click. With {OnTap, Overlay} and a hit in the
    // overlay (layer 1), the loop starts at 2 and the tap at 0 gets nothing.
    for (int i = hitLayer + 1; i < n; ++i) {
        if (auto tap = std::get_if<m::OnTap>(&node.mods[i]))
            out.handlers.push_back({ClickHandler::Kind::tap, &node, i, tap->count, node.layerEnv[i]->isEnabled});
    }
    return true;
}

// Points into the modifiers of the tree, so it must not outlive the walk.
struct Clip {
    const Shape* shape;
    Rect rect;
};

void collectHover(Node& node, Point p, std::vector<Clip>& clips, std::vector<HoverRegion>& out) {
    if (node.inMenu) return;
    int n = int(node.mods.size());
    // The clip list is shared by the whole walk; cutting it back to this length at the end keeps a
    // node's clips from reaching its siblings.
    std::size_t clipsBefore = clips.size();
    // Outer layers first: a clip or block applies to everything inside it.
    const Shape* contentShape = nullptr;
    Rect contentShapeRect;
    std::vector<std::pair<int, const m::OnHover*>> hovers;
    bool blocked = false;
    for (int i = n - 1; i >= 0 && !blocked; --i) {
        const auto& mod = node.mods[i];
        if (blocksHits(mod)) blocked = true;
        else if (auto clip = std::get_if<m::ClipShape>(&mod)) clips.push_back({&clip->shape, node.layers[i]});
        else if (auto hover = std::get_if<m::OnHover>(&mod)) hovers.emplace_back(i, hover);
    }
    if (!blocked) {
        auto insideClips = [&] {
            for (const auto& c : clips)
                if (!shapeContains(*c.shape, c.rect, p)) return false;
            return true;
        };
        for (const auto& [layer, hover] : hovers) {
            // The content shape nearest inside the hover layer shapes its area.
            contentShape = nullptr;
            // With {ContentShape, Padding, OnHover} the hover at 2 finds the shape at 0 and uses
            // the rectangle of that layer, without the padding.
            for (int k = layer - 1; k >= 0; --k) {
                if (auto cs = std::get_if<m::ContentShape>(&node.mods[k])) {
                    contentShape = &cs->shape;
                    contentShapeRect = node.layers[k];
                    break;
                }
            }
            bool inside = contentShape ? shapeContains(*contentShape, contentShapeRect, p) : node.layers[layer].contains(p);
            // Path and layer together name the region the same way after the tree is rebuilt,
            // which lets the caller tell a region entered from one still hovered.
            if (inside && insideClips()) out.push_back({node.path + "@" + std::to_string(layer), hover->action});
        }
        for (auto& d : node.decorations)
            if (d) collectHover(*d, p, clips, out);
        for (auto& child : node.children) collectHover(*child, p, clips, out);
    }
    clips.resize(clipsBefore);
}

}  // namespace

HitResult hitTest(Node& root, Point point) {
    HitResult result;
    hitNode(root, point, result);
    return result;
}

std::vector<HoverRegion> hoverRegions(Node& root, Point point) {
    std::vector<HoverRegion> regions;
    std::vector<Clip> clips;
    collectHover(root, point, clips, regions);
    return regions;
}

}  // namespace platform::ui::tree

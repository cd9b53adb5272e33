/*
 * Keeps the view tree: parents own their children through shared pointers, while each child points
 * back with a raw superview_ that is cleared on removal or when the parent dies. Frame changes run
 * down to pinned and centred children, window visibility runs down to all subviews, and unhandled
 * mouse events climb to the superview. Only the root knows its window, so window() walks up to
 * find it.
 */
#include "platform/appkit/View.hpp"

#include "platform/appkit/Event.hpp"
#include "platform/appkit/Window.hpp"

#include <algorithm>

namespace platform::appkit {

View::View(ui::Rect frame) : frame_(frame) { layer_->frame = bounds(); }

View::~View() {
    for (auto& child : subviews_) child->superview_ = nullptr;
}

void View::setFrame(ui::Rect frame) {
    frame_ = frame;
    layer_->frame = bounds();
    // Pinning is tested first, so a child with both flags fills the bounds instead of being
    // centred.
    for (const auto& child : subviews_) {
        if (child->pinnedToSuperview_) child->setFrame(bounds());
        else if (child->centredInSuperview_) child->centreInSuperview();
    }
}

// The flag is kept even without a superview, and the next setFrame of a later superview applies
// it. In a superview 200 wide, a view 80 wide lands at x = 60.
void View::centreInSuperview() {
    centredInSuperview_ = true;
    if (!superview_) return;
    const ui::Rect outer = superview_->bounds();
    setFrame({(outer.width - frame_.width) / 2, (outer.height - frame_.height) / 2, frame_.width, frame_.height});
}

void View::addSubview(std::shared_ptr<View> view, SubviewPosition position) {
    if (!view || view.get() == this) return;
    addSubview(view);
    // The new view was just appended, so the rotation brings it to the front of the list and keeps
    // the others in order: a, b, new becomes new, a, b.
    if (position == SubviewPosition::below) std::rotate(subviews_.begin(), subviews_.end() - 1, subviews_.end());
}

void View::pinEdgesToSuperview() {
    pinnedToSuperview_ = true;
    if (superview_) setFrame(superview_->bounds());
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view.get() == this) return;
    view->removeFromSuperview();
    view->superview_ = this;
    subviews_.push_back(view);
    if (auto* win = window()) view->windowVisibilityDidChange(win->isVisible());
}

void View::removeFromSuperview() {
    if (!superview_) return;
    // Read before the link is cut, because window() climbs through superview_.
    const bool wasOnScreen = window() && window()->isVisible();
    auto& siblings = superview_->subviews_;
    // Holds the view alive while the parent's reference is erased; the view must therefore be
    // owned by a shared_ptr.
    auto self = shared_from_this();
    superview_ = nullptr;
    std::erase(siblings, self);
    if (wasOnScreen) windowVisibilityDidChange(false);
}

void View::windowVisibilityDidChange(bool isOnScreen) {
    // A copy: a subview may leave its superview when told.
    const auto children = subviews_;
    for (const auto& child : children) child->windowVisibilityDidChange(isOnScreen);
}

void View::setLayer(std::shared_ptr<Layer> layer) {
    if (!layer) return;
    layer_ = std::move(layer);
    layer_->frame = bounds();
}

View* View::hitTest(ui::Point point) {
    if (hidden_ || !frame_.contains(point)) return nullptr;
    // Children expect points in this view's coordinates: with the frame at (10, 20), the point
    // (15, 25) becomes (5, 5).
    const ui::Point local{point.x - frame_.x, point.y - frame_.y};
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (View* hit = (*it)->hitTest(local)) return hit;
    return this;
}

void View::mouseDown(const Event& event) {
    if (superview_) superview_->mouseDown(event);
}

void View::mouseDragged(const Event& event) {
    if (superview_) superview_->mouseDragged(event);
}

void View::mouseUp(const Event& event) {
    if (superview_) superview_->mouseUp(event);
}

Window* View::window() const {
    const View* root = this;
    while (root->superview_) root = root->superview_;
    return root->window_;
}

ui::Rect View::accessibilityFrame() const {
    auto* win = window();
    if (!win) return {};
    double x = frame_.x, y = frame_.y;
    for (const View* v = superview_; v; v = v->superview_) {
        x += v->frame_.x;
        y += v->frame_.y;
    }
    const auto content = win->contentRect();
    return {content.x + x, content.y + y, frame_.width, frame_.height};
}

}  // namespace platform::appkit

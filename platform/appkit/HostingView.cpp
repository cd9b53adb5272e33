/*
 * Joins a window's view to a declarative view host. Frame size, visibility and pointer events go
 * down to the host; an invalidation comes back up as a redraw and then the content-change
 * callback. The controller makes the hosted view and sets that callback on it.
 */
#include "platform/appkit/HostingView.hpp"

namespace platform::appkit {

HostingView::HostingView(ui::ViewHost::Body body, ui::Rect frame)
    : View(frame), host_(std::make_unique<ui::ViewHost>(std::move(body), frame.size())) {
    host_->setInvalidationHandler([this] {
        setNeedsDisplay(true);
        if (onContentChange_) onContentChange_();
    });
}

// The handler captures this view, and host_ is destroyed after this body, so it is detached first.
HostingView::~HostingView() { host_->setInvalidationHandler(nullptr); }

void HostingView::setFrame(ui::Rect frame) {
    View::setFrame(frame);
    host_->setSize(frame.size());
}

void HostingView::windowVisibilityDidChange(bool isOnScreen) {
    View::windowVisibilityDidChange(isOnScreen);
    host_->setOnScreen(isOnScreen);
}

ui::Size HostingView::fittingSize(ui::ProposedSize proposal) { return host_->fittingSize(proposal); }

ui::Point HostingView::toHostCoordinates(ui::Point location) const {
    // Moves the origin from bottom left to top left: in a frame 100 high, y = 30 becomes 70.
    return {location.x, frame().height - location.y};
}

bool HostingView::click(ui::Point location, int clickCount) {
    return host_->click(toHostCoordinates(location), clickCount);
}

void HostingView::mouseMoved(ui::Point location) { host_->mouseMoved(toHostCoordinates(location)); }

void HostingView::mouseExited() { host_->mouseExited(); }

HostingController::HostingController(ui::ViewHost::Body body)
    : hosting_(std::make_shared<HostingView>(std::move(body))) {
    setView(hosting_);
}

void HostingController::setContentChangeHandler(std::function<void()> handler) {
    hosting_->onContentChange_ = std::move(handler);
}

}  // namespace platform::appkit

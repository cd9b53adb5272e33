#pragma once

// Declarative content in a window: a HostingView owns a view host of
// platform/ui, keeps its size equal to the view's frame and tells it when its
// window comes on screen and leaves it. A window whose
// content view controller is a HostingController takes its content size
// from the hosted view and follows it when the content changes.

#include "platform/appkit/View.hpp"
#include "platform/appkit/ViewController.hpp"
#include "platform/ui/Host.hpp"

#include <memory>

namespace platform::appkit {

class HostingView : public View {
public:
    explicit HostingView(ui::ViewHost::Body body, ui::Rect frame = {});
    ~HostingView() override;

    ui::ViewHost& host() { return *host_; }
    void setFrame(ui::Rect frame) override;
    // The hosted views appear as the window is ordered front and disappear
    // as it is ordered out.
    void windowVisibilityDidChange(bool isOnScreen) override;
    // The hosted view's ideal size (within the given proposal).
    ui::Size fittingSize(ui::ProposedSize proposal = ui::ProposedSize::unspecified());

    // A click at a point of this view (its own coordinates, origin bottom left).
    bool click(ui::Point location, int clickCount = 1);
    void mouseMoved(ui::Point location);
    void mouseExited();

private:
    friend class HostingController;
    ui::Point toHostCoordinates(ui::Point location) const;

    std::unique_ptr<ui::ViewHost> host_;
    std::function<void()> onContentChange_;
};

class HostingController : public ViewController {
public:
    explicit HostingController(ui::ViewHost::Body body);

    HostingView& hostingView() { return *hosting_; }
    // Called when the hosted content changes (the window refits).
    void setContentChangeHandler(std::function<void()> handler);

private:
    std::shared_ptr<HostingView> hosting_;
};

}  // namespace platform::appkit

#pragma once

// A popover: content in a window of its own, shown next to a rectangle of a
// view. A transient popover closes when the user works elsewhere: a click
// into another window of the application, another window becoming key, or
// the application resigning active. Main thread only.

#include "platform/appkit/Panel.hpp"
#include "platform/appkit/ViewController.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Publisher.hpp"

#include <memory>

namespace platform::appkit {

class HostingController;
class HostingView;
class Popover;

enum class PopoverBehavior { applicationDefined = 0, transient = 1, semitransient = 2 };
// The side of the positioning rectangle the popover opens at (minY: below,
// in a view whose origin is at the bottom left).
enum class RectEdge { minX = 0, minY = 1, maxX = 2, maxY = 3 };

class PopoverDelegate : public virtual WeakReferenceable {
public:
    virtual void popoverWillShow(Popover&) {}
    virtual void popoverDidShow(Popover&) {}
    virtual bool popoverShouldClose(Popover&) { return true; }
    virtual void popoverWillClose(Popover&) {}
    virtual void popoverDidClose(Popover&) {}
};

class Popover {
public:
    Popover();
    ~Popover();
    Popover(const Popover&) = delete;
    Popover& operator=(const Popover&) = delete;

    PopoverBehavior behavior = PopoverBehavior::applicationDefined;
    bool animates = true;

    ViewController* contentViewController() const { return content_.get(); }
    void setContentViewController(std::shared_ptr<ViewController> controller);
    // Hosted content: the popover takes the hosted view's fitting size when it
    // shows and again whenever the content changes.
    void setContentViewController(std::shared_ptr<HostingController> controller);
    // The content's size: the one set, else hosted content's fitting size,
    // else the content view's size.
    ui::Size contentSize() const;
    void setContentSize(ui::Size size) { contentSize_ = size; }

    PopoverDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PopoverDelegate* delegate) { delegate_ = delegate; }

    // Shows the content next to `rect` (in `view`'s coordinates) on the
    // preferred edge, inside the visible frame of the screen it opens on.
    // Nothing happens without content or when the view is in no window.
    // Showing again moves the popover.
    void show(ui::Rect rect, View& view, RectEdge preferredEdge);
    void close();
    // The close a transient popover performs: asks the delegate first.
    void performClose();
    bool isShown() const { return shown_; }
    // The current value at once, then every change.
    reactive::Publisher<bool> shownPublisher() const;

    // The popover's own window, which holds the content view.
    Window& contentWindow() { return *window_; }
    ui::Rect positioningRect() const { return positioningRect_; }

private:
    void closeIfTransient(Window* except);
    // Sizes and places the window next to the positioning rectangle.
    void place();

    std::shared_ptr<ViewController> content_;
    std::optional<ui::Size> contentSize_;
    ui::Size viewSize_;
    HostingView* hostingView_ = nullptr;
    WeakRef<View> positioningView_;
    RectEdge preferredEdge_ = RectEdge::minY;
    WeakRef<PopoverDelegate> delegate_;
    std::unique_ptr<Panel> window_;
    bool shown_ = false;
    ui::Rect positioningRect_;
    struct Shown;
    std::shared_ptr<Shown> shownSubject_;
    reactive::Cancellable applicationEvents_;
};

}  // namespace platform::appkit

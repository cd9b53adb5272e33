#pragma once

// Windows. A window registers with the application while it exists; the
// application keeps the on-screen order, the key and the main window.
// Frames are in screen coordinates (origin bottom left of the primary screen).
// Main thread only.

#include "platform/appkit/Event.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Toolbar.hpp"
#include "platform/appkit/View.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/appkit/WindowStyle.hpp"
#include "platform/ui/Color.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::appkit {

class Window;
class HostingController;

// Told of a window's life; held weakly. Every callback has a default.
class WindowDelegate : public virtual WeakReferenceable {
public:
    // Asked when the user closes the window with its close button.
    virtual bool windowShouldClose(Window&) { return true; }
    virtual void windowWillClose(Window&) {}
    virtual void windowDidBecomeKey(Window&) {}
    virtual void windowDidResignKey(Window&) {}
    virtual void windowDidBecomeMain(Window&) {}
    virtual void windowDidResignMain(Window&) {}
    virtual void windowDidMove(Window&) {}
    virtual void windowDidResize(Window&) {}
};

enum class WindowButton { closeButton, miniaturizeButton, zoomButton };

class Window : public virtual WeakReferenceable {
public:
    // Title-bar height of a titled window whose content does not run under it.
    static constexpr double kTitleBarHeight = 28;
    // A toolbar's band under the title bar: each item's symbol over its label.
    static constexpr double kToolbarHeight = 52;
    static constexpr double kToolbarItemWidth = 72;

    // The plain window: titled, closable, miniaturizable and resizable, with
    // an empty frame.
    Window();
    Window(Rect contentRect, WindowStyleMask style, BackingStoreType backing = BackingStoreType::buffered,
           bool defer = false);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    virtual bool isPanel() const { return false; }

    // Key and main status. The plain answer: a titled or resizable window can
    // become key; a key-capable window that is not a panel can become main.
    virtual bool canBecomeKeyWindow() const;
    virtual bool canBecomeMainWindow() const;
    bool isKeyWindow() const;
    bool isMainWindow() const;

    // Ordering and visibility.
    bool isVisible() const { return visible_; }
    void orderFront();
    // Puts the window on screen even while the application is not active.
    void orderFrontRegardless();
    void orderOut();
    // Makes the window key when it can become key; does nothing otherwise.
    void makeKey();
    // Gives up key status; nothing when the window is not key.
    void resignKey();
    void makeKeyAndOrderFront();
    // Hides the window after telling its delegate; it can be ordered front again.
    void close();
    // The close button: asks the delegate first.
    void performClose();
    bool isClosed() const { return closed_; }
    bool isMiniaturized() const { return miniaturized_; }
    void miniaturize();
    void deminiaturize();

    // Geometry.
    Rect frame() const { return frame_; }
    // Immediate, animated or not; the last call is remembered so that a glide
    // can be told from a jump.
    void setFrame(Rect frame, bool display = true, bool animate = false);
    struct FrameChange {
        Rect frame;
        bool display = true;
        bool animated = false;
        bool operator==(const FrameChange&) const = default;
    };
    // The last setFrame (also through setFrameOrigin and a drag); none before any.
    const std::optional<FrameChange>& lastFrameChange() const { return lastFrameChange_; }
    void setFrameOrigin(Point origin);
    // The content area in screen coordinates: the frame without the title bar
    // unless the content runs under it (full-size content view or no title).
    Rect contentRect() const;
    Size contentSize() const { return contentRect().size(); }
    // Keeps the window's top edge where it is.
    void setContentSize(Size size);
    Rect frameRectForContentRect(Rect content) const;
    Size minSize() const { return minSize_; }
    void setMinSize(Size size) { minSize_ = size; }
    Size maxSize() const { return maxSize_; }
    void setMaxSize(Size size) { maxSize_ = size; }
    // Centres the window in the visible frame of its screen (the main screen
    // when it is on none).
    void center();
    // The screen holding the largest part of the window, if any.
    std::optional<Screen> screen() const;

    // "x y w h sx sy sw sh": the frame and its screen's visible frame, whole points.
    std::string frameDescriptor() const;
    // Sets the frame from such a text (the first four numbers); false, and no
    // change, when the text cannot be read.
    bool setFrameFromDescriptor(std::string_view descriptor);

    // Style and behaviour.
    WindowStyleMask styleMask() const { return styleMask_; }
    void setStyleMask(WindowStyleMask mask) { styleMask_ = mask; }
    WindowLevel level() const { return level_; }
    void setLevel(WindowLevel level);
    WindowCollectionBehavior collectionBehavior() const { return collectionBehavior_; }
    void setCollectionBehavior(WindowCollectionBehavior behavior) { collectionBehavior_ = behavior; }
    int windowNumber() const { return windowNumber_; }

    std::string title;
    WindowTitleVisibility titleVisibility = WindowTitleVisibility::visible;
    bool titlebarAppearsTransparent = false;
    bool isOpaque = true;
    bool hasShadow = true;
    double alphaValue = 1;
    ui::Color backgroundColor = ui::Color::windowBackground();
    bool isMovable = true;
    bool isMovableByWindowBackground = false;
    bool hidesOnDeactivate = false;
    bool isReleasedWhenClosed = true;
    bool acceptsMouseMovedEvents = false;
    bool allowsToolTipsWhenApplicationIsInactive = false;
    bool ignoresMouseEvents = false;

    // Content.
    View* contentView() const { return contentView_.get(); }
    std::shared_ptr<View> contentViewPtr() const { return contentView_; }
    // The view fills the content area and follows its size.
    void setContentView(std::shared_ptr<View> view);
    // The window takes its content size from the controller's view and
    // follows it when the view's content changes (within min and max size).
    void setContentViewController(std::shared_ptr<HostingController> controller);
    HostingController* contentViewController() const { return contentViewController_.get(); }
    Toolbar* toolbar() const { return toolbar_.get(); }
    ToolbarStyle toolbarStyle = ToolbarStyle::automatic;
    void setToolbar(std::shared_ptr<Toolbar> toolbar);
    // An item's place in window coordinates (origin bottom left); none for
    // an item the toolbar does not hold.
    std::optional<Rect> toolbarItemFrame(const std::string& identifier) const;
    // The title bar with its toolbar band, in window coordinates.
    Rect titleBarRect() const;
    // A titled window's buttons; their superview is the title-bar view, which
    // follows the title bar's size. None for a window without a title bar.
    View* standardWindowButton(WindowButton button);

    // The delegate, held weakly.
    WindowDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(WindowDelegate* delegate) { delegate_ = delegate; }

    // Accessibility.
    AccessibilityAttributes& accessibility() { return accessibility_; }
    const AccessibilityAttributes& accessibility() const { return accessibility_; }

    // Events, as the window server delivers them. A left mouse-down activates
    // the application (not for a non-activating panel), makes the window key
    // when it may take the focus, then calls mouseDown. Events do not reach a
    // window that ignores mouse events.
    void sendEvent(const Event& event);
    // A click at a point of the window (window coordinates): down and up.
    // Answers whether the content took it.
    bool click(Point locationInWindow, int clickCount = 1);
    virtual void mouseDown(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void mouseMoved(const Event& event);
    // The pointer crossed into or out of the window's frame.
    virtual void mouseEntered(const Event& event);
    virtual void mouseExited(const Event& event);
    // A window movable by its background follows the pointer while the left
    // button that went down on it is held: each step is a move of its own.
    virtual void mouseDragged(const Event& event);
    // The window follows the pointer of a drag that a view started: each
    // step moves it by the pointer's travel since the previous step (the
    // first step of a drag only takes hold), until endDrag() or a mouse-up.
    void performDrag(const Event& event);
    void endDrag() { performedDragPointer_.reset(); }
    // Whether a click makes this window key (panels may decline, see Panel).
    virtual bool becomesKeyOnClick() const { return true; }

protected:
    // Refits a window that is sized by its content (after the content changed).
    void fitToContent();

private:
    friend class Application;
    friend class HostingController;
    void didResignKey();
    void didBecomeKey();
    void didResignMain();
    void didBecomeMain();
    bool deliverClick(Point locationInWindow, int clickCount);
    // Tells the content view whether the window is on screen.
    void tellContentVisibility();

    int windowNumber_;
    Rect frame_;
    Size minSize_{0, 0};
    Size maxSize_{ui::kInfinity, ui::kInfinity};
    WindowStyleMask styleMask_;
    WindowLevel level_;
    WindowCollectionBehavior collectionBehavior_;
    bool visible_ = false;
    bool closed_ = false;
    bool miniaturized_ = false;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<HostingController> contentViewController_;
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<View> titleBarView_;
    void layoutTitleBar();
    // A click in the toolbar band: the item there is clicked.
    bool clickToolbar(Point locationInWindow);
    WeakRef<WindowDelegate> delegate_;
    AccessibilityAttributes accessibility_;
    std::optional<Point> pressedAt_;
    // Where a drag by the background started: the pointer and the origin.
    struct BackgroundDrag {
        Point pointer;
        Point origin;
    };
    std::optional<BackgroundDrag> backgroundDrag_;
    std::optional<Point> performedDragPointer_;
    std::optional<FrameChange> lastFrameChange_;
    bool lastClickTaken_ = false;
};

}  // namespace platform::appkit

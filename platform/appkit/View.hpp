#pragma once

// The platform views that windows and status items are made of: a plain
// layer-backed view with subviews and accessibility attributes. Frames are in
// the superview's coordinates with the origin at the bottom left (y up), as on
// the platform; declarative content lives in a HostingView.

#include "platform/appkit/Layer.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/ui/Geometry.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

class Window;
struct Event;

enum class SubviewPosition { above, below };

struct AccessibilityAttributes {
    bool isElement = false;
    std::string identifier;
    std::string title;
    std::string label;
    std::optional<std::string> value;
};

class View : public std::enable_shared_from_this<View>, public virtual WeakReferenceable {
public:
    explicit View(ui::Rect frame = {});
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    ui::Rect frame() const { return frame_; }
    virtual void setFrame(ui::Rect frame);
    ui::Rect bounds() const { return {0, 0, frame_.width, frame_.height}; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    Layer& layer() { return *layer_; }
    const Layer& layer() const { return *layer_; }
    // A view can take a layer of its own (a player's, say) in place of the plain one.
    void setLayer(std::shared_ptr<Layer> layer);
    bool wantsLayer = false;

    // The deepest view under `point` (in the superview's coordinates) that
    // takes clicks: the last-added subview first, this view when none does,
    // none outside the frame or while hidden.
    virtual View* hitTest(ui::Point point);
    // A click that hit this view; by default it goes on to the superview.
    virtual void mouseDown(const Event& event);
    // The left button moved while held, and its release; by default they go
    // on to the superview.
    virtual void mouseDragged(const Event& event);
    virtual void mouseUp(const Event& event);

    void addSubview(std::shared_ptr<View> view);
    // Above or below every other subview.
    void addSubview(std::shared_ptr<View> view, SubviewPosition position);
    // Off for a view placed by constraints of its own.
    bool translatesAutoresizingMaskIntoConstraints = true;
    // Leading, trailing, top and bottom equal to the superview's: the view
    // takes the superview's bounds now and whenever its frame changes.
    void pinEdgesToSuperview();
    bool isPinnedToSuperview() const { return pinnedToSuperview_; }
    // Centred horizontally and vertically in the superview at its own size,
    // now and whenever the superview's frame changes.
    void centreInSuperview();
    void removeFromSuperview();
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    // The window of the view's root, if the root is a window's content view.
    Window* window() const;
    // Told when the view's window is ordered front or out, and when the view
    // joins or leaves a window (with that window's visibility); passed on to
    // the subviews.
    virtual void windowVisibilityDidChange(bool isOnScreen);

    bool needsDisplay() const { return needsDisplay_; }
    virtual void setNeedsDisplay(bool needsDisplay) { needsDisplay_ = needsDisplay; }

    AccessibilityAttributes& accessibility() { return accessibility_; }
    const AccessibilityAttributes& accessibility() const { return accessibility_; }
    // The frame in screen coordinates; empty when the view is in no window.
    ui::Rect accessibilityFrame() const;

private:
    friend class Window;
    ui::Rect frame_;
    bool hidden_ = false;
    bool pinnedToSuperview_ = false;
    bool centredInSuperview_ = false;
    bool needsDisplay_ = false;
    std::shared_ptr<Layer> layer_ = std::make_shared<Layer>();
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;
    Window* window_ = nullptr;  // set on a window's content view only
    AccessibilityAttributes accessibility_;
};

}  // namespace platform::appkit

/*
 * Runs a window's life: its frame, visibility, content and mouse input. The shared Application
 * keeps the ordering and the key and main windows, so the methods here update their own state,
 * call it, and then tell the content view. Frame changes all pass through setFrame, which resizes
 * the content and notifies the delegate before posting to the application. Mouse events enter at
 * sendEvent, and a press is delivered as a click only on release. Delegates and click handlers may
 * destroy the window, so several paths hold a WeakRef to it and check before touching members
 * again.
 */
#include "platform/appkit/Window.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Toolbar.hpp"
#include "platform/runtime/Executor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace platform::appkit {

namespace {

// std::clamp needs its lower bound not to exceed the upper one, so the maximum is first raised to
// the minimum. The minimum thus wins a conflict: width 250 with minimum 300 and maximum 200 gives
// 300.
Size clampSize(Size size, Size min, Size max) {
    return {std::clamp(size.width, min.width, std::max(min.width, max.width)),
            std::clamp(size.height, min.height, std::max(min.height, max.height))};
}

}  // namespace

Window::Window()
    : Window({}, WindowStyleMask::titled | WindowStyleMask::closable | WindowStyleMask::miniaturizable |
                     WindowStyleMask::resizable) {}

// The frame is worked out in the body because frameRectForContentRect reads the style mask, which
// must be set by then. The two unnamed arguments have no effect.
Window::Window(Rect contentRect, WindowStyleMask style, BackingStoreType, bool)
    : windowNumber_(0), styleMask_(style) {
    Application::shared().windowCreated(*this);
    frame_ = frameRectForContentRect(contentRect);
}

Window::~Window() {
    // The content view is shared and may outlive the window, so its back pointer must be cleared
    // or window() would return a dead object.
    if (contentView_) contentView_->window_ = nullptr;
    if (contentViewController_) contentViewController_->setContentChangeHandler(nullptr);
    Application::shared().windowDestroyed(*this);
}

bool Window::canBecomeKeyWindow() const {
    return styleMask_.contains(WindowStyleMask::titled) || styleMask_.contains(WindowStyleMask::resizable);
}

bool Window::canBecomeMainWindow() const { return !isPanel() && canBecomeKeyWindow(); }

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

bool Window::isMainWindow() const { return Application::shared().mainWindow() == this; }

// The application is told on every call, so a visible window can still be brought forward, but the
// content hears only of a real change from hidden to visible.
void Window::orderFront() {
    closed_ = false;
    miniaturized_ = false;
    const bool wasVisible = visible_;
    visible_ = true;
    Application::shared().orderFront(*this);
    if (!wasVisible) tellContentVisibility();
}

void Window::tellContentVisibility() {
    // The content view may replace itself when told: keep it alive meanwhile.
    if (auto content = contentView_) content->windowVisibilityDidChange(visible_);
}

void Window::orderFrontRegardless() { orderFront(); }

void Window::orderOut() {
    if (!visible_) return;
    visible_ = false;
    Application::shared().orderOut(*this);
    tellContentVisibility();
}

void Window::makeKey() {
    if (!canBecomeKeyWindow()) return;
    Application::shared().makeKey(*this);
}

void Window::resignKey() { Application::shared().resignKey(*this); }

void Window::makeKeyAndOrderFront() {
    orderFront();
    makeKey();
}

// A window that is merely ordered out can still be closed, with its notifications. The delegate or
// an observer may destroy the window, hence a check after each of the two calls.
void Window::close() {
    if (closed_ && !visible_) return;
    WeakRef<Window> self(this);
    if (auto* d = delegate()) d->windowWillClose(*this);
    if (!self) return;
    Application::shared().post(ApplicationNotification::Name::windowWillClose, this);
    if (!self) return;
    closed_ = true;
    orderOut();
}

// Asks the delegate for permission first, which close() does not, and does nothing for a window
// without the closable style.
void Window::performClose() {
    if (!styleMask_.contains(WindowStyleMask::closable)) return;
    if (auto* d = delegate(); d && !d->windowShouldClose(*this)) return;
    close();
}

void Window::miniaturize() {
    if (!visible_) return;
    orderOut();
    miniaturized_ = true;
}

void Window::deminiaturize() {
    // orderFront clears miniaturized_, so a second call does nothing.
    if (miniaturized_) makeKeyAndOrderFront();
}

// Both comparisons must come before frame_ is overwritten. Setting an equal frame still records
// the change and may mark the content for display, but notifies nobody. When both parts change,
// the move is reported before the resize.
void Window::setFrame(Rect frame, bool display, bool animate) {
    lastFrameChange_ = FrameChange{frame, display, animate};
    const bool moved = frame.origin() != frame_.origin();
    const bool resized = frame.size() != frame_.size();
    frame_ = frame;
    if (resized) layoutTitleBar();
    if (contentView_ && resized) {
        const auto content = contentRect();
        // The content view is the root of its tree, so its origin is zero whatever the window's
        // position on screen.
        contentView_->setFrame({0, 0, content.width, content.height});
    }
    if (display && contentView_) contentView_->setNeedsDisplay(true);
    if (moved) {
        if (auto* d = delegate()) d->windowDidMove(*this);
        Application::shared().post(ApplicationNotification::Name::windowDidMove, this);
    }
    if (resized) {
        if (auto* d = delegate()) d->windowDidResize(*this);
        Application::shared().post(ApplicationNotification::Name::windowDidResize, this);
    }
}

void Window::setFrameOrigin(Point origin) { setFrame({origin.x, origin.y, frame_.width, frame_.height}); }

Rect Window::contentRect() const {
    const bool underTitle = !styleMask_.contains(WindowStyleMask::titled) ||
                            styleMask_.contains(WindowStyleMask::fullSizeContentView);
    if (underTitle) return frame_;
    // The bars come off the top and y runs up, so the origin stays that of the frame. The lower
    // bound keeps a very short window from getting a negative content height.
    const double height = std::max(0.0, frame_.height - kTitleBarHeight - (toolbar_ ? kToolbarHeight : 0));
    return {frame_.x, frame_.y, frame_.width, height};
}

// The inverse of contentRect, except where that one stops the height at zero; the two must change
// together.
Rect Window::frameRectForContentRect(Rect content) const {
    const bool underTitle = !styleMask_.contains(WindowStyleMask::titled) ||
                            styleMask_.contains(WindowStyleMask::fullSizeContentView);
    if (underTitle) return content;
    return {content.x, content.y, content.width, content.height + kTitleBarHeight + (toolbar_ ? kToolbarHeight : 0)};
}

void Window::setContentSize(Size size) {
    // Used only for its size; the origin is worked out again below.
    const auto current = frameRectForContentRect({frame_.x, frame_.y, size.width, size.height});
    // The top edge stays: in screen coordinates the origin moves by the change of height.
    const double top = frame_.maxY();
    // For example, a frame at y = 100 with height 300 has its top at 400; a new frame height of
    // 250 moves y to 150.
    setFrame({frame_.x, top - current.height, current.width, current.height});
}

// Uses the screen the window overlaps most, then the main one, and leaves the window alone if
// there is neither. Rounding keeps the origin on whole points: a middle of 720 and a width of 301
// give 569.5, so x becomes 570.
void Window::center() {
    auto target = screen();
    if (!target) target = Screen::main();
    if (!target) return;
    const auto& visible = target->visibleFrame;
    setFrameOrigin({std::round(visible.midX() - frame_.width / 2), std::round(visible.midY() - frame_.height / 2)});
}

std::optional<Screen> Window::screen() const {
    std::optional<Screen> best;
    double bestArea = 0;
    for (const auto& candidate : Screen::screens()) {
        const auto overlap = intersection(candidate.frame, frame_);
        const double area = overlap.width * overlap.height;
        // The strict comparison keeps the earlier screen on a tie and leaves the result empty when
        // no overlap has any area.
        if (area > bestArea) {
            bestArea = area;
            best = candidate;
        }
    }
    return best;
}

// Writes the frame and then the screen's visible frame as eight whole numbers, each followed by a
// space, such as "100 200 640 480 0 0 1440 875 ". Without a screen the last four are zeros.
std::string Window::frameDescriptor() const {
    auto target = screen();
    if (!target) target = Screen::main();
    const Rect visible = target ? target->visibleFrame : Rect{};
    auto whole = [](double v) { return static_cast<long long>(std::lround(v)); };
    std::ostringstream out;
    out << whole(frame_.x) << ' ' << whole(frame_.y) << ' ' << whole(frame_.width) << ' ' << whole(frame_.height)
        << ' ' << whole(visible.x) << ' ' << whole(visible.y) << ' ' << whole(visible.width) << ' '
        << whole(visible.height) << ' ';
    return out.str();
}

// Reads only the first four numbers and ignores the screen part. Everything is checked before
// setFrame, so a short or malformed text, or a width or height of zero or less, leaves the window
// unchanged.
bool Window::setFrameFromDescriptor(std::string_view descriptor) {
    std::istringstream in{std::string(descriptor)};
    double values[4];
    for (auto& value : values)
        if (!(in >> value)) return false;
    if (values[2] <= 0 || values[3] <= 0) return false;
    setFrame({values[0], values[1], values[2], values[3]});
    return true;
}

void Window::setLevel(WindowLevel level) {
    level_ = level;
    // A visible window is ordered front again with its new level; a hidden one keeps the level
    // until it is next shown.
    if (visible_) Application::shared().orderFront(*this);
}

void Window::setContentView(std::shared_ptr<View> view) {
    if (auto old = contentView_) {
        old->window_ = nullptr;
        if (visible_ && old != view) old->windowVisibilityDidChange(false);
    }
    // A controller stays only while its own view is the content. Any other view, or none, detaches
    // its change handler and releases it.
    if (contentViewController_ && (!view || view != contentViewController_->viewPtr())) {
        contentViewController_->setContentChangeHandler(nullptr);
        contentViewController_.reset();
    }
    contentView_ = std::move(view);
    if (!contentView_) return;
    // Must become a root before window_ is set, since window() reads that pointer only at the top
    // of the tree.
    contentView_->removeFromSuperview();
    contentView_->window_ = this;
    const auto content = contentRect();
    contentView_->setFrame({0, 0, content.width, content.height});
    tellContentVisibility();
}

void Window::setContentViewController(std::shared_ptr<HostingController> controller) {
    if (!controller) {
        setContentView(nullptr);
        return;
    }
    auto view = controller->viewPtr();
    // Stored before setContentView, which would otherwise see a view that is not its controller's
    // and drop the controller.
    contentViewController_ = controller;
    setContentView(view);
    // Content changes arrive while the host evaluates; refit on a later pass.
    WeakRef<Window> self(this);
    // Shared by the handler and the posted task, so that several changes before the task runs
    // cause one refit. The task clears it before refitting, so a change made by the refit itself
    // can schedule another.
    auto scheduled = std::make_shared<bool>(false);
    controller->setContentChangeHandler([self, scheduled] {
        if (*scheduled) return;
        *scheduled = true;
        runtime::Executor::main().post([self, scheduled] {
            *scheduled = false;
            if (auto* window = self.get()) window->fitToContent();
        });
    });
    fitToContent();
}

void Window::fitToContent() {
    if (!contentViewController_) return;
    auto& view = contentViewController_->hostingView();
    const auto fitting = clampSize(view.fittingSize(), minSize_, maxSize_);
    // The size is compared after clamping, so content that wants more than the maximum does not
    // set the same frame again on every change.
    if (fitting != contentSize()) setContentSize(fitting);
}

// Like the three methods after it, calls the delegate first and then posts the matching
// notification.
void Window::didBecomeKey() {
    if (auto* d = delegate()) d->windowDidBecomeKey(*this);
    Application::shared().post(ApplicationNotification::Name::windowDidBecomeKey, this);
}

void Window::didResignKey() {
    if (auto* d = delegate()) d->windowDidResignKey(*this);
    Application::shared().post(ApplicationNotification::Name::windowDidResignKey, this);
}

void Window::didBecomeMain() {
    if (auto* d = delegate()) d->windowDidBecomeMain(*this);
    Application::shared().post(ApplicationNotification::Name::windowDidBecomeMain, this);
}

void Window::didResignMain() {
    if (auto* d = delegate()) d->windowDidResignMain(*this);
    Application::shared().post(ApplicationNotification::Name::windowDidResignMain, this);
}

// On a press the order is notification, activation, key status, then the press itself, so
// mouseDown runs after the window has had its chance to become key. A right press goes through the
// first steps but never reaches mouseDown. Handlers get a copy of the event that names this
// window.
void Window::sendEvent(const Event& event) {
    if (ignoresMouseEvents) return;
    Event routed = event;
    routed.window = this;
    switch (event.type) {
        case EventType::leftMouseDown:
        case EventType::rightMouseDown:
            Application::shared().post(ApplicationNotification::Name::windowMouseDown, this);
            if (!styleMask_.contains(WindowStyleMask::nonactivatingPanel)) Application::shared().activate(false);
            if (becomesKeyOnClick()) makeKey();
            if (event.type == EventType::leftMouseDown) mouseDown(routed);
            break;
        case EventType::leftMouseUp: mouseUp(routed); break;
        case EventType::leftMouseDragged: mouseDragged(routed); break;
        case EventType::mouseMoved: mouseMoved(routed); break;
        case EventType::mouseEntered: mouseEntered(routed); break;
        case EventType::mouseExited: mouseExited(routed); break;
        default: break;
    }
}

// Plays a press and a release through sendEvent. That returns nothing, so mouseUp leaves the
// outcome in lastClickTaken_, cleared here beforehand. If the window is destroyed on the way the
// result is false, even if the click was taken.
bool Window::click(Point locationInWindow, int clickCount) {
    if (ignoresMouseEvents || !visible_) return false;
    lastClickTaken_ = false;
    WeakRef<Window> self(this);
    Event down;
    down.type = EventType::leftMouseDown;
    down.locationInWindow = locationInWindow;
    down.window = this;
    down.clickCount = clickCount;
    sendEvent(down);
    if (!self) return false;
    Event up = down;
    up.type = EventType::leftMouseUp;
    sendEvent(up);
    return self && lastClickTaken_;
}

namespace {

// Without a screen location, adds the window's origin: a frame at x = 100 and a location of 20
// give 120.
Point screenPoint(const Event& event, const Rect& frame) {
    if (event.screenLocation) return *event.screenLocation;
    return {frame.x + event.locationInWindow.x, frame.y + event.locationInWindow.y};
}

}  // namespace

// Only remembers the press; mouseUp delivers the click. For a background drag it also keeps the
// pointer and window origin as they were at the start.
void Window::mouseDown(const Event& event) {
    pressedAt_ = event.locationInWindow;
    backgroundDrag_.reset();
    if (isMovable && isMovableByWindowBackground)
        backgroundDrag_ = BackgroundDrag{screenPoint(event, frame_), frame_.origin()};
}

void Window::mouseDragged(const Event& event) {
    if (!backgroundDrag_) return;
    const Point pointer = screenPoint(event, frame_);
    // Each move is measured from the start of the drag, so errors do not add up: origin 100,
    // pressed at 130 and now at 150 gives 120. Screen coordinates are needed because the window
    // moves under the pointer.
    setFrameOrigin({backgroundDrag_->origin.x + pointer.x - backgroundDrag_->pointer.x,
                    backgroundDrag_->origin.y + pointer.y - backgroundDrag_->pointer.y});
}

// Moves by the step since the previous call, unlike mouseDragged. The first call only records the
// pointer; going from 50 to 58 then shifts the window by 8.
void Window::performDrag(const Event& event) {
    const Point pointer = screenPoint(event, frame_);
    if (performedDragPointer_) {
        setFrameOrigin({frame_.x + pointer.x - performedDragPointer_->x, frame_.y + pointer.y - performedDragPointer_->y});
    }
    performedDragPointer_ = pointer;
}

void Window::mouseUp(const Event& event) {
    backgroundDrag_.reset();
    endDrag();
    if (!pressedAt_) return;
    // The click lands where the button went down, not where it was released. The stored press is
    // cleared before delivery, so a release without a new press delivers nothing.
    const auto location = *pressedAt_;
    pressedAt_.reset();
    // A click may close the window and so end it (the onboarding's last step does).
    WeakRef<Window> self(this);
    const bool taken = deliverClick(location, event.clickCount);
    if (self) lastClickTaken_ = taken;
}

void Window::mouseMoved(const Event& event) {
    // Only a hosting view follows the pointer; with plain views the move is dropped.
    if (auto* hosting = dynamic_cast<HostingView*>(contentView_.get())) hosting->mouseMoved(event.locationInWindow);
}

void Window::mouseEntered(const Event&) {}

void Window::mouseExited(const Event&) {}

bool Window::deliverClick(Point locationInWindow, int clickCount) {
    // The toolbar goes first, so a click it takes never reaches the content.
    if (clickToolbar(locationInWindow)) return true;
    // Content coordinates start at the content area's bottom left.
    const auto content = contentRect();
    const Point inContent{locationInWindow.x - (content.x - frame_.x), locationInWindow.y - (content.y - frame_.y)};
    if (auto* hosting = dynamic_cast<HostingView*>(contentView_.get())) return hosting->click(inContent, clickCount);
    // Plain views: the deepest one under the point that takes the click.
    if (View* target = contentView_ ? contentView_->hitTest(inContent) : nullptr) {
        Event down;
        down.type = EventType::leftMouseDown;
        down.locationInWindow = locationInWindow;
        down.window = this;
        down.clickCount = clickCount;
        // The location stays in window coordinates, not the target's. A hit counts as taken
        // whatever the view does with it, and since hitTest falls back to the content view itself,
        // empty space inside it counts too.
        target->mouseDown(down);
        return true;
    }
    return false;
}

}  // namespace platform::appkit

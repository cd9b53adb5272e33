/*
 * Keeps one panel for the popover's whole life and moves it beside a rectangle of a view, clamped
 * to a screen's visible frame. show() and close() switch the shown state, telling the delegate
 * before and after and sending the new state to subscribers. Application notifications go through
 * closeIfTransient() to performClose(), where the delegate may refuse, and on to close(). place()
 * computes the frame for show() and again when hosted content changes.
 */
#include "platform/appkit/Popover.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/runtime/Executor.hpp"

#include <algorithm>
#include "platform/reactive/Subject.hpp"

namespace platform::appkit {

namespace {

// The popover's window: it may take the focus so that its content can be
// typed into. Its frame is the popover's material behind the content.
class PopoverWindow : public Panel {
public:
    PopoverWindow() : Panel({}, WindowStyleMask::borderless | WindowStyleMask::nonactivatingPanel) {
        setLevel(WindowLevel::popUpMenu);
        isOpaque = false;
        backgroundColor = ui::Color::material(ui::Material::popover);
    }
    bool canBecomeKeyWindow() const override { return true; }
};

}  // namespace

// Doubles as a sign of life: posted refits hold it weakly, while the popover owns the strong
// reference.
struct Popover::Shown {
    reactive::CurrentValueSubject<bool> subject{false};
};

Popover::Popover() : window_(std::make_unique<PopoverWindow>()), shownSubject_(std::make_shared<Shown>()) {
    applicationEvents_ = Application::shared().notifications().sink([this](const ApplicationNotification& note) {
        using Name = ApplicationNotification::Name;
        switch (note.name) {
            case Name::didResignActive: closeIfTransient(nullptr); break;
            case Name::windowDidBecomeKey:
            case Name::windowMouseDown: closeIfTransient(note.window); break;
            default: break;
        }
    });
}

Popover::~Popover() = default;

void Popover::setContentViewController(std::shared_ptr<ViewController> controller) {
    content_ = std::move(controller);
    hostingView_ = nullptr;
    // The view's own size is the content size until one is set; the window
    // resizes the view from now on.
    viewSize_ = content_ && content_->view() ? content_->view()->frame().size() : ui::Size{};
    window_->setContentView(content_ ? content_->viewPtr() : nullptr);
}

void Popover::setContentViewController(std::shared_ptr<HostingController> controller) {
    HostingView* hosting = controller ? &controller->hostingView() : nullptr;
    if (controller) {
        // Content changes arrive while the host evaluates; refit on a later pass.
        std::weak_ptr<Shown> alive = shownSubject_;
        auto scheduled = std::make_shared<bool>(false);
        controller->setContentChangeHandler([this, alive, scheduled] {
            if (*scheduled) return;
            *scheduled = true;
            // Several changes before the task runs lead to one refit. The flag drops before
            // place(), so a change raised while placing can post again. The weak reference is
            // tested first because `this` may be gone by then, and shown_ may be read only while
            // it lives.
            runtime::Executor::main().post([this, alive, scheduled] {
                *scheduled = false;
                if (alive.lock() && shown_) place();
            });
        });
    }
    setContentViewController(std::shared_ptr<ViewController>(std::move(controller)));
    // The overload called above clears hostingView_, so it has to be set afterwards.
    hostingView_ = hosting;
}

ui::Size Popover::contentSize() const {
    if (contentSize_) return *contentSize_;
    if (hostingView_) return hostingView_->fittingSize();
    return viewSize_;
}

void Popover::place() {
    View* view = positioningView_.get();
    if (!view) return;
    const auto origin = view->accessibilityFrame();
    const ui::Rect rect = positioningRect_;
    const ui::Rect anchor{origin.x + rect.x, origin.y + rect.y, rect.width, rect.height};
    const auto size = contentSize();
    // Screen y grows upwards, so minY puts the window's top at the anchor's bottom. With an anchor
    // of {100, 800, 40, 22} and a size of 200 x 300, x is 120 - 100 = 20 and y is 800 - 300 = 500.
    double x = anchor.midX() - size.width / 2;
    double y = anchor.minY() - size.height;
    switch (preferredEdge_) {
        case RectEdge::minY: break;
        case RectEdge::maxY: y = anchor.maxY(); break;
        case RectEdge::minX:
            x = anchor.minX() - size.width;
            y = anchor.midY() - size.height / 2;
            break;
        case RectEdge::maxX:
            x = anchor.maxX();
            y = anchor.midY() - size.height / 2;
            break;
    }
    auto screen = Screen::holding(anchor);
    if (!screen) screen = Screen::main();
    if (screen) {
        const ui::Rect visible = screen->visibleFrame;
        // The inner max keeps the upper bound from falling below the lower one, as std::clamp
        // requires. A popover wider than the visible frame therefore starts at its left edge.
        x = std::clamp(x, visible.minX(), std::max(visible.minX(), visible.maxX() - size.width));
        y = std::clamp(y, visible.minY(), std::max(visible.minY(), visible.maxY() - size.height));
    }
    window_->setFrame({x, y, size.width, size.height});
}

void Popover::show(ui::Rect rect, View& view, RectEdge preferredEdge) {
    if (!content_ || !content_->view()) return;
    if (!view.window()) return;
    positioningRect_ = rect;
    positioningView_ = &view;
    preferredEdge_ = preferredEdge;
    const bool wasShown = shown_;
    // Held weakly across the calls, so popoverDidShow goes to the delegate that got
    // popoverWillShow, if it still lives.
    WeakRef<PopoverDelegate> delegate = delegate_;
    if (!wasShown)
        if (auto* d = delegate.get()) d->popoverWillShow(*this);
    place();
    window_->orderFrontRegardless();
    if (wasShown) return;
    shown_ = true;
    shownSubject_->subject.send(true);
    if (auto* d = delegate.get()) d->popoverDidShow(*this);
}

void Popover::close() {
    if (!shown_) return;
    // shown_ is still true during popoverWillClose and already false when subscribers and
    // popoverDidClose hear of the change.
    if (auto* d = delegate()) d->popoverWillClose(*this);
    window_->orderOut();
    shown_ = false;
    shownSubject_->subject.send(false);
    if (auto* d = delegate()) d->popoverDidClose(*this);
}

void Popover::performClose() {
    if (!shown_) return;
    if (auto* d = delegate(); d && !d->popoverShouldClose(*this)) return;
    close();
}

void Popover::closeIfTransient(Window* except) {
    // Transient and semitransient popovers are treated alike here.
    if (!shown_ || behavior == PopoverBehavior::applicationDefined) return;
    if (except == window_.get()) return;
    performClose();
}

reactive::Publisher<bool> Popover::shownPublisher() const { return shownSubject_->subject.publisher(); }

}  // namespace platform::appkit

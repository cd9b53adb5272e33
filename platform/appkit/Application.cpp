#include "platform/appkit/Application.hpp"

#include "platform/appkit/Menu.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/WindowNumbers.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/MainLoop.hpp"

#include <algorithm>
#include <cctype>

namespace platform::appkit {

struct Application::Subjects {
    reactive::PassthroughSubject<ApplicationNotification> notifications;
};

Application& Application::shared() {
    static Application instance;
    return instance;
}

Application::Application() : subjects_(std::make_shared<Subjects>()) {}

reactive::Publisher<ApplicationNotification> Application::notifications() const {
    return subjects_->notifications.publisher();
}

namespace {

const std::string* centreName(ApplicationNotification::Name name) {
    using Name = ApplicationNotification::Name;
    switch (name) {
        case Name::didBecomeActive: return &notifications::kApplicationDidBecomeActive;
        case Name::didResignActive: return &notifications::kApplicationDidResignActive;
        case Name::willTerminate: return &notifications::kApplicationWillTerminate;
        case Name::windowDidBecomeKey: return &notifications::kWindowDidBecomeKey;
        case Name::windowDidResignKey: return &notifications::kWindowDidResignKey;
        case Name::windowDidBecomeMain: return &notifications::kWindowDidBecomeMain;
        case Name::windowDidResignMain: return &notifications::kWindowDidResignMain;
        case Name::windowWillClose: return &notifications::kWindowWillClose;
        case Name::windowDidMove: return &notifications::kWindowDidMove;
        case Name::windowDidResize: return &notifications::kWindowDidResize;
        case Name::windowMouseDown: return nullptr;
    }
    return nullptr;
}

}  // namespace

void Application::post(ApplicationNotification::Name name, Window* window) {
    subjects_->notifications.send(ApplicationNotification{name, window});
    if (const auto* centre = centreName(name)) {
        const void* object = window ? static_cast<const void*>(window) : static_cast<const void*>(this);
        foundation::NotificationCenter::defaultCenter().post(*centre, object);
    }
}

Window* Application::windowForObject(const void* object) const {
    for (auto* w : windows_)
        if (static_cast<const void*>(w) == object) return w;
    return nullptr;
}

void Application::finishLaunching() {
    if (running_) return;
    if (auto* d = delegate()) d->applicationWillFinishLaunching(*this);
    running_ = true;
    if (auto* d = delegate()) d->applicationDidFinishLaunching(*this);
}

bool Application::setActivationPolicy(ActivationPolicy policy) {
    activationPolicy_ = policy;
    if (policy == ActivationPolicy::prohibited && active_) deactivate();
    return true;
}

void Application::activate(bool /*ignoringOtherApps*/) {
    if (active_ || activationPolicy_ == ActivationPolicy::prohibited || terminated_) return;
    if (auto* d = delegate()) d->applicationWillBecomeActive(*this);
    active_ = true;
    Workspace::shared().noteActivated(RunningApplication::current());
    if (auto* previous = keyBeforeDeactivation_) {
        keyBeforeDeactivation_ = nullptr;
        if (previous->isVisible()) makeKey(*previous);
    }
    if (auto* d = delegate()) d->applicationDidBecomeActive(*this);
    post(ApplicationNotification::Name::didBecomeActive);
}

void Application::deactivate() {
    if (!active_) return;
    if (auto* d = delegate()) d->applicationWillResignActive(*this);
    active_ = false;
    keyBeforeDeactivation_ = keyWindow_;
    if (keyWindow_) resignKey(*keyWindow_);
    for (auto* window : std::vector<Window*>(onScreen_))
        if (window->hidesOnDeactivate) window->orderOut();
    if (auto* d = delegate()) d->applicationDidResignActive(*this);
    post(ApplicationNotification::Name::didResignActive);
}

Window* Application::window(int windowNumber) const {
    for (auto* w : windows_)
        if (w->windowNumber() == windowNumber) return w;
    return nullptr;
}

Window* Application::windowAt(Point screenPoint) const {
    for (auto* w : onScreen_)
        if (!w->ignoresMouseEvents && w->frame().contains(screenPoint)) return w;
    return nullptr;
}

void Application::terminate() {
    if (terminated_ || terminationPending_) return;
    const auto reply = delegate() ? delegate()->applicationShouldTerminate(*this) : TerminateReply::now;
    switch (reply) {
        case TerminateReply::now: endTermination(); break;
        case TerminateReply::later: terminationPending_ = true; break;
        case TerminateReply::cancel: break;
    }
}

void Application::replyToApplicationShouldTerminate(bool shouldTerminate) {
    if (!terminationPending_) return;
    terminationPending_ = false;
    if (shouldTerminate) endTermination();
}

void Application::endTermination() {
    if (auto* d = delegate()) d->applicationWillTerminate(*this);
    post(ApplicationNotification::Name::willTerminate);
    terminated_ = true;
    running_ = false;
    if (terminationHandler_) {
        terminationHandler_();
    } else if (runtime::MainLoop::shared().isRunning()) {
        runtime::MainLoop::shared().stop();
    }
}

void Application::reopen() {
    bool hasVisibleWindows = std::any_of(onScreen_.begin(), onScreen_.end(), [](Window* w) {
        return w->level().rawValue == WindowLevel::normal;
    });
    if (auto* d = delegate()) d->applicationShouldHandleReopen(*this, hasVisibleWindows);
}

void Application::openURLs(const std::vector<foundation::URL>& urls) {
    if (auto* d = delegate()) d->applicationOpenURLs(*this, urls);
}

bool Application::performKeyEquivalent(const std::string& key, std::uint64_t modifiers) {
    if (!mainMenu_ || key.empty()) return false;
    auto* item = mainMenu_->itemForKeyEquivalent(key, modifiers);
    return item && item->perform();
}

void Application::sendEvent(const Event& event) {
    constexpr std::uint64_t deviceIndependent =
        ModifierFlags::shift | ModifierFlags::control | ModifierFlags::option | ModifierFlags::command;
    if (event.type == EventType::keyDown) {
        std::string key = event.characters;
        for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (performKeyEquivalent(key, event.modifierFlags & deviceIndependent)) return;
    }
    if (keyWindow_) keyWindow_->sendEvent(event);
}

void Application::resetForTesting() {
    effectiveAppearanceName.set(kAppearanceNameAqua);
    delegate_ = nullptr;
    servicesProvider_ = nullptr;
    activationPolicy_ = ActivationPolicy::regular;
    running_ = active_ = terminated_ = terminationPending_ = false;
    if (keyWindow_) resignKey(*keyWindow_);
    keyBeforeDeactivation_ = nullptr;
    mainMenu_.reset();
    accessibilityChildren_.clear();
    accessibilityIdentifier.clear();
    terminationHandler_ = nullptr;
}

void Application::windowCreated(Window& window) {
    window.windowNumber_ = static_cast<int>(WindowNumbers::next());
    windows_.push_back(&window);
}

void Application::windowDestroyed(Window& window) {
    std::erase(windows_, &window);
    std::erase(onScreen_, &window);
    if (keyWindow_ == &window) keyWindow_ = nullptr;
    if (mainWindow_ == &window) mainWindow_ = nullptr;
    if (keyBeforeDeactivation_ == &window) keyBeforeDeactivation_ = nullptr;
}

void Application::orderFront(Window& window) {
    std::erase(onScreen_, &window);
    auto at = std::find_if(onScreen_.begin(), onScreen_.end(),
                           [&](Window* other) { return other->level() <= window.level(); });
    onScreen_.insert(at, &window);
}

void Application::orderOut(Window& window) {
    std::erase(onScreen_, &window);
    if (keyBeforeDeactivation_ == &window) keyBeforeDeactivation_ = nullptr;
    if (keyWindow_ == &window) resignKey(window);
    if (mainWindow_ == &window) {
        mainWindow_ = nullptr;
        window.didResignMain();
    }
}

void Application::makeKey(Window& window) {
    if (keyWindow_ == &window) return;
    // A non-activating panel takes the keyboard without activating the
    // application; any other window waits for the activation.
    const bool nonActivating = window.isPanel() && window.styleMask().contains(WindowStyleMask::nonactivatingPanel);
    if (!active_ && !nonActivating) {
        // An inactive application has no key window; this one becomes key
        // when the application is activated.
        keyBeforeDeactivation_ = &window;
        return;
    }
    // The window taking over is already key while the previous one resigns.
    auto* previous = keyWindow_;
    keyWindow_ = &window;
    if (previous) previous->didResignKey();
    if (keyWindow_ != &window) return;
    window.didBecomeKey();
    if (window.canBecomeMainWindow() && mainWindow_ != &window) {
        if (auto* previous = mainWindow_) {
            mainWindow_ = nullptr;
            previous->didResignMain();
        }
        mainWindow_ = &window;
        window.didBecomeMain();
    }
}

void Application::resignKey(Window& window) {
    if (keyWindow_ != &window) return;
    keyWindow_ = nullptr;
    window.didResignKey();
}

}  // namespace platform::appkit

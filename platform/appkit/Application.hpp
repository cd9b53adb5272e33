#pragma once

// The application object: activation, the windows and their order, the key
// and main window, termination through the delegate, the main menu and the
// application's accessibility children. Main thread only.

#include "platform/appkit/ActivationPolicy.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/appkit/Services.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/reactive/Publisher.hpp"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::appkit {

class Application;
class Menu;

enum class TerminateReply { cancel = 0, now = 1, later = 2 };

class ApplicationDelegate : public virtual WeakReferenceable {
public:
    virtual void applicationWillFinishLaunching(Application&) {}
    virtual void applicationDidFinishLaunching(Application&) {}
    virtual TerminateReply applicationShouldTerminate(Application&) { return TerminateReply::now; }
    virtual void applicationWillTerminate(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidResignActive(Application&) {}
    virtual void applicationWillBecomeActive(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    // A click on the Dock icon of the running application.
    virtual bool applicationShouldHandleReopen(Application&, bool /*hasVisibleWindows*/) { return true; }
    virtual void applicationOpenURLs(Application&, const std::vector<foundation::URL>&) {}
};

// One of the application's accessibility children.
using AccessibilityChild = std::variant<WeakRef<Window>, WeakRef<View>>;

// What the application announces; `window` is set for the window events.
struct ApplicationNotification {
    enum class Name {
        didBecomeActive,
        didResignActive,
        willTerminate,
        windowDidBecomeKey,
        windowDidResignKey,
        windowDidBecomeMain,
        windowDidResignMain,
        windowWillClose,
        windowDidMove,
        windowDidResize,
        // A mouse button went down in the window (before the window handles it).
        windowMouseDown,
    };
    Name name;
    Window* window = nullptr;
};

// The names of the standard appearances.
inline constexpr const char* kAppearanceNameAqua = "NSAppearanceNameAqua";
inline constexpr const char* kAppearanceNameDarkAqua = "NSAppearanceNameDarkAqua";
inline constexpr const char* kAppearanceNameHighContrastAqua = "NSAppearanceNameAccessibilityHighContrastAqua";
inline constexpr const char* kAppearanceNameHighContrastDarkAqua = "NSAppearanceNameAccessibilityHighContrastDarkAqua";

class Application {
public:
    static Application& shared();

    // The appearance the application's views are drawn in, by name; tests set it.
    reactive::Published<std::string> effectiveAppearanceName{std::string(kAppearanceNameAqua)};

    ApplicationDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }

    // Start-up: will and did finish launching, in this order.
    void finishLaunching();
    bool isRunning() const { return running_; }

    ActivationPolicy activationPolicy() const { return activationPolicy_; }
    // Answers whether the policy was taken.
    bool setActivationPolicy(ActivationPolicy policy);

    bool isActive() const { return active_; }
    // Makes the application active (the key window it had becomes key again).
    void activate(bool ignoringOtherApps = true);
    // Another application became active: the key window resigns, windows
    // that hide on deactivation are hidden.
    void deactivate();

    // The key window and the main window. While the application is inactive
    // only a non-activating panel can be key.
    Window* keyWindow() const { return keyWindow_; }
    Window* mainWindow() const { return mainWindow_; }
    // Every existing window, in the order they were created.
    std::vector<Window*> windows() const { return windows_; }
    // The visible windows, front to back (higher levels first).
    std::vector<Window*> orderedWindows() const { return onScreen_; }
    Window* window(int windowNumber) const;
    // The window a notification's object names, if it is an existing window.
    Window* windowForObject(const void* object) const;
    // The frontmost visible window under a screen point that takes mouse events.
    Window* windowAt(Point screenPoint) const;

    // Termination: asks the delegate; `now` ends the application, `later`
    // waits for replyToApplicationShouldTerminate.
    void terminate();
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    bool isTerminated() const { return terminated_; }
    // What ending the application does (default: stop the main loop).
    void setTerminationHandler(std::function<void()> handler) { terminationHandler_ = std::move(handler); }

    // A click on the Dock icon; the delegate decides, default: nothing more.
    void reopen();
    void openURLs(const std::vector<foundation::URL>& urls);

    Menu* mainMenu() const { return mainMenu_.get(); }
    void setMainMenu(std::shared_ptr<Menu> menu) { mainMenu_ = std::move(menu); }
    // Chooses the main menu's item with this key equivalent (a lower-case
    // character) and exactly these modifiers; false when none is enabled.
    bool performKeyEquivalent(const std::string& key, std::uint64_t modifiers);
    // A key event of the active application that its local monitors passed
    // on: a main-menu key equivalent first, else the key window.
    void sendEvent(const Event& event);

    // Who serves the Services entries of the bundle (held weakly).
    ServicesProvider* servicesProvider() const { return servicesProvider_.get(); }
    void setServicesProvider(ServicesProvider* provider) { servicesProvider_ = provider; }

    std::vector<AccessibilityChild> accessibilityChildren() const { return accessibilityChildren_; }
    void setAccessibilityChildren(std::vector<AccessibilityChild> children) {
        accessibilityChildren_ = std::move(children);
    }
    std::string accessibilityIdentifier;

    // The same events as the default notification centre gets (see
    // Notifications.hpp), typed, and the mouse-downs that transient popovers watch.
    reactive::Publisher<ApplicationNotification> notifications() const;

    // Back to the start-up state, for tests: regular, inactive, no delegate
    // or Services provider, not terminated, no menu. Windows are left to their owners.
    void resetForTesting();

private:
    friend class Window;
    Application();
    void post(ApplicationNotification::Name name, Window* window = nullptr);
    void windowCreated(Window& window);
    void windowDestroyed(Window& window);
    void orderFront(Window& window);
    void orderOut(Window& window);
    void makeKey(Window& window);
    void resignKey(Window& window);
    void endTermination();

    WeakRef<ApplicationDelegate> delegate_;
    WeakRef<ServicesProvider> servicesProvider_;
    ActivationPolicy activationPolicy_ = ActivationPolicy::regular;
    bool running_ = false;
    bool active_ = false;
    bool terminated_ = false;
    bool terminationPending_ = false;
    std::vector<Window*> windows_;
    std::vector<Window*> onScreen_;
    Window* keyWindow_ = nullptr;
    Window* mainWindow_ = nullptr;
    Window* keyBeforeDeactivation_ = nullptr;
    std::shared_ptr<Menu> mainMenu_;
    std::vector<AccessibilityChild> accessibilityChildren_;
    std::function<void()> terminationHandler_;
    struct Subjects;
    std::shared_ptr<Subjects> subjects_;
};

}  // namespace platform::appkit

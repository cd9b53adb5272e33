#pragma once

// The workspace: opening addresses in their default application, the
// installed applications by bundle identifier, and the running applications
// with the frontmost one. The simulated desktop fills the registries; tests
// fill them directly. Opened addresses are recorded. Main thread only.

#include "platform/appkit/ActivationPolicy.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/reactive/Publisher.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::appkit {

class RunningApplication {
public:
    struct Info {
        std::optional<std::string> bundleIdentifier;
        int processIdentifier = 0;
        std::optional<std::string> localizedName;
        std::optional<foundation::URL> bundleURL;
        std::optional<Image> icon;
        ActivationPolicy activationPolicy = ActivationPolicy::regular;
        bool isFinishedLaunching = true;
        bool isHidden = false;
    };

    explicit RunningApplication(Info info) : info_(std::move(info)) {}

    const std::optional<std::string>& bundleIdentifier() const { return info_.bundleIdentifier; }
    int processIdentifier() const { return info_.processIdentifier; }
    const std::optional<std::string>& localizedName() const { return info_.localizedName; }
    const std::optional<foundation::URL>& bundleURL() const { return info_.bundleURL; }
    const std::optional<Image>& icon() const { return info_.icon; }
    ActivationPolicy activationPolicy() const { return info_.activationPolicy; }
    bool isActive() const;
    bool isTerminated() const { return terminated_; }
    bool isFinishedLaunching() const { return info_.isFinishedLaunching; }
    bool isHidden() const { return info_.isHidden; }

    // Makes it the frontmost application; false once it has terminated.
    bool activate();
    // Ends it (the current application asks its delegate first). Another
    // application process of the root gets SIGINT, and its delegate decides;
    // forced, SIGKILL.
    bool terminate();
    bool forceTerminate();
    // Hides or shows its windows; the frontmost application stays frontmost.
    bool hide();
    bool unhide();

    // This process.
    static std::shared_ptr<RunningApplication> current();
    static std::vector<std::shared_ptr<RunningApplication>> runningApplications(const std::string& bundleIdentifier);
    static std::shared_ptr<RunningApplication> withProcessIdentifier(int processIdentifier);

private:
    friend class Workspace;
    Info info_;
    bool terminated_ = false;
    // Another process of the root (ApplicationProcesses), not a simulated one.
    bool isRootProcess_ = false;
};

// How an application is opened.
struct WorkspaceOpenConfiguration {
    bool activates = true;
};

class Workspace {
public:
    static Workspace& shared();

    // Opens the address with its default application; answers whether that
    // worked. Every address is recorded; the open handler (tests) decides the
    // answer, true by default. Without one, an installed application set for
    // the address's scheme is opened (openApplication).
    bool open(const foundation::URL& url);
    const std::vector<foundation::URL>& openedURLs() const { return opened_; }
    void setOpenHandler(std::function<bool(const foundation::URL&)> handler) { openHandler_ = std::move(handler); }

    using OpenConfiguration = WorkspaceOpenConfiguration;
    // Brings the running application at `url` to the front, or has the
    // launch handler (the simulated desktop) start it there. Every request
    // is recorded.
    void openApplication(const foundation::URL& url, OpenConfiguration configuration = {});
    const std::vector<foundation::URL>& openedApplications() const { return openedApplications_; }
    void setApplicationLaunchHandler(std::function<void(const foundation::URL&, OpenConfiguration)> handler) {
        launchHandler_ = std::move(handler);
    }

    // Installed applications.
    std::optional<foundation::URL> urlForApplication(const std::string& bundleIdentifier) const;
    // `icon` is what icon(forFile:) answers for the application's location.
    void registerApplication(const std::string& bundleIdentifier, foundation::URL url,
                             std::optional<Image> icon = std::nullopt);
    void unregisterApplication(const std::string& bundleIdentifier);
    // The installed application that opens addresses of `url`'s scheme; none
    // when no application is set for it or the one set is not installed.
    std::optional<foundation::URL> urlForApplicationToOpen(const foundation::URL& url) const;
    // The desktop's choice of application for a scheme ("https"); none clears it.
    void setDefaultApplication(const std::string& scheme, std::optional<std::string> bundleIdentifier);
    // The icon of the file at `path`: a registered application's icon, else
    // the generic application symbol.
    Image icon(const std::string& path) const;

    // Running applications, this one included, in launch order; then the
    // other application processes of the root.
    std::vector<std::shared_ptr<RunningApplication>> runningApplications() const;
    std::shared_ptr<RunningApplication> frontmostApplication() const { return frontmost_.lock(); }
    // Another application starts (it does not become frontmost by itself).
    // One that has not finished launching announces its launch once it has.
    std::shared_ptr<RunningApplication> launchApplication(RunningApplication::Info info);
    void finishLaunching(const std::shared_ptr<RunningApplication>& application);
    // Leaves the list without a notice (the simulated desktop that ran it is gone).
    void forgetApplication(const std::shared_ptr<RunningApplication>& application);

    // A log-out or shut-down begins: the will-power-off notice goes out on
    // the workspace's centre, then this application is asked to quit (its
    // delegate decides, as for any quit request).
    void beginPowerOff();

    // The workspace's own notification centre (see Notifications.hpp).
    foundation::NotificationCenter& notificationCenter() { return *centre_; }

    // Sent with the application that became frontmost, was launched, was
    // hidden or shown again, or ended.
    reactive::Publisher<std::shared_ptr<RunningApplication>> didActivateApplication() const;
    reactive::Publisher<std::shared_ptr<RunningApplication>> didDeactivateApplication() const;
    reactive::Publisher<std::shared_ptr<RunningApplication>> didLaunchApplication() const;
    reactive::Publisher<std::shared_ptr<RunningApplication>> didTerminateApplication() const;
    reactive::Publisher<std::shared_ptr<RunningApplication>> didHideApplication() const;
    reactive::Publisher<std::shared_ptr<RunningApplication>> didUnhideApplication() const;

    // Empty registries and record, for tests; this application stays running,
    // described by the main bundle as it is now.
    void resetForTesting();

    // The application object tells of this application's activation.
    void noteActivated(const std::shared_ptr<RunningApplication>& application);

private:
    friend class RunningApplication;
    Workspace();
    void activate(const std::shared_ptr<RunningApplication>& application);
    void terminated(const std::shared_ptr<RunningApplication>& application);
    void setHidden(const std::shared_ptr<RunningApplication>& application, bool hidden);
    std::shared_ptr<RunningApplication> running(const RunningApplication* application) const;

    std::vector<foundation::URL> opened_;
    std::vector<std::pair<std::string, std::string>> defaultApplications_;
    std::function<bool(const foundation::URL&)> openHandler_;
    std::vector<foundation::URL> openedApplications_;
    std::function<void(const foundation::URL&, OpenConfiguration)> launchHandler_;
    struct Installed {
        std::string bundleIdentifier;
        foundation::URL url;
        std::optional<Image> icon;
    };
    std::vector<Installed> installed_;
    std::vector<std::shared_ptr<RunningApplication>> running_;
    std::weak_ptr<RunningApplication> frontmost_;
    void announce(const std::string& name, const std::shared_ptr<RunningApplication>& application);

    struct Subjects;
    std::shared_ptr<Subjects> subjects_;
    std::unique_ptr<foundation::NotificationCenter> centre_;
};

}  // namespace platform::appkit

#include "platform/appkit/Workspace.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/reactive/Subject.hpp"

#include <algorithm>
#include <signal.h>
#include <unistd.h>

namespace platform::appkit {

using AppPtr = std::shared_ptr<RunningApplication>;

struct Workspace::Subjects {
    reactive::PassthroughSubject<AppPtr> activated, deactivated, launched, terminated, hidden, unhidden;
};

namespace {

RunningApplication::Info currentInfo() {
    RunningApplication::Info info;
    info.processIdentifier = static_cast<int>(::getpid());
    const auto bundle = foundation::Bundle::main();
    info.bundleIdentifier = bundle.bundleIdentifier();
    if (auto name = bundle.objectForInfoDictionaryKey("CFBundleName"); name && name->string())
        info.localizedName = *name->string();
    info.bundleURL = foundation::URL::fileURL(bundle.bundlePath(), true);
    return info;
}

}  // namespace

// ---- RunningApplication

std::shared_ptr<RunningApplication> RunningApplication::current() {
    static const AppPtr instance = std::make_shared<RunningApplication>(currentInfo());
    return instance;
}

bool RunningApplication::isActive() const {
    auto front = Workspace::shared().frontmostApplication();
    return front.get() == this && !terminated_;
}

bool RunningApplication::activate() {
    if (terminated_) return false;
    if (this == current().get()) {
        Application::shared().activate(true);
        return true;
    }
    if (auto app = Workspace::shared().running(this)) Workspace::shared().activate(app);
    return true;
}

bool RunningApplication::hide() {
    auto app = Workspace::shared().running(this);
    if (!app) return false;
    Workspace::shared().setHidden(app, true);
    return true;
}

bool RunningApplication::unhide() {
    auto app = Workspace::shared().running(this);
    if (!app) return false;
    Workspace::shared().setHidden(app, false);
    return true;
}

bool RunningApplication::terminate() {
    if (terminated_) return false;
    if (this == current().get()) {
        Application::shared().terminate();
        return true;
    }
    if (isRootProcess_) return ::kill(info_.processIdentifier, SIGINT) == 0;
    return forceTerminate();
}

bool RunningApplication::forceTerminate() {
    if (terminated_ || this == current().get()) return false;
    if (isRootProcess_) return ::kill(info_.processIdentifier, SIGKILL) == 0;
    auto app = Workspace::shared().running(this);
    if (!app) return false;
    Workspace::shared().terminated(app);
    return true;
}

std::vector<AppPtr> RunningApplication::runningApplications(const std::string& bundleIdentifier) {
    std::vector<AppPtr> found;
    for (const auto& app : Workspace::shared().runningApplications())
        if (app->bundleIdentifier() == bundleIdentifier) found.push_back(app);
    return found;
}

AppPtr RunningApplication::withProcessIdentifier(int processIdentifier) {
    for (const auto& app : Workspace::shared().runningApplications())
        if (app->processIdentifier() == processIdentifier) return app;
    return nullptr;
}

// ---- Workspace

Workspace& Workspace::shared() {
    static Workspace instance;
    return instance;
}

Workspace::Workspace()
    : subjects_(std::make_shared<Subjects>()), centre_(std::make_unique<foundation::NotificationCenter>()) { running_.push_back(RunningApplication::current()); }

bool Workspace::open(const foundation::URL& url) {
    opened_.push_back(url);
    if (openHandler_) return openHandler_(url);
    // An installed application set for the scheme opens it: it starts, or
    // comes to the front.
    if (const auto application = urlForApplicationToOpen(url)) openApplication(*application);
    return true;
}

namespace {

// A bundle directly in one of the root's applications folders whose Info
// names `bundleIdentifier` and whose executable is there: one that runs as a
// process of the root. A folder that cannot be read counts as empty.
std::optional<std::filesystem::path> rootBundle(const std::string& bundleIdentifier) {
    for (const auto& folder : {foundation::localApplicationsDirectory(), foundation::userApplicationsDirectory()}) {
        for (const auto& bundle : foundation::Bundle::applicationsIn(folder, bundleIdentifier)) {
            std::error_code error;
            const auto executable = bundle.executablePath();
            if (executable && std::filesystem::is_regular_file(*executable, error)) return bundle.bundlePath();
        }
    }
    return std::nullopt;
}

// The executable of a bundle in the root's applications folders.
std::optional<std::filesystem::path> rootBundleExecutable(const foundation::URL& url) {
    if (!url.isFileURL()) return std::nullopt;
    const auto bundle = foundation::Bundle::open(url.path());
    if (!bundle) return std::nullopt;
    const auto identifier = bundle->bundleIdentifier();
    if (!identifier || !rootBundle(*identifier)) return std::nullopt;
    return bundle->executablePath();
}

}  // namespace

std::optional<foundation::URL> Workspace::urlForApplication(const std::string& bundleIdentifier) const {
    for (const auto& entry : installed_)
        if (entry.bundleIdentifier == bundleIdentifier) return entry.url;
    if (const auto bundle = rootBundle(bundleIdentifier)) return foundation::URL::fileURL(*bundle, true);
    return std::nullopt;
}

std::optional<foundation::URL> Workspace::urlForApplicationToOpen(const foundation::URL& url) const {
    const auto scheme = url.scheme();
    if (!scheme) return std::nullopt;
    for (const auto& [defaultScheme, bundleIdentifier] : defaultApplications_) {
        if (defaultScheme == *scheme) return urlForApplication(bundleIdentifier);
    }
    return std::nullopt;
}

void Workspace::setDefaultApplication(const std::string& scheme, std::optional<std::string> bundleIdentifier) {
    std::erase_if(defaultApplications_, [&](const auto& entry) { return entry.first == scheme; });
    if (bundleIdentifier) defaultApplications_.emplace_back(scheme, std::move(*bundleIdentifier));
}

void Workspace::registerApplication(const std::string& bundleIdentifier, foundation::URL url,
                                    std::optional<Image> icon) {
    unregisterApplication(bundleIdentifier);
    installed_.push_back({bundleIdentifier, std::move(url), std::move(icon)});
}

void Workspace::unregisterApplication(const std::string& bundleIdentifier) {
    std::erase_if(installed_, [&](const auto& entry) { return entry.bundleIdentifier == bundleIdentifier; });
}

Image Workspace::icon(const std::string& path) const {
    auto trimmed = [](std::string p) {
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    };
    for (const auto& entry : installed_)
        if (entry.icon && trimmed(entry.url.path()) == trimmed(path)) return *entry.icon;
    auto generic = Image::systemSymbol("questionmark.app.dashed").value_or(Image::empty({32, 32}));
    generic.size = {32, 32};
    return generic;
}

std::vector<AppPtr> Workspace::runningApplications() const {
    auto all = running_;
    for (const auto& process : ApplicationProcesses::others()) {
        const bool listed = std::any_of(all.begin(), all.end(), [&](const AppPtr& app) {
            return app->processIdentifier() == process.processIdentifier;
        });
        if (listed) continue;
        RunningApplication::Info info;
        info.bundleIdentifier = process.bundleIdentifier;
        info.processIdentifier = process.processIdentifier;
        info.bundleURL = foundation::URL::fileURL(process.bundlePath, true);
        auto app = std::make_shared<RunningApplication>(std::move(info));
        app->isRootProcess_ = true;
        all.push_back(std::move(app));
    }
    return all;
}

AppPtr Workspace::running(const RunningApplication* application) const {
    for (const auto& app : running_)
        if (app.get() == application) return app;
    return nullptr;
}

AppPtr Workspace::launchApplication(RunningApplication::Info info) {
    auto app = std::make_shared<RunningApplication>(std::move(info));
    running_.push_back(app);
    if (app->isFinishedLaunching()) {
        subjects_->launched.send(app);
        announce(notifications::kWorkspaceDidLaunchApplication, app);
    }
    return app;
}

void Workspace::finishLaunching(const AppPtr& application) {
    if (!application || application->info_.isFinishedLaunching || !running(application.get())) return;
    application->info_.isFinishedLaunching = true;
    subjects_->launched.send(application);
    announce(notifications::kWorkspaceDidLaunchApplication, application);
}

void Workspace::forgetApplication(const AppPtr& application) {
    if (!application || application == RunningApplication::current()) return;
    application->terminated_ = true;
    std::erase(running_, application);
    if (frontmost_.lock() == application) frontmost_.reset();
}

void Workspace::setHidden(const AppPtr& application, bool hidden) {
    if (application->info_.isHidden == hidden) return;
    application->info_.isHidden = hidden;
    (hidden ? subjects_->hidden : subjects_->unhidden).send(application);
    announce(hidden ? notifications::kWorkspaceDidHideApplication : notifications::kWorkspaceDidUnhideApplication,
             application);
}

void Workspace::activate(const AppPtr& application) {
    auto previous = frontmost_.lock();
    if (previous == application) return;
    frontmost_ = application;
    if (previous) {
        subjects_->deactivated.send(previous);
        announce(notifications::kWorkspaceDidDeactivateApplication, previous);
    }
    // Another application in front: this one is no longer active.
    if (previous == RunningApplication::current()) Application::shared().deactivate();
    subjects_->activated.send(application);
    announce(notifications::kWorkspaceDidActivateApplication, application);
}

void Workspace::beginPowerOff() {
    centre_->post(notifications::kWorkspaceWillPowerOff, this);
    Application::shared().terminate();
}

void Workspace::announce(const std::string& name, const AppPtr& application) {
    centre_->post(name, this, {{notifications::kWorkspaceApplicationKey, application}});
}

void Workspace::noteActivated(const AppPtr& application) { activate(application); }

void Workspace::terminated(const AppPtr& application) {
    application->terminated_ = true;
    std::erase(running_, application);
    if (frontmost_.lock() == application) frontmost_.reset();
    subjects_->terminated.send(application);
    announce(notifications::kWorkspaceDidTerminateApplication, application);
}

reactive::Publisher<AppPtr> Workspace::didActivateApplication() const { return subjects_->activated.publisher(); }
reactive::Publisher<AppPtr> Workspace::didDeactivateApplication() const { return subjects_->deactivated.publisher(); }
reactive::Publisher<AppPtr> Workspace::didLaunchApplication() const { return subjects_->launched.publisher(); }
reactive::Publisher<AppPtr> Workspace::didTerminateApplication() const { return subjects_->terminated.publisher(); }
reactive::Publisher<AppPtr> Workspace::didHideApplication() const { return subjects_->hidden.publisher(); }
reactive::Publisher<AppPtr> Workspace::didUnhideApplication() const { return subjects_->unhidden.publisher(); }

void Workspace::openApplication(const foundation::URL& url, OpenConfiguration configuration) {
    openedApplications_.push_back(url);
    for (const auto& app : runningApplications()) {
        if (app->isTerminated() || app->bundleURL() != url) continue;
        if (configuration.activates) app->activate();
        return;
    }
    // One of our bundles in the root starts as a process of the root, which
    // comes to the front by itself; a fixture application is the desktop's.
    if (const auto executable = rootBundleExecutable(url)) {
        try {
            foundation::ProcessRunner::shared().startDetached({*executable, {}});
        } catch (const std::system_error&) {
            // Not started: the request stays recorded, as for any failed open.
        }
        return;
    }
    if (launchHandler_) launchHandler_(url, configuration);
}

void Workspace::resetForTesting() {
    // A test may have put another main bundle in place.
    RunningApplication::current()->info_ = currentInfo();
    opened_.clear();
    openHandler_ = nullptr;
    openedApplications_.clear();
    launchHandler_ = nullptr;
    installed_.clear();
    defaultApplications_.clear();
    for (auto& app : running_)
        if (app != RunningApplication::current()) app->terminated_ = true;
    running_ = {RunningApplication::current()};
    frontmost_.reset();
}

}  // namespace platform::appkit

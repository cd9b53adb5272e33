#include "Scribora/installation/InstallationController.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/installation/RelaunchCommand.hpp"
#include "Scribora/installation/launch-agents/InstallHelper.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/settings-store/PerformanceTimer.hpp"
#include "Scribora/settings-store/SemanticVersion.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/runtime/Sleep.hpp"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace Scribora {

namespace fs = std::filesystem;
namespace foundation = platform::foundation;
namespace appkit = platform::appkit;

namespace {

// Every bundle a development build lays out carries this Info entry, so that
// a run from the build folder never installs itself.
constexpr const char* kDevelopmentBundleKey = "ScriboraDevelopmentBundle";

bool isDevelopmentBundle(const foundation::Bundle& bundle) {
    const auto marker = bundle.objectForInfoDictionaryKey(kDevelopmentBundleKey);
    return marker && marker->coercedBoolean().value_or(false);
}

std::string installedBundleName() { return appName(foundation::Bundle::main()) + ".app"; }

std::optional<fs::path> userApplicationsFolder() {
    try {
        return foundation::userApplicationsDirectory();
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

std::optional<fs::path> localApplicationsFolder() {
    try {
        return foundation::localApplicationsDirectory();
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

bool itemExists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Only a bundle of our identifier is an installed copy: another
// application's bundle of the same name is neither started nor replaced.
bool isOurBundle(const fs::path& path) {
    const auto bundle = foundation::Bundle::open(path);
    const auto ours = foundation::Bundle::main().bundleIdentifier();
    return bundle && ours && bundle->bundleIdentifier() == ours;
}

void trackInstallationResult(const std::string& result) {
    Tracker::shared().trackEvent(Tracker::Event::triggered_app_install, Tracker::EventContext::lifecycle, false,
                                 Tracker::EventType::system, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"installation_result", result},
                                                     {"message", "Installation result reported"}});
}

std::string versionText(const foundation::Bundle& bundle) {
    try {
        return SemanticVersion::parse(appVersion(bundle)).description();
    } catch (const SemanticVersion::ParseError&) {
        return "unknown";
    }
}

// A name beside `target` for the copy in progress or the copy it replaces.
fs::path besideTarget(const fs::path& target, const std::string& purpose) {
    return target.parent_path() / ("." + target.filename().string() + "." + purpose + "-" + std::to_string(::getpid()));
}

}  // namespace

platform::runtime::Task<void> InstallationController::checkInstallation() {
    const auto main = foundation::Bundle::main();
    if (isDevelopmentBundle(main)) {
        log.info("📦🧪 Development bundle at %{public}s > no installation check", main.bundlePath().string());
        co_return;
    }
    if (isPerformingSelfCopy) {
        log.info("📦⚠️ Installation already in progress, skipping");
        co_return;
    }
    isPerformingSelfCopy = true;
    log.info("📦🔄 Installation check: %{public}s\n\tversion: %{public}s\n\tbuild:%{public}ld\n\tlocation: %{public}s",
             appName(main), versionText(main), buildNumber(main), main.bundlePath().string());
    if (isInApplicationsFolder(main)) {
        log.info("📦✨ No installation needed - already in Applications directory");
        isPerformingSelfCopy = false;
        co_return;
    }

    auto terminating = terminateOtherInstances();
    co_await terminating;

    std::string path;
    try {
        const std::string source = main.bundlePath().string();
        const auto existing = existingInstallation();
        if (!existing) {
            log.info("📦 Fresh install current app");
            auto installing = installApp(source, installationTargetPath());
            path = co_await installing;
            log.info("📦✅ Fresh installed current app -> relaunching");
            Tracker::shared().trackEvent(Tracker::Event::installed_app, Tracker::EventContext::lifecycle, false,
                                         Tracker::EventType::user, std::nullopt, std::nullopt,
                                         Tracker::Properties{{"version", SystemInfoHelper::shared().appVersion()}});
        } else if (isSameOrNewerVersion(*foundation::Bundle::open(*existing), main)) {
            log.info("📦✅ Latest version is already installed at %{public}s -> launching", *existing);
            showAlreadyUpToDateAlert();
            path = *existing;
        } else {
            log.info("📦 Existing version is outdated -> installing current app");
            auto installing = installApp(source, installationTargetPath());
            path = co_await installing;
            log.info("📦✅ Updated with current app -> relaunching");
        }
        auto syncing = Tracker::shared().sync(std::chrono::milliseconds(2000));
        co_await syncing;
        launchApp(path);
    } catch (...) {
        isPerformingSelfCopy = false;
        throw;
    }

    trackInstallationResult("installed");
    auto syncing = Tracker::shared().sync(std::chrono::milliseconds(500));
    co_await syncing;
    log.info("📦👋 Terminating %{public}s", main.bundlePath().string());
    exitProcess_(0);
}

platform::runtime::Task<void> InstallationController::terminateOtherInstances() {
    const auto identifier = foundation::Bundle::main().bundleIdentifier();
    if (!identifier) {
        log.error("❌📦 Cannot determine bundle identifier - cannot terminate other instances");
        co_return;
    }
    long count = 0;
    for (const auto& application : appkit::Workspace::shared().runningApplications()) {
        if (application->bundleIdentifier() != identifier || application->processIdentifier() == ::getpid() ||
            !application->bundleURL()) {
            continue;
        }
        log.info("- Terminating other instance (PID: %{public}d) from: %{public}s", application->processIdentifier(),
                 application->bundleURL()->path());
        application->terminate();
        ++count;
    }
    if (count == 0) {
        log.info(" - No other instances found to terminate");
        co_return;
    }
    log.info(" - Terminated %{public}ld other instance(s)", count);
    try {
        co_await platform::runtime::sleep(std::chrono::milliseconds(500));
    } catch (const platform::runtime::CancellationError&) {
        // A cancelled wait counts as done.
    }
}

std::optional<std::string> InstallationController::existingInstallation() const {
    const auto name = installedBundleName();
    for (const auto& folder : {userApplicationsFolder(), localApplicationsFolder()}) {
        if (folder && isOurBundle(*folder / name)) return (*folder / name).string();
    }
    return std::nullopt;
}

std::string InstallationController::installationTargetPath() const {
    const auto name = installedBundleName();
    const auto user = userApplicationsFolder();
    const auto local = localApplicationsFolder();
    std::optional<fs::path> target;
    if (user && itemExists(*user / name)) {
        target = *user / name;
    } else if (local && itemExists(*local / name)) {
        target = *local / name;
    } else if (local) {
        target = *local / name;
    } else if (user) {
        target = *user / name;
    }
    if (!target) throw InstallationError("No valid Applications directory found - cannot determine installation path");
    if (itemExists(*target) && !isOurBundle(*target)) {
        throw InstallationError("Another application is installed at " + target->string() + " - leaving it in place");
    }
    return target->string();
}

platform::runtime::Task<std::string> InstallationController::installApp(std::string source, std::string target) {
    log.info("📦 Installing app\n - from: %{public}s\n - to: %{public}s", source, target);
    std::optional<std::string> firstFailure;
    try {
        copyApp(source, target);
        co_return target;
    } catch (const std::exception& error) {
        firstFailure = error.what();
    }
    log.error("📦⚠️ Installation to target path failed: %{public}s", *firstFailure);
    log.info("📦🔄 Falling back to user Applications directory");
    fs::path folder;
    try {
        folder = platform::foundation::userApplicationsDirectory();
    } catch (const fs::filesystem_error&) {
        throw InstallationError("User Applications directory not found");
    }
    const auto fallback = folder / (appName(platform::foundation::Bundle::main()) + ".app");
    copyApp(source, fallback.string());
    co_return fallback.string();
}

// The copy goes to a name beside the target and replaces the installed copy
// only once complete, so a copy that fails half-way leaves the installed
// copy as it was.
void InstallationController::copyApp(const std::string& source, const std::string& target) {
    const ReportContext context{{"operation", "install_app"}, {"source_path", source}, {"target_path", target}};
    const fs::path targetPath(target);
    const auto partial = besideTarget(targetPath, "installing");
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    try {
        fs::create_directories(targetPath.parent_path());
        fs::copy(source, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    } catch (const fs::filesystem_error& error) {
        fs::remove_all(partial, ignored);
        reportError(error, "📦 Installation failed — Could not copy", context);
        throw;
    }
    try {
        if (itemExists(targetPath)) {
            if (!isOurBundle(targetPath)) {
                throw InstallationError("Another application is installed at " + target + " - leaving it in place");
            }
            log.info("\t - Removing existing app at target location");
            const auto previous = besideTarget(targetPath, "previous");
            fs::remove_all(previous, ignored);
            fs::rename(targetPath, previous);
            try {
                fs::rename(partial, targetPath);
            } catch (...) {
                fs::rename(previous, targetPath, ignored);
                throw;
            }
            fs::remove_all(previous, ignored);
        } else {
            fs::rename(partial, targetPath);
        }
    } catch (const std::exception& error) {
        fs::remove_all(partial, ignored);
        reportError(error, "📦 Installation failed — Could not remove existing app", context);
        throw;
    }
    log.info("\t - Copy completed successfully");

    std::error_code error;
    fs::remove_all(source, error);
    if (error) {
        log.error("\t - Could not delete source file (probably running from DMG)");
    } else {
        log.info("\t - Removed source item successfully");
    }
    fs::permissions(targetPath, fs::perms(0755), fs::perm_options::replace, error);
    if (error) {
        log.error("\t - Could not set permissions on installed app");
    } else {
        log.info("\t - Updated attributes successfully");
    }
    removeQuarantine(target);
}

void InstallationController::removeQuarantine(const std::string& path) {
    try {
        InstallHelper::removeQuarantine(path);
    } catch (const std::system_error& error) {
        reportError(error, "Quarantine removal failed", {{"operation", "remove_quarantine"}, {"path", path}});
    }
}

void InstallationController::launchApp(const std::string& path) {
    log.info("📦🚀 Launching app from Applications directory: %{public}s", path);
    PerformanceTimer timer;
    try {
        (void)foundation::ProcessRunner::shared().startDetached(relaunchCommand(path));
    } catch (const std::system_error& error) {
        reportError(error, "📦 Launch operation failed", {{"operation", "launch_app"}, {"target_path", path}});
        throw;
    }
    log.info("📦✅ Launch of %{public}s completed in %llu ms", path,
             static_cast<unsigned long long>(timer.elapsedMilliseconds()));
}

void InstallationController::showAlreadyUpToDateAlert() {
    appkit::Alert alert;
    alert.alertStyle = appkit::AlertStyle::warning;
    alert.messageText = replacingPlaceholder(Strings::InstallationAlreadyUpToDateTitle(), kProductName);
    alert.informativeText = replacingPlaceholder(Strings::InstallationAlreadyUpToDateMessage(), kProductName);
    alert.addButton(Strings::GeneralOK());
    if (auto* content = alert.window().contentView()) addToAppAccessibilityChildren(*content);
    (void)alert.runModal();
}

void InstallationController::reportError(const std::exception& error, const std::string& summary,
                                         const ReportContext& context) {
    reportAndLogError(summary, error, {"Scribora/InstallationController", "reportError(error:summary:context:)", __LINE__},
                      std::nullopt, ErrorContext{"InstallationController", context});
    trackInstallationResult(std::string("error: ") + error.what());
}

}  // namespace Scribora

#include "Scribora/installation/UpdateController.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/installation/ProcessExit.hpp"
#include "Scribora/installation/RelaunchCommand.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/services/StandardUpdater.hpp"
#include "platform/services/SystemTools.hpp"
#include "backend/networking/BackendHosts.hpp"

#include <system_error>

namespace Scribora {

namespace runtime = platform::runtime;
namespace services = platform::services;
using namespace std::chrono_literals;

namespace {

// The flows treat a cancelled wait as a completed one.
runtime::Task<void> pause(runtime::Duration duration) {
    try {
        co_await runtime::sleep(duration);
    } catch (const runtime::CancellationError&) {
    }
}

constexpr int kInformationWaits = 5;
constexpr int kDownloadWaits = 10;
constexpr int kSessionWaits = 10;
constexpr auto kSessionWait = 3s;
constexpr auto kImmediateInstallWindow = 60s;
constexpr int kRelaunchDelaySeconds = 3;

}  // namespace

namespace {

// The Info entry SRScheduledCheckInterval (whole seconds), else a day.
std::chrono::seconds scheduledCheckInterval(const platform::foundation::Bundle& bundle) {
    constexpr std::chrono::seconds kDaily = std::chrono::hours(24);
    const auto entry = bundle.objectForInfoDictionaryKey("SRScheduledCheckInterval");
    if (!entry || !entry->string()) return kDaily;
    try {
        std::size_t used = 0;
        const long seconds = std::stol(*entry->string(), &used);
        if (used == entry->string()->size() && seconds > 0) return std::chrono::seconds(seconds);
    } catch (const std::exception&) {
    }
    return kDaily;
}

}  // namespace

UpdateController::UpdaterFactory UpdateController::standardUpdater(std::string publicKey) {
    return [publicKey = std::move(publicKey)](services::UpdaterDelegate& updater,
                                              services::UserDriverDelegate& userDriver)
               -> std::unique_ptr<services::SoftwareUpdater> {
        const auto bundle = platform::foundation::Bundle::main();
        const auto system = platform::foundation::ProcessEnvironment::shared().operatingSystemVersion();
        services::StandardUpdaterConfiguration configuration{
            SRNetworking::BackendHosts::current().updateFeedURL,
            publicKey,
            bundle.bundlePath(),
            bundle.bundleIdentifier().value_or(""),
            appVersion(bundle),
            buildNumber(bundle),
            std::to_string(system.majorVersion) + "." + std::to_string(system.minorVersion) + "." +
                std::to_string(system.patchVersion),
            platform::foundation::cachesDirectory() / bundle.bundleIdentifier().value_or("com.scribora.desktop"),
            [](const std::filesystem::path& installed) {
                try {
                    (void)platform::foundation::ProcessRunner::shared().startDetached(relaunchCommand(installed.string()));
                } catch (const std::system_error&) {
                }
                exitProcessNow(0);
            },
            services::systemToolPath(services::kUpdateInstallerPath),
            scheduledCheckInterval(bundle),
        };
        return std::make_unique<services::StandardUpdater>(updater, userDriver, std::move(configuration));
    };
}

UpdateController::UpdaterFactory UpdateController::noUpdater() {
    return [](services::UpdaterDelegate&, services::UserDriverDelegate&) {
        return std::unique_ptr<services::SoftwareUpdater>();
    };
}

UpdateController& UpdateController::shared() {
    // The key in the bundle's Info; a bundle without one (a development
    // build) has no updater.
    static UpdateController* const controller = [] {
        const auto key = platform::foundation::Bundle::main().objectForInfoDictionaryKey("SRUpdatePublicEDKey");
        if (!key || !key->string() || key->string()->empty()) return new UpdateController(noUpdater());
        return new UpdateController(standardUpdater(*key->string()));
    }();
    return *controller;
}

UpdateController::UpdateController(const UpdaterFactory& makeUpdater)
    : log_(appLogger("UpdateController")), exitProcess_(exitProcessNow) {
    startUpdater(makeUpdater);
}

void UpdateController::startUpdater(const UpdaterFactory& makeUpdater) {
    updater_.reset();
    // What the old updater reported no longer holds.
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
    resetState();
    updater_ = makeUpdater(*this, *this);
    if (!updater_) return;
    updater_->observeCanCheckForUpdates([this, alive = std::weak_ptr<bool>(alive_)](bool canCheck) {
        if (const auto living = alive.lock(); living && *living) canCheckForUpdates = canCheck;
    });
    updater_->setAutomaticallyDownloadsUpdates(true);
}

UpdateController::~UpdateController() { *alive_ = false; }

bool UpdateController::shouldShowUpdateBanner() const {
    const auto& hideUntil = hideUpdateBannerUntil.get();
    const bool hidden = hideUntil && *hideUntil > runtime::wallNow();
    return isUpdateAvailable.get() && !hidden && !isCheckingForUpdates.get();
}

void UpdateController::checkForUpdatesAndWaitForDownload() {
    log_.debug("💾 %s", "checkForUpdatesAndWaitForDownload()");
    isUserInitiatedUpdateCheck = true;
    (void)runtime::spawn(runtime::Executor::main(), [this] { return runManualCheck(); });
}

runtime::Task<void> UpdateController::runManualCheck() {
    constexpr const char* kFunction = "checkForUpdatesAndWaitForDownload()";
    if (!updater_) {
        log_.error("💾 %s > updaterControler is not set", kFunction);
        co_return;
    }
    const auto alive = alive_;
    isCheckingForUpdates = true;
    updater_->checkForUpdateInformation();
    hideUpdateBannerUntil = std::nullopt;
    co_await pause(std::chrono::duration_cast<runtime::Duration>(updateCheckingDuration));
    for (int wait = 0; *alive && wait < kInformationWaits && updater_->sessionInProgress(); ++wait) {
        log_.debug("💾 %s > wait for update info loading to complete", kFunction);
        co_await pause(1s);
    }
    if (!*alive) co_return;
    updater_->checkForUpdatesInBackground();
    for (int wait = 0; *alive && wait < kDownloadWaits && isDownloadInProgress.get() && updater_->sessionInProgress();
         ++wait) {
        log_.debug("💾 %s > wait for download to complete", kFunction);
        co_await pause(1s);
    }
    if (*alive) isCheckingForUpdates = false;
}

runtime::Task<bool> UpdateController::checkForUpdatesAndInstallImmediately() {
    constexpr const char* kFunction = "checkForUpdatesAndInstallImmediately()";
    if (!updater_) {
        log_.error("💾 %s > updaterController is not set", kFunction);
        co_return false;
    }
    const auto alive = alive_;
    for (long counter = 0; *alive && updater_->sessionInProgress() && counter < kSessionWaits; ++counter) {
        log_.info("💾 %s > session in progress > waiting %ld", kFunction, counter);
        co_await pause(kSessionWait);
    }
    if (!*alive) co_return false;
    if (updater_->sessionInProgress()) {
        log_.error("💾 %s > session still in progress > aborting", kFunction);
        co_return false;
    }
    immediatelyInstallDownloadedUpdateUntil = runtime::wallNow() + kImmediateInstallWindow;
    updater_->checkForUpdatesInBackground();
    co_return true;
}

void UpdateController::checkIfReadyToInstallAndRestart() {
    if (!isReadyToInstallUpdateOnRelaunch.get()) return;
    log_.info("💾 %s > update ready to install > restarting app", "checkIfReadyToInstallAndRestart()");
    restartApp();
}

void UpdateController::restartApp() {
    constexpr const char* kFunction = "restartApp()";
    const std::string path = platform::foundation::Bundle::main().bundlePath().string();
    log_.info("💾 %s > RESTARTING %{public}s", kFunction, path);
    try {
        (void)platform::foundation::ProcessRunner::shared().startDetached(relaunchCommand(path, kRelaunchDelaySeconds));
    } catch (const std::system_error& error) {
        log_.error("💾 %s > process run failed with error: %{public}@", kFunction, std::string(error.what()));
    }
    // The framework installs a pending update when this process ends, before
    // the relauncher opens the bundle again.
    auto exit = exitProcess_;
    (void)runtime::spawn(runtime::Executor::main(), [exit]() -> runtime::Task<void> {
        co_await pause(100ms);
        exit(0);
    });
}

void UpdateController::resetForTesting() { resetState(); }

void UpdateController::resetState() {
    isUserInitiatedUpdateCheck = false;
    immediatelyInstallDownloadedUpdateUntil = std::nullopt;
    canCheckForUpdates = false;
    hideUpdateBannerUntil = std::nullopt;
    isCheckingForUpdates = false;
    isUpdateAvailable = false;
    isDownloadInProgress = false;
    isReadyToInstallUpdateOnRelaunch = false;
}

// ---- the framework's callbacks ----------------------------------------------

namespace {
// Runs `body` in a new main-thread task while the controller lives.
void later(const std::shared_ptr<bool>& alive, std::function<void()> body) {
    runtime::Executor::main().post([alive = std::weak_ptr<bool>(alive), body = std::move(body)] {
        if (auto living = alive.lock(); living && *living) body();
    });
}
}  // namespace

std::set<std::string> UpdateController::allowedChannels() {
    if (SettingsStore::shared().betaChannelUpdatesEnabled()) {
        log_.info("💾 %s > BETA", "allowedChannels(for:)");
        return {"beta"};
    }
    log_.info("💾 %s > RELEASE", "allowedChannels(for:)");
    return {};
}

void UpdateController::didFindValidUpdate(const services::UpdateItem& item) {
    log_.info("💾 %s > %{public}s", "didFindValidUpdate(_:)", item.displayVersionString);
    SettingsStore::shared().defaults().set(SettingsKey::latestAppVersion,
                                           platform::foundation::PropertyValue(item.displayVersionString));
    later(alive_, [this] { isUpdateAvailable = true; });
}

void UpdateController::didNotFindUpdate() {
    later(alive_, [this] {
        if (!isUserInitiatedUpdateCheck) return;
        showNoUpdateAlert();
        isUserInitiatedUpdateCheck = false;
    });
}

void UpdateController::willDownloadUpdate(const services::UpdateItem& item) {
    later(alive_, [this, version = item.displayVersionString] {
        log_.info("💾 %s > %{public}s", "willDownloadUpdate(_:with:)", version);
        isDownloadInProgress = true;
    });
}

void UpdateController::didDownloadUpdate(const services::UpdateItem& item) {
    later(alive_, [this, version = item.displayVersionString] {
        log_.info("💾 %s > %{public}s", "didDownloadUpdate(_:)", version);
        isDownloadInProgress = false;
    });
}

void UpdateController::failedToDownloadUpdate(const services::UpdateItem& item, const std::string& error) {
    later(alive_, [this, version = item.displayVersionString, error] {
        log_.error("💾 %s > %{public}s > Error: %{public}@", "failedToDownloadUpdate(_:error:)", version, error);
        isDownloadInProgress = false;
    });
}

void UpdateController::willInstallUpdate(const services::UpdateItem& item) {
    log_.info("💾 %s > %{public}s", "willInstallUpdate(_:)", item.displayVersionString);
}

bool UpdateController::willInstallUpdateOnQuit(const services::UpdateItem& item,
                                               std::function<void()> installImmediately) {
    constexpr const char* kFunction = "willInstallUpdateOnQuit(_:immediateInstallationBlock:)";
    isReadyToInstallUpdateOnRelaunch = true;
    log_.info("💾 %s > %{public}s", kFunction, item.displayVersionString);
    if (immediatelyInstallDownloadedUpdateUntil && *immediatelyInstallDownloadedUpdateUntil > runtime::wallNow()) {
        log_.info("💾 %s > installing immediately", kFunction);
        installImmediately();
        return true;
    }
    return false;
}

bool UpdateController::shouldHandleShowingScheduledUpdate(const services::UpdateItem& item, bool) {
    log_.debug("💾 %s > %{public}s", "standardUserDriverShouldHandleShowingScheduledUpdate(_:andInImmediateFocus:)",
               item.displayVersionString);
    return false;
}

void UpdateController::willHandleShowingUpdate(bool, const services::UpdateItem& item, const std::string&) {
    log_.info("💾 %s > %{public}s", "standardUserDriverWillHandleShowingUpdate(_:forUpdate:state:)",
              item.displayVersionString);
}

void UpdateController::showNoUpdateAlert() {
    platform::appkit::Alert alert;
    alert.alertStyle = platform::appkit::AlertStyle::informational;
    alert.messageText = Strings::UpdaterNoUpdatesTitle();
    alert.informativeText =
        replacingPlaceholder(Strings::UpdaterNoUpdatesBody(), appVersion(platform::foundation::Bundle::main()));
    alert.addButton(Strings::SystemPanelOkay());
    (void)alert.runModal();
}

}  // namespace Scribora

#pragma once

// The one way into the software-update framework: it starts the updater,
// answers its callbacks as observable state and offers the application's
// three update flows (a manual check that waits for the download, a check
// that installs at once, install-if-ready with a restart).

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/services/SoftwareUpdater.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class UpdateController : public platform::reactive::ObservableObject,
                         private platform::services::UpdaterDelegate,
                         private platform::services::UserDriverDelegate {
public:
    using UpdaterFactory = std::function<std::unique_ptr<platform::services::SoftwareUpdater>(
        platform::services::UpdaterDelegate&, platform::services::UserDriverDelegate&)>;
    using WallTime = platform::runtime::WallTime;

    static UpdateController& shared();
    // A controller on the updater `makeUpdater` creates (none: no updater).
    explicit UpdateController(const UpdaterFactory& makeUpdater);
    ~UpdateController() override;

    // The standard updater on the backend hosts' feed, taking only archives
    // signed with `publicKey` (base64 of the raw Ed25519 key).
    static UpdaterFactory standardUpdater(std::string publicKey);
    // No updater: the flows only log.
    static UpdaterFactory noUpdater();
    // Drops the updater and starts the one `makeUpdater` creates, the
    // published state back at its start values.
    void startUpdater(const UpdaterFactory& makeUpdater);

    static constexpr std::chrono::duration<double> updateCheckingDuration{2.0};
    bool isUserInitiatedUpdateCheck = false;
    std::optional<WallTime> immediatelyInstallDownloadedUpdateUntil;

    platform::reactive::Published<bool> canCheckForUpdates{*this, false};
    platform::reactive::Published<std::optional<WallTime>> hideUpdateBannerUntil{*this, std::nullopt};
    platform::reactive::Published<bool> isCheckingForUpdates{*this, false};
    platform::reactive::Published<bool> isUpdateAvailable{*this, false};
    platform::reactive::Published<bool> isDownloadInProgress{*this, false};
    platform::reactive::Published<bool> isReadyToInstallUpdateOnRelaunch{*this, false};

    // An update is available, not hidden for now, and no manual check runs.
    bool shouldShowUpdateBanner() const;

    void checkForUpdatesAndWaitForDownload();
    // True when a silent background check started with the immediate-install
    // window open; false without an updater or when it stayed busy.
    platform::runtime::Task<bool> checkForUpdatesAndInstallImmediately();
    void checkIfReadyToInstallAndRestart();
    // Starts the relauncher and ends the process 0.1 s later.
    void restartApp();

    platform::services::SoftwareUpdater* updater() const { return updater_.get(); }
    // What ends the process (tests record the status instead).
    void setProcessExitForTesting(std::function<void(int)> exit) { exitProcess_ = std::move(exit); }
    // The published state and flags back to their start values.
    void resetForTesting();

private:
    // UpdaterDelegate
    std::set<std::string> allowedChannels() override;
    void didFindValidUpdate(const platform::services::UpdateItem& item) override;
    void didNotFindUpdate() override;
    void willDownloadUpdate(const platform::services::UpdateItem& item) override;
    void didDownloadUpdate(const platform::services::UpdateItem& item) override;
    void failedToDownloadUpdate(const platform::services::UpdateItem& item, const std::string& error) override;
    void willInstallUpdate(const platform::services::UpdateItem& item) override;
    bool willInstallUpdateOnQuit(const platform::services::UpdateItem& item,
                                 std::function<void()> installImmediately) override;
    // UserDriverDelegate
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    bool shouldHandleShowingScheduledUpdate(const platform::services::UpdateItem& item, bool immediateFocus) override;
    void willHandleShowingUpdate(bool handleShowingUpdate, const platform::services::UpdateItem& item,
                                 const std::string& state) override;

    void resetState();
    platform::runtime::Task<void> runManualCheck();
    void showNoUpdateAlert();

    platform::foundation::Logger log_;
    std::unique_ptr<platform::services::SoftwareUpdater> updater_;
    std::function<void(int)> exitProcess_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Scribora

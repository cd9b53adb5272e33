#pragma once

#include "platform/services/SoftwareUpdater.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace test_support {

// A software-update framework whose feed and timing a test scripts. Checks
// are recorded; what a check finds is delivered to the delegates on the main
// executor, on a later pass or after the scripted delay on the virtual clock.
class ScriptedSoftwareUpdater final : public platform::services::SoftwareUpdater {
public:
    using UpdateItem = platform::services::UpdateItem;
    enum class Request { information, background };

    ScriptedSoftwareUpdater(platform::services::UpdaterDelegate& updater,
                            platform::services::UserDriverDelegate& userDriver);

    // The feed's answer to the next checks: an item, or none (no update).
    void offer(std::optional<UpdateItem> item) { offered_ = std::move(item); }
    // A background check that finds the item downloads it for `download`,
    // then fails when `downloadError` is set, else reports it ready to
    // install on quit.
    void setDownload(std::chrono::nanoseconds download, std::optional<std::string> downloadError = std::nullopt) {
        downloadTime_ = download;
        downloadError_ = std::move(downloadError);
    }
    void setSessionInProgress(bool busy) { busy_ = busy; }
    void setCanCheck(bool canCheck);

    std::vector<Request> requests() const { return requests_; }
    // The allowed channels the delegate answered, one entry per check.
    std::vector<std::set<std::string>> channelQueries() const { return channelQueries_; }
    bool automaticallyDownloads() const { return automaticallyDownloads_; }
    // How often the immediate installation was run.
    int immediateInstallations() const { return immediateInstallations_; }
    // The delegate's last answer to will-install-on-quit.
    std::optional<bool> lastInstallOnQuitAnswer() const { return lastInstallOnQuitAnswer_; }

    void observeCanCheckForUpdates(std::function<void(bool)> observer) override;
    void setAutomaticallyDownloadsUpdates(bool enabled) override { automaticallyDownloads_ = enabled; }
    bool sessionInProgress() const override { return busy_; }
    void checkForUpdateInformation() override;
    void checkForUpdatesInBackground() override;

private:
    void report(bool download);

    platform::services::UpdaterDelegate& updater_;
    platform::services::UserDriverDelegate& userDriver_;
    std::optional<UpdateItem> offered_;
    std::chrono::nanoseconds downloadTime_{0};
    std::optional<std::string> downloadError_;
    bool busy_ = false;
    bool canCheck_ = true;
    bool automaticallyDownloads_ = false;
    int immediateInstallations_ = 0;
    std::optional<bool> lastInstallOnQuitAnswer_;
    std::vector<Request> requests_;
    std::vector<std::set<std::string>> channelQueries_;
    std::vector<std::function<void(bool)>> canCheckObservers_;
};

}  // namespace test_support

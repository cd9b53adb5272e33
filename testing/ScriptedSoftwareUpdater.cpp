/*
 * Plays an update framework's sequence of delegate calls from scripted values. A check is recorded
 * at once, then report() runs on a later pass of the main executor and, when downloading,
 * continues after the scripted delay. The queued callbacks hold a bare this, so the object must
 * outlive them.
 */
#include "testing/ScriptedSoftwareUpdater.hpp"

#include "platform/runtime/Executor.hpp"

namespace test_support {

namespace runtime = platform::runtime;

ScriptedSoftwareUpdater::ScriptedSoftwareUpdater(platform::services::UpdaterDelegate& updater,
                                                 platform::services::UserDriverDelegate& userDriver)
    : updater_(updater), userDriver_(userDriver) {}

void ScriptedSoftwareUpdater::setCanCheck(bool canCheck) {
    canCheck_ = canCheck;
    for (const auto& observer : canCheckObservers_) observer(canCheck);
}

// The observer hears the current value immediately, then each setCanCheck() call, even one that
// repeats the value.
void ScriptedSoftwareUpdater::observeCanCheckForUpdates(std::function<void(bool)> observer) {
    observer(canCheck_);
    canCheckObservers_.push_back(std::move(observer));
}

void ScriptedSoftwareUpdater::checkForUpdateInformation() {
    requests_.push_back(Request::information);
    runtime::Executor::main().post([this] { report(false); });
}

void ScriptedSoftwareUpdater::checkForUpdatesInBackground() {
    requests_.push_back(Request::background);
    // The download setting is read when the posted call runs, so a change made just after the
    // request still counts.
    runtime::Executor::main().post([this] { report(automaticallyDownloads_); });
}

void ScriptedSoftwareUpdater::report(bool download) {
    channelQueries_.push_back(updater_.allowedChannels());
    if (!offered_) {
        updater_.didNotFindUpdate();
        return;
    }
    // Copied so that a later offer() cannot alter the item of a download under way.
    const UpdateItem item = *offered_;
    updater_.didFindValidUpdate(item);
    if (!download) return;
    updater_.willDownloadUpdate(item);
    runtime::Executor::main().postAfter(downloadTime_, [this, item] {
        // Read after the delay, unlike the download time, which is fixed when the download starts.
        if (downloadError_) {
            updater_.failedToDownloadUpdate(item, *downloadError_);
            return;
        }
        updater_.didDownloadUpdate(item);
        lastInstallOnQuitAnswer_ =
            updater_.willInstallUpdateOnQuit(item, [this, item] {
                updater_.willInstallUpdate(item);
                ++immediateInstallations_;
            });
    });
}

}  // namespace test_support

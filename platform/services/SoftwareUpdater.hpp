#pragma once

// The software-update framework as the application uses it: a standard
// updater controller that reads the feed, downloads and prepares an update,
// and tells its two delegates what it does. Callbacks arrive on the main
// thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform::services {

// One update offered by the feed.
struct UpdateItem {
    std::string displayVersionString;
    std::string versionString;  // the build
    std::string minimumSystemVersion;
    std::optional<std::string> channel;
    std::string archiveURL;
    std::uint64_t length = 0;
    std::string edSignature;  // base64 Ed25519 signature of the archive
};

// What the updater asks and tells its owner.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    virtual std::set<std::string> allowedChannels() = 0;
    virtual void didFindValidUpdate(const UpdateItem& item) = 0;
    virtual void didNotFindUpdate() = 0;
    virtual void willDownloadUpdate(const UpdateItem& item) = 0;
    virtual void didDownloadUpdate(const UpdateItem& item) = 0;
    virtual void failedToDownloadUpdate(const UpdateItem& item, const std::string& error) = 0;
    virtual void willInstallUpdate(const UpdateItem& item) = 0;
    // A downloaded update will be installed when the application quits;
    // calling `installImmediately` installs it now and relaunches. Answers
    // whether the delegate took the immediate installation.
    virtual bool willInstallUpdateOnQuit(const UpdateItem& item, std::function<void()> installImmediately) = 0;
};

// What the updater's standard user interface asks its owner.
class UserDriverDelegate {
public:
    virtual ~UserDriverDelegate() = default;
    virtual bool supportsGentleScheduledUpdateReminders() = 0;
    virtual bool shouldHandleShowingScheduledUpdate(const UpdateItem& item, bool immediateFocus) = 0;
    virtual void willHandleShowingUpdate(bool handleShowingUpdate, const UpdateItem& item, const std::string& state) = 0;
};

class SoftwareUpdater {
public:
    virtual ~SoftwareUpdater() = default;

    // Whether a check may start now; `observer` gets the value at once and
    // every change.
    virtual void observeCanCheckForUpdates(std::function<void(bool)> observer) = 0;
    virtual void setAutomaticallyDownloadsUpdates(bool enabled) = 0;
    // True while an update cycle (probe, check, download, installation) runs.
    virtual bool sessionInProgress() const = 0;
    // Loads the feed and reports what it finds, downloading nothing.
    virtual void checkForUpdateInformation() = 0;
    // Silent check that downloads a found update (with automatic downloads
    // on) and prepares it for installation.
    virtual void checkForUpdatesInBackground() = 0;
};

}  // namespace platform::services

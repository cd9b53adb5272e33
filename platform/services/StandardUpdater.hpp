#pragma once

// The standard updater: reads the feed (a JSON document of items), picks the
// newest item the running copy may take, downloads its archive into Caches,
// checks it, unpacks and stages it, and installs it in place on request or
// when the application quits. It also checks on its own, on a schedule.

#include "platform/services/SoftwareUpdater.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

struct StandardUpdaterConfiguration {
    std::string feedURL;
    // Base64 of the 32-byte Ed25519 key the archives are signed with.
    std::string publicKey;
    std::filesystem::path bundlePath;
    std::string bundleIdentifier;
    std::string version;
    std::int64_t build = 0;
    std::string systemVersion;
    std::filesystem::path cachesFolder;
    // Relaunches the installed bundle and ends the process (tests record it).
    std::function<void(const std::filesystem::path& bundle)> relaunch;
    // The installer that puts an update the delegate did not take at once in
    // place when this process ends; none: such an update waits in Caches.
    std::filesystem::path installer = {};
    // How long after the start, and after each scheduled check, the updater
    // checks on its own; zero: never.
    std::chrono::seconds scheduledCheckInterval = std::chrono::hours(24);
};

// One item of the feed ("url" may be relative to the feed's address):
//   {"items": [{"displayVersion": "2.6.0", "build": "200", "minimumSystemVersion": "13.0",
//               "channel": "beta", "url": "https://...", "length": 1234, "edSignature": "..."}]}
// "channel" may be absent (the default channel).
std::vector<UpdateItem> parseUpdateFeed(const std::string& body);

class StandardUpdater final : public SoftwareUpdater {
public:
    StandardUpdater(UpdaterDelegate& updater, UserDriverDelegate& userDriver, StandardUpdaterConfiguration configuration);
    ~StandardUpdater() override;

    void observeCanCheckForUpdates(std::function<void(bool)> observer) override;
    void setAutomaticallyDownloadsUpdates(bool enabled) override;
    bool sessionInProgress() const override;
    void checkForUpdateInformation() override;
    void checkForUpdatesInBackground() override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::services

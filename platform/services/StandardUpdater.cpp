/*
 * Runs the update cycle as a coroutine on the main executor: load the feed, choose an item,
 * download the archive, verify and stage it, then offer it to the delegate for installation.
 * Manual checks and the schedule both end in State::cycle(). The shared State outlives the
 * StandardUpdater while a coroutine still needs it, so code that resumes after a wait looks at the
 * alive flag before it calls the delegates. An update the delegate does not take at once is handed
 * to an InstallationOnQuit, which has to be called off before another installation replaces it.
 */
#include "platform/services/StandardUpdater.hpp"

#include "platform/foundation/Json.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/services/UpdateArchive.hpp"
#include "platform/services/UpdateInstallation.hpp"

#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <optional>

namespace platform::services {

namespace fs = std::filesystem;
namespace json = foundation::json;
namespace runtime = platform::runtime;

namespace {

const foundation::Logger& updaterLog() {
    static const foundation::Logger logger("com.scribora.software-update", "Updater");
    return logger;
}

// Dotted numbers compared piece by piece; missing pieces count as 0.
std::vector<long> versionPieces(const std::string& text) {
    std::vector<long> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('.', start);
        const auto piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        try {
            // stol() reads the leading digits, so "3b1" counts as 3. A piece without a leading
            // number or one too large for long throws and counts as 0.
            pieces.push_back(std::stol(piece));
        } catch (const std::exception&) {
            pieces.push_back(0);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (!pieces.empty() && pieces.back() == 0) pieces.pop_back();
    // Trailing zeros are gone by now, which makes "2.6.0" and "2.6" the same {2, 6}. Without that
    // the longer vector would compare as newer.
    return pieces;
}

// A build that is no number counts as 0 and so loses to a positive build of the same version.
long buildOf(const std::string& text) {
    try {
        return std::stol(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns nullopt for a bundle that cannot be opened, a missing key and a value that is no string;
// the staging checks treat all three as a mismatch.
std::optional<std::string> infoText(const fs::path& bundle, const std::string& key) {
    const auto opened = foundation::Bundle::open(bundle);
    const auto value = opened ? opened->objectForInfoDictionaryKey(key) : std::nullopt;
    if (!value || !value->string()) return std::nullopt;
    return *value->string();
}

}  // namespace

std::vector<UpdateItem> parseUpdateFeed(const std::string& body) {
    const auto root = json::parse(body);
    std::vector<UpdateItem> items;
    // An exception from one entry leaves the function without a list, so cycle() drops the whole
    // feed instead of choosing from part of it.
    for (const auto& entry : json::required<std::vector<json::Json>>(root, "items")) {
        UpdateItem item;
        item.displayVersionString = json::required<std::string>(entry, "displayVersion");
        item.versionString = json::required<std::string>(entry, "build");
        item.minimumSystemVersion = json::optional<std::string>(entry, "minimumSystemVersion").value_or("");
        item.channel = json::optional<std::string>(entry, "channel");
        item.archiveURL = json::required<std::string>(entry, "url");
        item.length = json::required<std::uint64_t>(entry, "length");
        item.edSignature = json::required<std::string>(entry, "edSignature");
        items.push_back(std::move(item));
    }
    return items;
}

// State shared by the updater and its coroutines. The two delegates are plain references and must
// live as long as the updater; once alive is false they may no longer be called. The busy flag
// covers a cycle from the feed request until the update is staged or the cycle gives up, not the
// time an update waits for installation.
struct StandardUpdater::State : std::enable_shared_from_this<State> {
    UpdaterDelegate& updater;
    UserDriverDelegate& userDriver;
    StandardUpdaterConfiguration configuration;
    bool automaticDownloads = false;
    bool busy = false;
    bool alive = true;
    std::vector<std::function<void(bool)>> observers;
    std::unique_ptr<InstallationOnQuit> pendingInstallation;
    std::optional<runtime::Task<void>> schedule;

    State(UpdaterDelegate& u, UserDriverDelegate& d, StandardUpdaterConfiguration c)
        : updater(u), userDriver(d), configuration(std::move(c)) {}

    void setBusy(bool value) {
        // The flag changes before the observers run, so one that asks sessionInProgress() gets the
        // new value. They receive the opposite of busy: whether a check can start.
        busy = value;
        for (const auto& observer : observers) observer(!value);
    }

    // The newest item of an allowed channel that this system may run and
    // that is newer than the running copy.
    std::optional<UpdateItem> bestItem(const std::vector<UpdateItem>& items) {
        const auto channels = updater.allowedChannels();
        std::optional<UpdateItem> best;
        // Pairs compare the version first and the build second. With 2.6.0 build 190 running, 2.6
        // build 200 is newer, while 2.5.9 build 300 is not.
        const auto running = std::make_pair(versionPieces(configuration.version), long(configuration.build));
        for (const auto& item : items) {
            // An item without a channel is open to everyone; one with a channel needs the
            // delegate's consent.
            if (item.channel && !channels.contains(*item.channel)) continue;
            if (!item.minimumSystemVersion.empty() &&
                versionPieces(configuration.systemVersion) < versionPieces(item.minimumSystemVersion)) {
                continue;
            }
            const auto offered = std::make_pair(versionPieces(item.displayVersionString), buildOf(item.versionString));
            // An equal version and build is skipped too, so the running copy is not offered to
            // itself.
            if (offered <= running) continue;
            // The comparison is strict, so of two equal items the earlier one in the feed stays.
            if (!best || offered > std::make_pair(versionPieces(best->displayVersionString), buildOf(best->versionString)))
                best = item;
        }
        return best;
    }

    void refuse(const UpdateItem& item, const fs::path& archive, const fs::path& staged, const std::string& reason) {
        updaterLog().error("Refused the update %{public}s: %{public}s", item.displayVersionString, reason);
        // Cleaning up is best effort: either path may not exist yet, and a failed removal must not
        // keep the delegate from hearing the reason.
        std::error_code ignored;
        fs::remove(archive, ignored);
        fs::remove_all(staged, ignored);
        updater.failedToDownloadUpdate(item, reason);
    }

    // Swaps the staged bundle in: the old one is kept until the new one is complete.
    void install(const UpdateItem& item, const fs::path& stagedBundle) {
        // The delegate is told before the swap begins. An exception from the swap goes to the
        // caller, which then does not relaunch.
        updater.willInstallUpdate(item);
        swapInBundle(stagedBundle, configuration.bundlePath);
        updaterLog().info("Installed %{public}s at %{public}s", item.displayVersionString, configuration.bundlePath.string());
    }

    // The update waits for this process to end, in the installer's hands.
    void installOnQuit(const UpdateItem& item, const fs::path& stagedBundle) {
        if (configuration.installer.empty()) {
            updaterLog().info("%{public}s waits in Caches: no installer", item.displayVersionString);
            return;
        }
        // An installer that does not start is logged and leaves pendingInstallation empty; the
        // staged bundle stays in the caches folder.
        try {
            pendingInstallation =
                std::make_unique<InstallationOnQuit>(configuration.installer, stagedBundle, configuration.bundlePath);
            updaterLog().info("%{public}s will be installed when the application quits", item.displayVersionString);
        } catch (const std::system_error& error) {
            updaterLog().error("The installer for %{public}s did not start: %{public}s", item.displayVersionString,
                               std::string(error.what()));
        }
    }

    // A newer update or an installation now replaces the one waiting.
    void callOffPendingInstallation() {
        if (!pendingInstallation) return;
        // callOff() has to come before the reset. Dropping the object by itself is how the
        // destructor lets a waiting update go in.
        pendingInstallation->callOff();
        pendingInstallation.reset();
    }

    // A check the updater makes on its own: the user driver decides whether
    // it shows what was found.
    runtime::Task<void> scheduledChecks() {
        // This reference keeps the State valid across the waits, even when the updater is
        // destroyed meanwhile.
        auto self = shared_from_this();
        for (;;) {
            try {
                // The wait begins anew after each check has finished, so the time a check takes is
                // added to the interval. Cancelling the schedule ends the loop here.
                co_await runtime::sleep(configuration.scheduledCheckInterval);
            } catch (const runtime::CancellationError&) {
                co_return;
            }
            if (!alive) co_return;
            // When another cycle is running, this turn is skipped and the next attempt comes a
            // full interval later.
            if (busy) continue;
            auto check = cycle(true, true);
            co_await check;
        }
    }

    runtime::Task<void> cycle(bool download, bool scheduled = false) {
        auto self = shared_from_this();
        // From here on the ordinary exits must set busy back to false, or start() and the schedule
        // would refuse further checks. The exits after an alive check leave it, since the updater
        // is gone.
        setBusy(true);
        std::string body;
        bool fetched = false;
        try {
            const auto feed = foundation::URL::parse(configuration.feedURL);
            if (!feed) throw std::runtime_error("the feed address is no URL");
            auto load = foundation::URLSession::shared().data(*feed);
            auto result = co_await load;
            body = std::move(result.data);
            fetched = true;
        } catch (const std::exception& error) {
            updaterLog().error("The feed could not be loaded: %{public}s", std::string(error.what()));
        }
        // The updater may have been destroyed during the download of the feed, and the delegates
        // with it.
        if (!alive) co_return;
        std::optional<UpdateItem> item;
        if (fetched) {
            try {
                item = bestItem(parseUpdateFeed(body));
            } catch (const std::exception& error) {
                updaterLog().error("The feed is unreadable: %{public}s", std::string(error.what()));
                // An unreadable feed takes the same exit as one that did not load: it is logged,
                // and the delegate does not hear that there is no update.
                fetched = false;
            }
        }
        if (!fetched) {
            setBusy(false);
            co_return;
        }
        if (!item) {
            // Busy is cleared before the delegate is called, so the delegate can ask for a new
            // check from within didNotFindUpdate().
            setBusy(false);
            updater.didNotFindUpdate();
            co_return;
        }
        updater.didFindValidUpdate(*item);
        if (scheduled) {
            // The answer is passed on to willHandleShowingUpdate() and has no effect on the
            // download.
            const bool shows = userDriver.shouldHandleShowingScheduledUpdate(*item, false);
            userDriver.willHandleShowingUpdate(shows, *item, "scheduled");
        }
        // Both switches must be on. checkForUpdateInformation() passes false for download, while
        // background and scheduled checks still depend on the automatic downloads setting.
        if (!download || !automaticDownloads) {
            setBusy(false);
            co_return;
        }

        updater.willDownloadUpdate(*item);
        const fs::path folder = configuration.cachesFolder / "Updates";
        // The build names both paths: build "200" uses "200.archive" and "200.staged" in the
        // Updates folder.
        const fs::path archive = folder / (item->versionString + ".archive");
        const fs::path staged = folder / (item->versionString + ".staged");
        // The reason is kept until after the alive check, because refuse() calls the delegate.
        std::optional<std::string> failure;
        try {
            fs::create_directories(folder);
            // Hardly more than the feed announced (a longer archive is refused anyway).
            // An address relative to the feed's own.
            const auto feed = foundation::URL::parse(configuration.feedURL);
            const auto address = feed ? foundation::URL::parse(item->archiveURL, *feed) : std::nullopt;
            if (!address) throw std::runtime_error("the archive address is no URL");
            // For an announced length of 1234 the limit below is 1234 + 65536 = 66770 bytes.
            foundation::URLRequest request(*address);
            // The limit counts the header lines as well.
            request.setMaximumResponseSize(static_cast<std::size_t>(item->length) + 64 * 1024);
            auto load = foundation::URLSession::shared().data(std::move(request));
            auto result = co_await load;
            // An error page is no archive.
            if (const int status = result.response.statusCode(); status < 200 || status >= 300) {
                throw std::runtime_error("the archive's server answered " + std::to_string(status));
            }
            // Truncating replaces what an earlier attempt for the same build left behind. The
            // stream closes at the end of this block, before the archive is read for verification.
            std::ofstream saved(archive, std::ios::binary | std::ios::trunc);
            saved.write(result.data.data(), static_cast<std::streamsize>(result.data.size()));
            // Data may still sit in the stream's buffer, so a full disk can show only at the
            // flush. A file that could not be opened is caught here as well.
            if (!saved.flush()) throw std::runtime_error("the archive could not be saved");
            // The result of setting the attribute is ignored, so a file system without extended
            // attributes does not stop the update.
            const std::string quarantine = "0083;00000000;Scribora;";
            (void)::setxattr(archive.c_str(), "user.com.apple.quarantine", quarantine.data(), quarantine.size(), 0);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // The second long wait is over, so the updater may be gone here as well.
        if (!alive) co_return;
        if (failure) {
            refuse(*item, archive, staged, *failure);
            setBusy(false);
            co_return;
        }
        std::optional<fs::path> stagedBundle;
        try {
            // Length and signature are checked before anything is unpacked; an exception here
            // means that no content of the archive reaches the staging folder.
            verifyUpdateArchive(archive, item->length, item->edSignature, configuration.publicKey);
            std::error_code ignored;
            // A folder left from an earlier attempt could hold an old application that the search
            // below would pick up.
            fs::remove_all(staged, ignored);
            unpackUpdateArchive(archive, staged);
            for (const auto& entry : fs::directory_iterator(staged)) {
                // is_directory() follows symbolic links, so links are excluded separately: the
                // application has to be a real folder inside the staging folder.
                if (entry.path().extension() == ".app" && !entry.is_symlink() && entry.is_directory()) stagedBundle = entry.path();
            }
            if (!stagedBundle) throw UpdateArchiveRefused("the archive holds no application");
            // A missing identifier is an empty optional, which differs from any string and is
            // therefore refused too.
            if (infoText(*stagedBundle, "CFBundleIdentifier") != configuration.bundleIdentifier) {
                throw UpdateArchiveRefused("the staged bundle has another identifier");
            }
            // This compares the text, not the version pieces: a bundle that says "2.6" is refused
            // for an item announced as "2.6.0".
            if (infoText(*stagedBundle, "CFBundleShortVersionString") != item->displayVersionString) {
                throw UpdateArchiveRefused("the staged bundle has another version");
            }
        } catch (const std::exception& error) {
            refuse(*item, archive, staged, error.what());
            setBusy(false);
            co_return;
        }
        updater.didDownloadUpdate(*item);
        // The staged update may wait for a long time, so new checks are allowed again before the
        // delegate is asked.
        setBusy(false);
        const UpdateItem ready = *item;
        const fs::path bundle = *stagedBundle;
        // The delegate may keep the closure long after this cycle. It holds copies of the item and
        // path, and a weak pointer so that it does not keep the State alive.
        std::weak_ptr<State> weak = self;
        // An older update still waiting is called off first, or it could be installed as well when
        // the application quits.
        callOffPendingInstallation();
        const bool tookNow = updater.willInstallUpdateOnQuit(ready, [weak, ready, bundle] {
            const auto state = weak.lock();
            if (!state) return;
            // The delegate may decline first and use the closure later. By then an installer is
            // waiting for the same bundle and must not swap it a second time.
            state->callOffPendingInstallation();
            try {
                state->install(ready, bundle);
            } catch (const std::exception& error) {
                updaterLog().error("Installing %{public}s failed: %{public}s", ready.displayVersionString, std::string(error.what()));
                return;
            }
            if (state->configuration.relaunch) state->configuration.relaunch(state->configuration.bundlePath);
        });
        // The delegate may have destroyed the updater during the call; then nothing new is set up
        // to wait.
        if (!tookNow && alive) installOnQuit(ready, bundle);
    }

    void start(bool download) {
        // A request during a running cycle is dropped, not queued.
        if (busy) return;
        auto self = shared_from_this();
        (void)runtime::spawn(runtime::Executor::main(), [self, download] { return self->cycle(download); });
    }
};

StandardUpdater::StandardUpdater(UpdaterDelegate& updater, UserDriverDelegate& userDriver,
                                 StandardUpdaterConfiguration configuration)
    : state_(std::make_shared<State>(updater, userDriver, std::move(configuration))) {
    // An interval of zero or less starts no schedule. The scheduled coroutine holds the State by
    // itself, so releasing state_ does not end it and the destructor has to cancel it.
    if (state_->configuration.scheduledCheckInterval > std::chrono::seconds::zero()) {
        state_->schedule = runtime::spawn(runtime::Executor::main(), [state = state_] { return state->scheduledChecks(); });
    }
}

StandardUpdater::~StandardUpdater() {
    // The flag goes first, so that a coroutine resumed by the cancellation or later finds the
    // updater gone. The waiting installation is then released explicitly, because such a coroutine
    // may keep the State alive for longer.
    state_->alive = false;
    if (state_->schedule) state_->schedule->cancel();
    // The updater ends with its application: a waiting update goes in now.
    state_->pendingInstallation.reset();
}

void StandardUpdater::observeCanCheckForUpdates(std::function<void(bool)> observer) {
    // The observer is called before it is moved into the list, as the moved-from function could no
    // longer be relied on. It stays registered for as long as the State lives.
    observer(!state_->busy);
    state_->observers.push_back(std::move(observer));
}
// The cycle reads this setting after the feed has loaded, so a change during a check still counts
// for that check.
void StandardUpdater::setAutomaticallyDownloadsUpdates(bool enabled) { state_->automaticDownloads = enabled; }
bool StandardUpdater::sessionInProgress() const { return state_->busy; }
void StandardUpdater::checkForUpdateInformation() { state_->start(false); }
void StandardUpdater::checkForUpdatesInBackground() { state_->start(true); }

}  // namespace platform::services

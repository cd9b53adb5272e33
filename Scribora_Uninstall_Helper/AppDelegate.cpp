/*
 * Decides in one run whether to ask for uninstall feedback, and cleans up after asking. Launching
 * sets up tracking, waits a second and calls checkIfAppIsInTrash(), which either terminates at
 * once or shows the modal alert and then spawns cleanUp(). The stored prompt date links separate
 * runs: it stops a second prompt for the same removal and is cleared when the application is not
 * found solely in the Trash. Each path through the check ends in terminate(), directly or at the
 * end of cleanUp().
 */
#include "Scribora_Uninstall_Helper/AppDelegate.hpp"

#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora_Uninstall_Helper/UninstallFeedbackPrompt.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Scribora_Uninstall_Helper {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using Scribora::SettingsStore;
using Scribora::Tracker;

namespace {

// Prefix of the log messages, also those of cleanUp(), and the function name given in the error
// report.
constexpr const char* kCheck = "checkIfAppIsInTrash()";
// Written by no other part of the system; removed with the first-use reset.
constexpr const char* kSentOneTimeEvents = "sentOneTimeEvents";
// Upper limit handed to the tracker's sync, so that the helper's exit is not held up without end.
constexpr auto kSyncTimeout = std::chrono::seconds(10);

foundation::Logger delegateLogger() {
    const auto identifier = foundation::Bundle::main().bundleIdentifier();
    if (!identifier) {
        std::fputs("Scribora Uninstall Helper: the main bundle has no identifier\n", stderr);
        std::abort();
    }
    return foundation::Logger(*identifier, "AppDelegate");
}

// The feedback form from the Info entry; none when it is no web address.
std::optional<foundation::URL> feedbackFormURL() {
    // `text` points into `entry`, so `entry` has to stay alive until the parse. A missing entry
    // and one that is not a string both give none.
    const auto entry = foundation::Bundle::main().objectForInfoDictionaryKey("UninstallFeedbackURL");
    const auto* text = entry ? entry->string() : nullptr;
    if (!text) return std::nullopt;
    auto url = foundation::URL::parse(*text);
    if (!url || !url->host() || url->host()->empty()) return std::nullopt;
    if (url->scheme() != "https" && url->scheme() != "http") return std::nullopt;
    return url;
}

// The `false` is the only-once flag: these events are sent again for a later removal.
void trackUninstallInteraction(const char* action, const char* actionSource) {
    Tracker::shared().trackEvent(Tracker::Event::uninstall_interaction, Tracker::EventContext::uninstall_agent, false,
                                 Tracker::EventType::user, std::nullopt, std::nullopt,
                                 Tracker::Properties{{"action", action}, {"actionSource", actionSource}});
}

}  // namespace

AppDelegate::AppDelegate() : log(delegateLogger()) {}

void AppDelegate::applicationWillFinishLaunching(appkit::Application&) {
    auto& tracker = Tracker::shared();
    tracker.configureUsageAnalytics();
    tracker.configureCrashReporter();
    (void)runtime::spawn(runtime::Executor::main(), [] { return Tracker::shared().configureZizOrevevu(); });
}

void AppDelegate::applicationDidFinishLaunching(appkit::Application& application) {
    log.info("%s", "applicationDidFinishLaunching(_:)");
    // The scene's window holds an empty view, so it is closed to leave the alert as the only thing
    // on screen.
    if (const auto windows = application.windows(); !windows.empty()) windows.front()->close();
    (void)runtime::spawn(runtime::Executor::main(), [this]() -> runtime::Task<void> {
        try {
            auto pause = runtime::sleep(std::chrono::seconds(1));
            co_await pause;
        } catch (const runtime::CancellationError&) {
            // A cancelled wait still leads to the check.
        }
        checkIfAppIsInTrash();
    });
}

void AppDelegate::checkIfAppIsInTrash() {
    auto& settings = SettingsStore::shared();
    // With an error code, exists() returns false on failure instead of throwing. A Trash that
    // can't be read thus counts as not holding the application, and the run ends quietly.
    std::error_code ignored;
    const bool installed = std::filesystem::exists(foundation::localApplicationsDirectory() / "Scribora.app", ignored);
    const bool trashed = std::filesystem::exists(foundation::trashDirectory() / "Scribora.app", ignored);

    // Covers three cases: installed only, in both places, and in neither. Only a copy in the Trash
    // with none installed goes on.
    if (installed || !trashed) {
        log.info("%s > App is still installed > terminating", kCheck);
        // Without the stored date, moving the application to the Trash later prompts again.
        settings.setDate(Scribora::SettingsKey::lastShownUninstallFeedbackPrompt, std::nullopt);
        terminate();
        return;
    }
    if (settings.lastShownUninstallFeedbackPrompt()) {
        log.info("%s > App is in Trash but prompt already shown > terminating", kCheck);
        terminate();
        return;
    }
    // Resolved before anything is tracked or stored. A bad address therefore leaves no prompt
    // date, and the next run can still ask.
    const auto feedbackURL = feedbackFormURL();
    if (!feedbackURL) {
        Scribora::reportAndLogErrorEvent("InvalidUninstallFeedbackURL", "Could not get feedback URL",
                                         Scribora::SourceLocation{"Scribora_Uninstall_Helper/AppDelegate", kCheck, __LINE__});
        terminate();
        return;
    }

    log.info("%s > App is in Trash > showing feedback prompt", kCheck);
    Tracker::shared().updateUserProperties();
    trackUninstallInteraction("uninstalled-app", "moved-add-to-trash");
    // Stored before the modal alert blocks, so a helper that is ended while the alert is open does
    // not ask again on its next run.
    settings.setDate(Scribora::SettingsKey::lastShownUninstallFeedbackPrompt, runtime::wallNow());

    auto alert = makeUninstallFeedbackAlert(foundation::Bundle::main());
    appkit::Application::shared().activate(true);
    // Anything but the first button counts as declining, including the cancel answer from Escape
    // or the close box.
    if (alert.runModal() == appkit::ModalResponse::alertFirstButtonReturn) {
        log.info("%s > Opening feedback form", kCheck);
        trackUninstallInteraction("opened-feedback-form", "clicked-feedback");
        (void)appkit::Workspace::shared().open(*feedbackURL);
    } else {
        log.info("%s > User declined feedback", kCheck);
        trackUninstallInteraction("declined-feedback", "clicked-declined-feedback");
    }
    (void)runtime::spawn(runtime::Executor::main(), [this] { return cleanUp(); });
}

runtime::Task<void> AppDelegate::cleanUp() {
    // Awaited first, because terminate() at the end would otherwise cut off events still on their
    // way.
    auto sync = Tracker::shared().sync(kSyncTimeout);
    co_await sync;

    log.info("%s > resetting onboarding settings", kCheck);
    auto& settings = SettingsStore::shared();
    // The prompt date is left alone on purpose of the check above: while the application stays in
    // the Trash, a further run must find it.
    settings.setDate(Scribora::SettingsKey::firstUse, std::nullopt);
    settings.defaults().removeObject(kSentOneTimeEvents);
    settings.setOnboardingCompleted(false);

    log.info("%s > deleting Uninstall Helper files", kCheck);
    // Comes after the settings are reset, as the last work before exit; it removes the agent's
    // property list and the helper's own copy.
    Scribora::LaunchAgentHelper::deleteAgent(Scribora::LaunchAgentHelper::AgentKind::uninstallHelper);

    log.info("%s > Completed > terminating", kCheck);
    terminate();
}

void AppDelegate::terminate() { appkit::Application::shared().terminate(); }

}  // namespace Scribora_Uninstall_Helper

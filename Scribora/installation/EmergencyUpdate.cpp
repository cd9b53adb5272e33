#include "Scribora/installation/EmergencyUpdate.hpp"

#include "Scribora/account/Alerts.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/installation/ClientContents.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace runtime = platform::runtime;
namespace json = platform::foundation::json;

namespace {

constexpr const char* kFunction = "checkForEmergencyUpdate()";
constexpr const char* kReportFile = "Scribora/EmergencyUpdate";

const platform::foundation::Logger& log() {
    static const platform::foundation::Logger logger = appLogger("EmergencyUpdate");
    return logger;
}

void report(const std::string& message, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        reportAndLogError(message, error, {kReportFile, kFunction, __LINE__});
    }
}

}  // namespace

EmergencyUpdate::SupportedMinimum EmergencyUpdate::SupportedMinimum::fromJson(const json::Json& object) {
    return {json::required<SemanticVersion>(object, "minimumSupportedAppVersion"),
            json::required<SemanticVersion>(object, "macOSVersion"), json::required<bool>(object, "force")};
}

std::string EmergencyUpdate::SupportedMinimum::description() const {
    return "\t- Minimum app version:    " + minimumSupportedAppVersion.description() +
           " \n\t- Oldest supported macOS: " + macOSVersion.description() +
           "\n\t- Force update:           " + (force ? "true" : "false");
}

runtime::Task<void> EmergencyUpdate::checkForEmergencyUpdate() {
    std::string body;
    try {
        auto fetch = fetchClientContents("Version");
        body = co_await fetch;
    } catch (const std::exception& error) {
        log().error("🚑 %s > Failed to fetch remote config:\n%{public}@", kFunction, std::string(error.what()));
        co_return;
    }

    std::exception_ptr failure;
    SupportedMinimum minimum;
    try {
        minimum = SupportedMinimum::fromJson(remoteConfigOf(body, "Version"));
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await runtime::hopTo(runtime::Executor::main());
        report("🚑 Decoding remote config failed", failure);
        co_return;
    }

    SemanticVersion running;
    try {
        running = SemanticVersion::parse(appVersion(platform::foundation::Bundle::main()));
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await runtime::hopTo(runtime::Executor::main());
        report("🚑 Getting semantic version failed ", failure);
        co_return;
    }

    const auto system = platform::foundation::ProcessEnvironment::shared().operatingSystemVersion();
    const SemanticVersion macOS{system.majorVersion, system.minorVersion, system.patchVersion};
    if (macOS < minimum.macOSVersion) {
        log().info("🚑 %s > skipping because macOS %s is not supported", kFunction, macOS.description());
        co_return;
    }
    log().info("🚑 %s > supported minimum is: \n%s", kFunction, minimum.description());
    if (running < minimum.minimumSupportedAppVersion) {
        log().info("🚑 %s > Showing update prompt", kFunction);
        co_await runtime::hopTo(runtime::Executor::main());
        showUpdatePrompt(minimum.force);
    }
}

void EmergencyUpdate::showUpdatePrompt(bool force) {
    namespace appkit = platform::appkit;
    if (Alerts::isShowingAlert) return;
    Alerts::isShowingAlert = true;
    auto& tracker = Tracker::shared();
    tracker.trackEvent(TrackerEvent::shown_emergency_update_alert, TrackerEventContext::alert);

    auto alert = updatePromptAlert(force);
    const auto response = alert.runModal();

    if (response == appkit::ModalResponse::alertSecondButtonReturn) {
        tracker.trackEvent(TrackerEvent::shown_emergency_update_alert_skip, TrackerEventContext::alert);
    } else if (response == appkit::ModalResponse::alertFirstButtonReturn) {
        tracker.trackEvent(TrackerEvent::shown_emergency_update_alert_install, TrackerEventContext::alert);
        if (const auto page = platform::foundation::URL::parse("https://" + AppConstants::webHost() + "/app/mac")) {
            (void)appkit::Workspace::shared().open(*page);
        }
        appkit::Application::shared().terminate();
    }
    Alerts::isShowingAlert = false;
}

platform::appkit::Alert EmergencyUpdate::updatePromptAlert(bool force) {
    platform::appkit::Alert alert;
    alert.alertStyle = platform::appkit::AlertStyle::warning;
    alert.messageText = Strings::EmergencyUpdateTitle();
    alert.informativeText = replacingPlaceholder(Strings::EmergencyUpdateDescription(), kProductName);
    alert.addButton(Strings::EmergencyUpdateInstallButton());
    if (!force) alert.addButton(Strings::EmergencyUpdateSkipButton());
    return alert;
}

}  // namespace Scribora

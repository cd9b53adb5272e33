#include "Scribora/installation/InstallationController.hpp"

#include "Scribora/installation/DiskImageParser.hpp"
#include "Scribora/installation/ProcessExit.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/Bundle.hpp"

namespace Scribora {

namespace {

constexpr const char* kInstallationReportFile = "Scribora/InstallationController";

const platform::foundation::Logger& typeLog() {
    static const platform::foundation::Logger log = appLogger("InstallationController");
    return log;
}

}  // namespace

InstallationController::InstallationController() : log(appLogger("InstallationController")), exitProcess_(exitProcessNow) {}

void InstallationController::identifyUserIfInstallingFromDiskImage() {
    constexpr const char* kFunction = "identifyUserIfInstallingFromDiskImage()";
    const std::string path = platform::foundation::Bundle::main().bundlePath().string();
    if (path.starts_with(DiskImageParser::installerVolumePath()) || path.find("/AppTranslocation/") != std::string::npos) {
        log.info("📦 %{public}s > app launch path %{public}s", kFunction, path);
        identifyUserFromDiskImage();
        return;
    }
    log.info("📦 %{public}s > not running from disk image > skipping identification", kFunction);
}

void InstallationController::identifyUserFromDiskImage() {
    constexpr const char* kFunction = "identifyUserFromDiskImage()";
    typeLog().info("📦 %{public}s", kFunction);
    try {
        Tracker::shared().setDeviceID(DiskImageParser::getIdentifierFromDiskImage());
    } catch (const DiskImageParserError& error) {
        using Case = DiskImageParserError::Case;
        std::string message;
        switch (error.kind()) {
            case Case::noIdentifierFound:
                typeLog().error("📦❌ %{public}s No identifier detected in %{public}s", kFunction, error.name());
                return;
            case Case::invalidIdentifier: message = "📦 Detected invalid identifier in " + error.name(); break;
            case Case::noTimestampFound: message = "📦 No timestamp detected in " + error.name(); break;
            case Case::infoPlistParsingFailed:
            case Case::noDiskImageFound: message = "📦 Could not get installer image from hdiutil"; break;
            case Case::identifierExpired: message = "📦 Token expired"; break;
        }
        reportAndLogError(message, error, {kInstallationReportFile, kFunction, __LINE__});
    }
}

}  // namespace Scribora

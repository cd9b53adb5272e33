#pragma once

#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace Scribora {

// One per launch, kept by the application delegate: takes the analytics
// device identifier from the installer image's name, and makes a copy
// started outside the applications folders install itself and start the
// installed copy. Main thread only.
class InstallationController {
public:
    // A failure of the check itself; its description is the message.
    class InstallationError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
        std::string message() const { return what(); }
    };

    InstallationController();

    // Started from the installer volume or a translocated copy: hands the
    // identifier in the image's name to the tracker. Never fails.
    void identifyUserIfInstallingFromDiskImage();
    static void identifyUserFromDiskImage();

    // Outside the applications folders: stops other instances, installs the
    // running bundle unless the same or a newer copy is installed, starts the
    // installed copy and ends this process with status 0. Returns when there
    // is nothing to do, or a check already runs; throws the failed step's error.
    platform::runtime::Task<void> checkInstallation();

    // How the process ends after a successful check (tests record it).
    void setProcessExitForTesting(std::function<void(int)> exit) { exitProcess_ = std::move(exit); }

private:
    using ReportContext = std::map<std::string, std::string>;

    platform::runtime::Task<void> terminateOtherInstances();
    std::optional<std::string> existingInstallation() const;
    std::string installationTargetPath() const;
    platform::runtime::Task<std::string> installApp(std::string source, std::string target);
    void copyApp(const std::string& source, const std::string& target);
    void removeQuarantine(const std::string& path);
    void launchApp(const std::string& path);
    void showAlreadyUpToDateAlert();
    void reportError(const std::exception& error, const std::string& summary, const ReportContext& context);

    platform::foundation::Logger log;
    bool isPerformingSelfCopy = false;
    std::function<void(int)> exitProcess_;
};

}  // namespace Scribora

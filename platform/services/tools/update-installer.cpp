// update-installer STAGED TARGET: the software-update framework's installer.
// It waits until its input ends, which happens when the application that
// started it ends, then swaps the staged bundle in at TARGET (the old one
// kept until the new one is complete) and removes the staged copy. A byte on
// its input calls the installation off. It never starts the application.

#include "platform/foundation/Logger.hpp"
#include "platform/services/UpdateInstallation.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

const platform::foundation::Logger& installerLog() {
    static const platform::foundation::Logger logger("com.scribora.software-update", "Installer");
    return logger;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: update-installer <staged bundle> <installed bundle>\n");
        return 2;
    }
    const std::filesystem::path staged = argv[1], target = argv[2];
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(STDIN_FILENO, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        installerLog().info("The installation of %{public}s was called off", staged.string());
        return 0;
    }
    if (!std::filesystem::is_directory(staged) || !std::filesystem::is_directory(target)) {
        installerLog().error("Nothing to install: %{public}s or %{public}s is missing", staged.string(), target.string());
        return 1;
    }
    try {
        platform::services::swapInBundle(staged, target);
    } catch (const std::exception& error) {
        installerLog().error("Installing %{public}s failed: %{public}s", staged.string(), std::string(error.what()));
        return 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(staged, ignored);
    installerLog().info("Installed %{public}s at %{public}s on quit", staged.string(), target.string());
    return 0;
}

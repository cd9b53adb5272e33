// update-installer STAGED TARGET: the software-update framework's installer.
// It copies the staged bundle beside TARGET at once, waits until its input
// ends, which happens when the application that started it ends, then swaps
// the copy in at TARGET (the old one kept until the new one stands) and
// removes the staged bundle. A byte on its input calls the installation off
// and removes the copy. It never starts the application.

#include "platform/foundation/Logger.hpp"
#include "platform/services/UpdateInstallation.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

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
    if (!std::filesystem::is_directory(staged) || !std::filesystem::is_directory(target)) {
        installerLog().error("Nothing to install: %{public}s or %{public}s is missing", staged.string(), target.string());
        return 1;
    }
    // The copy is made while the application runs, so that its end only
    // waits for two renames; under a name of this installer's own, which an
    // installer called off meanwhile does not touch.
    const std::filesystem::path incoming = target.string() + ".incoming-" + std::to_string(::getpid());
    const auto discardIncoming = [&incoming] {
        std::error_code ignored;
        std::filesystem::remove_all(incoming, ignored);
    };
    try {
        platform::services::prepareIncomingBundle(staged, incoming);
    } catch (const std::exception& error) {
        discardIncoming();
        installerLog().error("Preparing %{public}s failed: %{public}s", staged.string(), std::string(error.what()));
        return 1;
    }
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::read(STDIN_FILENO, &byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        discardIncoming();
        installerLog().info("The installation of %{public}s was called off", staged.string());
        return 0;
    }
    try {
        platform::services::swapInIncomingBundle(incoming, target);
    } catch (const std::exception& error) {
        discardIncoming();
        installerLog().error("Installing %{public}s failed: %{public}s", staged.string(), std::string(error.what()));
        return 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(staged, ignored);
    installerLog().info("Installed %{public}s at %{public}s on quit", staged.string(), target.string());
    return 0;
}

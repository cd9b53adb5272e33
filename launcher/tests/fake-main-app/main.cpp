// A stand-in for the main application in the launcher's tests: laid into a
// root's applications folder as "Scribora.app", it shows itself running,
// posts the kill notification with the object in FAKE_MAIN_APP_KILL_OBJECT
// (none when unset) and runs until SIGTERM or SIGINT.

#include "Scribora/settings-store/NotificationNames.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/DistributedNotificationCenter.hpp"

#include <csignal>
#include <cstdlib>
#include <string>

int main() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    const auto bundle = platform::foundation::Bundle::main();
    const auto registration =
        platform::appkit::ApplicationProcesses::registerCurrentProcess(bundle.bundleIdentifier(), bundle.bundlePath());
    if (const char* object = std::getenv("FAKE_MAIN_APP_KILL_OBJECT"))
        platform::foundation::DistributedNotificationCenter::defaultCenter().post(
            std::string(Scribora::NotificationName::killLauncher), std::string(object));

    int received = 0;
    sigwait(&signals, &received);
    return 0;
}

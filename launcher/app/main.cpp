// The login item: started at login, opens the main application when wanted
// and ends once it has started. SIGINT quits, SIGTERM is the log-out.

#include "launcher/LauncherApplicationApp.hpp"
#include "platform/appkit/ApplicationEntry.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/appkit/TerminationSignals.hpp"
#include "platform/foundation/Bundle.hpp"

namespace appkit = platform::appkit;

int main() {
    appkit::TerminationSignals::block();
    const auto bundle = platform::foundation::Bundle::main();
    const auto registration = appkit::ApplicationProcesses::registerCurrentProcess(bundle.bundleIdentifier(),
                                                                                  bundle.bundlePath());
    appkit::LaunchOptions options;
    options.prepare = [] {
        appkit::TerminationSignals::startDelivering();
        return true;
    };
    return appkit::applicationMain<ScriboraLauncher::LauncherApplicationApp>(std::move(options));
}

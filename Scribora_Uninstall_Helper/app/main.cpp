// The uninstall helper, started by launchd when a watched path of the main
// application changes. SIGINT quits, SIGTERM is the log-out.

#include "Scribora_Uninstall_Helper/HelperServices.hpp"
#include "Scribora_Uninstall_Helper/UninstallHelperApp.hpp"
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
        Scribora_Uninstall_Helper::installHelperTracker();
        appkit::TerminationSignals::startDelivering();
        return true;
    };
    return appkit::applicationMain<Scribora_Uninstall_Helper::UninstallHelperApp>(std::move(options));
}

#pragma once

// The entry of a helper application of the root (the login item, the
// uninstall helper): other applications of the root see it running, SIGINT
// quits it and SIGTERM is the log-out.

#include "platform/appkit/ApplicationEntry.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/appkit/TerminationSignals.hpp"
#include "platform/foundation/Bundle.hpp"

#include <functional>

namespace platform::appkit {

// `prepare` runs on the main loop before the application value is made.
template <class App>
int helperApplicationMain(std::function<void()> prepare = nullptr) {
    TerminationSignals::block();
    const auto bundle = foundation::Bundle::main();
    const auto registration = ApplicationProcesses::registerCurrentProcess(bundle.bundleIdentifier(), bundle.bundlePath());
    LaunchOptions options;
    options.prepare = [prepare = std::move(prepare)] {
        if (prepare) prepare();
        TerminationSignals::startDelivering();
        return true;
    };
    return applicationMain<App>(std::move(options));
}

}  // namespace platform::appkit

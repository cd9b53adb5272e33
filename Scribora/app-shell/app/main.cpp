// The main application: one instance per root, on the simulated desktop,
// until it terminates.
//
//   SCRIBORA_DESKTOP=a.json:b.json   fixtures of the other applications
//   Scribora [address | path]...     opened by the running instance, or at launch
//   Scribora --scenario FILE [--out DIR] [--scale N]
//                                    plays a scenario on the virtual clock and ends

#include "Scribora/app-shell/application/ProcessServices.hpp"
#include "Scribora/app-shell/application/ScriboraDesktopApp.hpp"
#include "Scribora/demo/ScenarioCommand.hpp"
#include "Scribora/installation/ProcessExit.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/appkit/ApplicationEntry.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/appkit/InstanceChannel.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/TerminationSignals.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/services/Launchd.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;

namespace Scribora {

namespace {

// An argument with a scheme is an address; anything else a file path.
std::vector<foundation::URL> addressesOf(int argc, char** argv) {
    std::vector<foundation::URL> urls;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.empty()) continue;
        auto url = foundation::URL::parse(argument);
        if (url && url->scheme() && url->scheme()->size() > 1) {
            urls.push_back(std::move(*url));
        } else {
            urls.push_back(foundation::URL::fileURL(argument));
        }
    }
    return urls;
}

std::vector<std::string> fixtureFiles() {
    std::vector<std::string> files;
    const char* list = std::getenv("SCRIBORA_DESKTOP");
    if (!list) return files;
    std::string rest = list;
    for (std::size_t start = 0; start <= rest.size();) {
        auto end = rest.find(':', start);
        if (end == std::string::npos) end = rest.size();
        if (end > start) files.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

// The other applications, from their fixtures; false after a clear message
// when one cannot be loaded.
bool loadDesktop(platform::desktop::Desktop& desktop) {
    for (const auto& file : fixtureFiles()) {
        try {
            platform::desktop::loadFixture(desktop, std::filesystem::path(file));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Scribora: cannot load the desktop fixture %s: %s\n", file.c_str(), error.what());
            return false;
        }
    }
    return true;
}

// Only the scheme and host of an open request are logged: a link may carry a token.
void logOpenRequest(const char* operation, const char* origin, const std::vector<foundation::URL>& urls) {
    const auto& first = urls.front();
    appLogger("main").info("📨 %{public}s > open request %{public}s: %{public}s://%{public}s (%{public}s address(es))",
                           operation, origin, first.scheme().value_or(""), first.host().value_or(""),
                           std::to_string(urls.size()));
}

// A later start's request, on the main loop: its addresses as an open request,
// none as a reopen.
void handOver(const appkit::InstanceRequest& request) {
    auto& application = appkit::Application::shared();
    if (request.isReopen()) {
        appLogger("main").info("📨 %{public}s > reopen request from another start", "handOver");
        application.reopen();
        return;
    }
    logOpenRequest("handOver", "from another start", request.urls);
    application.openURLs(request.urls);
}

}  // namespace
}  // namespace Scribora

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // A scenario is a world of its own: its own root, no other instance.
    if (Scribora::isScenarioCommand(arguments)) return Scribora::runScenarioCommand(arguments);

    const auto urls = Scribora::addressesOf(argc, argv);
    const auto identifier = foundation::Bundle::main().bundleIdentifier().value_or("com.scribora.desktop");
    const auto socket = appkit::InstanceChannel::socketPath(identifier, foundation::Bundle::main().bundlePath());

    // One main instance per bundle in the root: a later start of the same
    // bundle only hands over, while another copy runs on its own. Until the
    // hand-over has ended, Control-C and SIGTERM end the start as usual.
    std::optional<int> handedOver;
    const auto handOverToRunningInstance = [&] {
        std::string reason;
        switch (appkit::InstanceChannel::sendToRunningInstance(socket, {urls}, &reason)) {
        case appkit::InstanceChannel::HandOver::delivered: handedOver = 0; break;
        case appkit::InstanceChannel::HandOver::noInstance: break;
        case appkit::InstanceChannel::HandOver::failed:
            std::fprintf(stderr, "Scribora: cannot hand over to the running instance: %s\n", reason.c_str());
            handedOver = 1;
            break;
        }
    };
    handOverToRunningInstance();
    if (handedOver) return *handedOver;

    // From here on the signals are the main loop's; no thread may exist yet.
    appkit::TerminationSignals::block();
    std::string error;
    auto channel = appkit::InstanceChannel::listen(
        socket,
        [](appkit::InstanceRequest request) {
            platform::runtime::Executor::main().post([request = std::move(request)] { Scribora::handOver(request); });
        },
        &error);
    if (!channel) {
        // Another start won the race to listen: hand over to it instead.
        appkit::TerminationSignals::unblock();
        handOverToRunningInstance();
        if (handedOver) return *handedOver;
        std::fprintf(stderr, "Scribora: cannot listen for other starts: %s\n", error.c_str());
        return 1;
    }

    // Other applications of the root see this one running and can ask it to quit.
    auto registration = appkit::ApplicationProcesses::registerCurrentProcess(
        foundation::Bundle::main().bundleIdentifier(), foundation::Bundle::main().bundlePath());

    std::unique_ptr<platform::desktop::Desktop> desktop;
    std::optional<foundation::ObserverToken> logOut;
    appkit::LaunchOptions options;
    options.urlsToOpen = urls;
    options.prepare = [&desktop, &urls, &logOut] {
        Scribora::installProcessServices();
        // The root's log-out ends its launchd jobs' runner as well.
        logOut = appkit::Workspace::shared().notificationCenter().addObserver(
            appkit::notifications::kWorkspaceWillPowerOff, nullptr,
            [](const foundation::Notification&) { (void)platform::services::endLaunchdRunner(); });
        if (!urls.empty()) Scribora::logOpenRequest("main", "at launch", urls);
        appkit::Screen::setScreens(appkit::Screen::defaultScreens());
        desktop = std::make_unique<platform::desktop::Desktop>();
        if (!Scribora::loadDesktop(*desktop)) return false;
        appkit::TerminationSignals::startDelivering();
        return true;
    };
    const int status = appkit::applicationMain<Scribora::ScriboraDesktopApp>(std::move(options));
    channel.reset();
    desktop.reset();
    registration.reset();
    // Workers, the transfer thread and the libraries' own threads may still
    // be running: ending here keeps the exit handlers (among them the crypto
    // library's clean-up, which another library registers before main) from
    // tearing down what they use.
    Scribora::exitProcessNow(status);
}

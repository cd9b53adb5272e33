#include "Scribora/demo/ScenarioPlayback.hpp"

#include "Scribora/app-shell/application/ProcessServices.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/demo/ScenarioAccount.hpp"
#include "Scribora/demo/ScenarioBackend.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "platform/appkit/Application.hpp"

#include <cstdlib>

namespace Scribora {

namespace {

// A scenario plays offline: backend addresses the environment leaves open
// point at a closed loopback port, so no request leaves the machine.
void keepBackendOffline() {
    for (const char* name : {"SCRIBORA_API_BASE_URL", "SCRIBORA_TAMSEL_BASE_URL", "SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL",
                             "SCRIBORA_GEOIP_URL", "SCRIBORA_EVENT_COLLECTOR_URL",
                             "SCRIBORA_USAGE_ANALYTICS_URL", "SCRIBORA_TAMSEL_QA_BASE_URL", "SCRIBORA_UPDATE_FEED_URL"}) {
        ::setenv(name, "http://127.0.0.1:9/", 0);
    }
    ::setenv("SCRIBORA_CRASH_REPORT_DSN", "http://0123456789abcdef0123456789abcdef@127.0.0.1:9/1", 0);
}

// A scripted backend takes the backend's addresses over, whatever the environment says.
void pointBackendAt(const ScenarioBackend& backend) {
    for (const char* name : {"SCRIBORA_API_BASE_URL", "SCRIBORA_TAMSEL_BASE_URL", "SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL",
                             "SCRIBORA_GEOIP_URL"}) {
        ::setenv(name, backend.baseURL().c_str(), 1);
    }
    ::setenv("SCRIBORA_UPDATE_FEED_URL", (backend.baseURL() + std::string(ScenarioPlayback::kUpdateFeedPath.substr(1))).c_str(), 1);
}

// The scenario's updater takes only archives signed with a key of its own,
// whose private half nobody kept: a scenario's feed can offer an update but
// never install one.
constexpr const char* kScenarioUpdateKey = "aOxldaOl+Cb1miRh9N0W9oNY/xsqh4Yv5+qT8AauXNs=";

}  // namespace

ScenarioPlayback::ScenarioPlayback(platform::runtime::TestLoop& loop, platform::desktop::Desktop& desktop,
                                   ScenarioRunner::Options options)
    : loop_(loop), runner_(loop, desktop, std::move(options)) {}

ScenarioPlayback::~ScenarioPlayback() {
    if (!app_) return;
    Checker::shared().stopObserving();
    UserEventMonitor::shared().stop();
    platform::appkit::Application::shared().setDelegate(nullptr);
    app_.reset();
    // The next scenario in this process starts from a controller of its own.
    UpdateController::shared().startUpdater(UpdateController::noUpdater());
    loop_.runUntilIdle();
}

std::vector<StepReport> ScenarioPlayback::run(const Scenario& scenario) {
    std::vector<StepReport> reports;
    reports.push_back(start(scenario));
    for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
        reports.push_back(runner_.play(scenario.steps[index], index + 1));
    }
    return reports;
}

StepReport ScenarioPlayback::start(const Scenario& scenario) {
    if (app_) throw ScenarioError("the application is already running");
    if (auto answers = ScenarioAccount::backendAnswers(scenario); !answers.empty()) {
        backend_ = std::make_unique<ScenarioBackend>(std::move(answers));
        pointBackendAt(*backend_);
        runner_.setBackend(backend_.get());
    }
    keepBackendOffline();
    installProcessServices();
    UpdateController::shared().startUpdater(UpdateController::standardUpdater(kScenarioUpdateKey));
    runner_.prepareUser(scenario);
    // Signed in before the launch, the application restores the session and
    // its first account update loads the user's details instead of signing out.
    if (scenario.user != ScenarioUser::signedOut) {
        account_ = std::make_unique<ScenarioAccount>();
        account_->signIn(runner_);
    }
    app_ = platform::appkit::launchApplication<ScriboraDesktopApp>();
    const auto& installation = delegate().installationTask();
    if (!runner_.runUntil([&installation] { return installation && installation->isCompleted(); })) {
        throw ScenarioError("the application's start-up did not finish");
    }
    return runner_.load(scenario);
}

AppDelegate& ScenarioPlayback::delegate() {
    if (!app_) throw ScenarioError("the application is not running");
    return app_->appDelegate.wrappedValue();
}

}  // namespace Scribora

#include "Scribora/app-shell/application/ExperimentsSetup.hpp"

#include "Scribora/account/ConnectivityError.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "backend/networking/NetworkingError.hpp"
#include "experimentation/ExperimentationController.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/URLError.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace runtime = platform::runtime;

namespace {

platform::foundation::Logger experimentsSetupLog() {
    return platform::foundation::Logger(platform::foundation::Bundle::main().bundleIdentifier().value_or(""),
                                        "AppDelegate");
}

// A networking failure whose cause is a URL-loading error of a connection
// that could not be had: the machine is offline, nothing to report.
bool failedForConnectivity(const SRNetworking::NetworkingError& error) {
    const auto underlying = error.underlyingError();
    if (!underlying) return false;
    try {
        std::rethrow_exception(underlying);
    } catch (const platform::foundation::URLError& urlError) {
        return isConnectivityError(urlError);
    } catch (...) {
        return false;
    }
}

}  // namespace

runtime::Task<void> setupExperiments() {
    co_await runtime::hopTo(runtime::Executor::main());
    auto& controller = SRExperimentation::ExperimentationController::shared();
    // The shared controller lives as long as the process, and so do these.
    static auto* assignments = new platform::reactive::Cancellable(controller.state().assignmentEvents().sink(
        [](const SRExperimentation::AssignmentPayload& payload) { Tracker::shared().trackAssignment(payload); }));
    static auto* exposures = new platform::reactive::Cancellable(controller.state().exposureEvents().sink(
        [](const SRExperimentation::ExposurePayload& payload) { Tracker::shared().trackExposure(payload); }));
    (void)assignments;
    (void)exposures;

    // No authorization: the main application asks by platform only.
    auto fetching = controller.fetchExperiments(std::nullopt, SRBase::PlatformType::macOS);
    try {
        co_await fetching;
        experimentsSetupLog().info("🧪 Experimentation has been set up successfully.");
    } catch (const SRNetworking::NetworkingError& error) {
        if (failedForConnectivity(error)) {
            experimentsSetupLog().error("🧪❌ Failed to load Experimentation:\n%{public}@", error.what());
        } else {
            reportAndLogError("🧪 Failed to set up the Experimentation", error,
                              SourceLocation{"Scribora/ExperimentsSetup", "setupExperiments()", __LINE__});
        }
    } catch (const std::exception&) {
        // Any other failure is the experiments client's own; start-up goes on.
    }
}

}  // namespace Scribora

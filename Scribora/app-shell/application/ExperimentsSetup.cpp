#include "Scribora/app-shell/application/ExperimentsSetup.hpp"

#include "Scribora/tracking/Tracker.hpp"
#include "experimentation/ExperimentationController.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace runtime = platform::runtime;

namespace {

platform::foundation::Logger experimentsSetupLog() {
    return platform::foundation::Logger(platform::foundation::Bundle::main().bundleIdentifier().value_or(""),
                                        "AppDelegate");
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

    auto fetching = controller.fetchExperiments(std::nullopt, SRBase::PlatformType::macOS);
    bool fetched = true;
    try {
        co_await fetching;
    } catch (const std::exception&) {
        fetched = false;
    }
    if (fetched) {
        experimentsSetupLog().info("🧪 %s > experiments fetched", "setupExperiments()");
    } else {
        experimentsSetupLog().error("🧪 %s > fetching experiments failed", "setupExperiments()");
    }
}

}  // namespace Scribora

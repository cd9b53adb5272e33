#pragma once

// A scenario played against the application as its executable launches it:
// the real delegate and start-up, on a test loop's virtual clock, all
// executors on the calling thread. The user's own state (the accessibility
// trust they granted, their settings and clipboard, their sign-in) is in place before the
// launch; the other applications come up once the start-up is done. The
// executable's --scenario, the end-to-end tests and the benchmark all play
// through here. The main bundle must be installed first; one per process.

#include "Scribora/app-shell/application/ScriboraDesktopApp.hpp"
#include "Scribora/demo/ScenarioRunner.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace Scribora {

class ScenarioAccount;
class ScenarioBackend;

class ScenarioPlayback {
public:
    // Where a scripted backend serves the software-update feed.
    static constexpr std::string_view kUpdateFeedPath = "/app/mac/updates.json";

    ScenarioPlayback(platform::runtime::TestLoop& loop, platform::desktop::Desktop& desktop,
                     ScenarioRunner::Options options);
    ~ScenarioPlayback();
    ScenarioPlayback(const ScenarioPlayback&) = delete;
    ScenarioPlayback& operator=(const ScenarioPlayback&) = delete;

    // Launches the application into the scenario's world and plays every
    // step; the first report is the loaded desktop. Throws ScenarioError.
    std::vector<StepReport> run(const Scenario& scenario);

    // The launch and the loaded desktop alone, for callers that play the
    // steps themselves through runner().
    StepReport start(const Scenario& scenario);

    ScenarioRunner& runner() { return runner_; }
    AppDelegate& delegate();

private:
    platform::runtime::TestLoop& loop_;
    ScenarioRunner runner_;
    // Outlives the application, whose last requests it may still hold.
    std::unique_ptr<ScenarioBackend> backend_;
    std::unique_ptr<ScenarioAccount> account_;
    std::unique_ptr<ScriboraDesktopApp> app_;
};

}  // namespace Scribora

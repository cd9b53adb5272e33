// play-scenario: plays a scenario on the simulated desktop against the
// application's parts, started as the application starts them, on the
// virtual clock.
//
//   play-scenario SCENARIO [--out DIR] [--scale N]
//
// Prints each step and what the application did, and writes a PNG of the
// whole screen after each step into DIR (default: "scenario-output" beside
// the working folder). Every run starts on a fresh home under DIR unless
// SCRIBORA_HOME names one.

#include "Scribora/demo/Scenario.hpp"
#include "Scribora/demo/ScenarioApplication.hpp"
#include "Scribora/demo/ScenarioRunner.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int usage() {
    std::fprintf(stderr, "usage: play-scenario SCENARIO [--out DIR] [--scale N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<fs::path> scenarioFile;
    fs::path out = "scenario-output";
    double scale = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--out" && index + 1 < argc) {
            out = argv[++index];
        } else if (argument == "--scale" && index + 1 < argc) {
            scale = std::atof(argv[++index]);
            if (!(scale > 0 && scale <= 4)) return usage();
        } else if (!scenarioFile && !argument.starts_with("--")) {
            scenarioFile = argument;
        } else {
            return usage();
        }
    }
    if (!scenarioFile) return usage();

    Scribora::Scenario scenario;
    try {
        scenario = Scribora::Scenario::load(*scenarioFile);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "play-scenario: %s\n", error.what());
        return 1;
    }

    // A fresh home for every run: what a new user has.
    std::error_code ignored;
    fs::remove_all(out, ignored);
    fs::create_directories(out / "home");
    if (!std::getenv("SCRIBORA_HOME")) ::setenv("SCRIBORA_HOME", fs::absolute(out / "home").c_str(), 1);

    auto bundle = platform::foundation::Bundle::open(SCRIBORA_APP_BUNDLE);
    if (!bundle) {
        std::fprintf(stderr, "play-scenario: the application's bundle is missing at %s\n", SCRIBORA_APP_BUNDLE);
        return 1;
    }
    platform::foundation::Bundle::setMain(std::move(*bundle));

    platform::runtime::TestLoop loop;
    platform::desktop::Desktop desktop;
    Scribora::ScenarioApplication application;
    Scribora::ScenarioRunner::Options options;
    options.pictureFolder = out;
    options.scale = scale;
    options.onStep = [](const Scribora::StepReport& report) {
        for (const auto& line : report.lines()) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    Scribora::ScenarioRunner runner(loop, desktop, options);
    try {
        runner.run(scenario);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "play-scenario: %s\n", error.what());
        return 1;
    }
    std::printf("pictures: %s\n", fs::absolute(out).c_str());
    return 0;
}

/*
 * Turns the command line into one complete scenario run and an exit status: 0 when it played, 1
 * when something failed, 2 for wrong arguments. The scenario is loaded first, then the output
 * folder is claimed and the home made, and only then are the loop, the screens and the desktop set
 * up for the playback. Failures arrive as exceptions or error codes and end as one line on stderr.
 * Steps are reported through a callback while the run goes on, not from the playback's return
 * value.
 */
#include "Scribora/demo/ScenarioCommand.hpp"

#include "Scribora/demo/Scenario.hpp"
#include "Scribora/demo/ScenarioOutputFolder.hpp"
#include "Scribora/demo/ScenarioPlayback.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/Launchd.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace Scribora {

namespace {

namespace fs = std::filesystem;

struct ScenarioArguments {
    fs::path scenario;
    fs::path out = "scenario-output";
    double scale = 1;
};

// Accepts the options in any order and gives nothing for any mistake, so the caller has one usage
// error to report. A second --scenario is a mistake, while a repeated --out or --scale replaces
// the earlier value.
std::optional<ScenarioArguments> parse(const std::vector<std::string>& arguments) {
    ScenarioArguments parsed;
    bool hasScenario = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        if (argument == "--scenario" && hasValue && !hasScenario) {
            parsed.scenario = arguments[++index];
            hasScenario = true;
        } else if (argument == "--out" && hasValue) {
            parsed.out = arguments[++index];
        } else if (argument == "--scale" && hasValue) {
            char* end = nullptr;
            parsed.scale = std::strtod(arguments[++index].c_str(), &end);
            // The whole text must be a number: "2x" stops at the x and is refused, and an empty
            // value reads as 0, which is out of range. The range test is negated so that NaN,
            // which fails every comparison, is refused as well.
            if (*end != '\0' || !(parsed.scale > 0 && parsed.scale <= 4)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!hasScenario) return std::nullopt;
    return parsed;
}

}  // namespace

bool isScenarioCommand(const std::vector<std::string>& arguments) {
    // Looks for the option alone, so "--scenario" without a file still counts and ends in the
    // usage message.
    return std::find(arguments.begin(), arguments.end(), "--scenario") != arguments.end();
}

int runScenarioCommand(const std::vector<std::string>& arguments) {
    const auto parsed = parse(arguments);
    if (!parsed) {
        std::fprintf(stderr, "usage: Scribora --scenario FILE [--out DIR] [--scale N]   (N from 0 to 4)\n");
        return 2;
    }
    Scenario scenario;
    try {
        // Loaded before the output folder is touched, so a mistake in the scenario leaves the
        // pictures of an earlier run in place.
        scenario = Scenario::load(parsed->scenario);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Scribora: %s\n", error.what());
        return 1;
    }

    // What an earlier run made goes; the user's own files stay.
    std::optional<ScenarioOutputFolder> out;
    std::error_code error;
    try {
        out.emplace(parsed->out);
        // Listed before it is made: if the run breaks off at any later point, the next one still
        // knows to remove it.
        out->record("home");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Scribora: %s\n", failure.what());
        return 1;
    }
    fs::create_directories(parsed->out / "home", error);
    if (error) {
        std::fprintf(stderr, "Scribora: cannot make %s: %s\n", (parsed->out / "home").c_str(), error.message().c_str());
        return 1;
    }
    ::setenv("SCRIBORA_HOME", fs::absolute(parsed->out / "home").c_str(), 1);

    // The loop and the desktop are declared outside the try block because the playback works on
    // both and must be gone before they are.
    platform::runtime::TestLoop loop;
    platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
    platform::desktop::Desktop desktop;
    ScenarioRunner::Options options;
    options.pictureFolder = parsed->out;
    options.scale = parsed->scale;
    // Runs after each step, while the playback is still going. It refers to the output folder
    // declared above, which outlives the playback.
    options.onStep = [&out](const StepReport& report) {
        if (report.picturePath) out->record(*report.picturePath);
        for (const auto& line : report.lines()) std::printf("%s\n", line.c_str());
        // Output to a pipe or file is buffered, so without the flush the steps would not show as
        // they happen.
        std::fflush(stdout);
    };
    try {
        // The playback lives only inside this block. On success and on an exception alike, its
        // destructor has shut the application down before the launchd runner is ended.
        ScenarioPlayback playback(loop, desktop, options);
        playback.run(scenario);
    } catch (const std::exception& failure) {
        (void)platform::services::endLaunchdRunner();
        std::fprintf(stderr, "Scribora: %s\n", failure.what());
        return 1;
    }
    // The end of the scenario's world is its log-out.
    (void)platform::services::endLaunchdRunner();
    std::printf("pictures: %s\n", fs::absolute(parsed->out).c_str());
    return 0;
}

}  // namespace Scribora

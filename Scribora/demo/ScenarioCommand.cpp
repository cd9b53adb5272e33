#include "Scribora/demo/ScenarioCommand.hpp"

#include "Scribora/demo/Scenario.hpp"
#include "Scribora/demo/ScenarioPlayback.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

namespace Scribora {

namespace {

namespace fs = std::filesystem;

struct ScenarioArguments {
    fs::path scenario;
    fs::path out = "scenario-output";
    double scale = 1;
};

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
            if (*end != '\0' || !(parsed.scale > 0 && parsed.scale <= 4)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!hasScenario) return std::nullopt;
    return parsed;
}

// The pictures of an earlier run and its home go; anything else the user
// keeps in the folder stays.
void clearEarlierRun(const fs::path& out) {
    static const std::regex picture(R"([0-9]{2}-.*\.png)");
    std::error_code ignored;
    fs::remove_all(out / "home", ignored);
    for (const auto& entry : fs::directory_iterator(out, ignored)) {
        if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), picture)) {
            fs::remove(entry.path(), ignored);
        }
    }
}

}  // namespace

bool isScenarioCommand(const std::vector<std::string>& arguments) {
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
        scenario = Scenario::load(parsed->scenario);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Scribora: %s\n", error.what());
        return 1;
    }

    std::error_code error;
    fs::create_directories(parsed->out, error);
    if (error) {
        std::fprintf(stderr, "Scribora: cannot make %s: %s\n", parsed->out.c_str(), error.message().c_str());
        return 1;
    }
    clearEarlierRun(parsed->out);
    fs::create_directories(parsed->out / "home", error);
    ::setenv("SCRIBORA_HOME", fs::absolute(parsed->out / "home").c_str(), 1);

    platform::runtime::TestLoop loop;
    platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
    platform::desktop::Desktop desktop;
    ScenarioRunner::Options options;
    options.pictureFolder = parsed->out;
    options.scale = parsed->scale;
    options.onStep = [](const StepReport& report) {
        for (const auto& line : report.lines()) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    try {
        ScenarioPlayback playback(loop, desktop, options);
        playback.run(scenario);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Scribora: %s\n", failure.what());
        return 1;
    }
    std::printf("pictures: %s\n", fs::absolute(parsed->out).c_str());
    return 0;
}

}  // namespace Scribora

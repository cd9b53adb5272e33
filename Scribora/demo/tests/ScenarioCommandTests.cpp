// The executable's scenario mode, as scripts/demo runs it: the built
// application plays a scenario on its own, prints every step and leaves a
// picture of the screen after each one, on a fresh home of its own.

#include "platform/foundation/ProcessRunner.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace scenario_command_tests {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

platform::foundation::ProcessResult runApplication(std::vector<std::string> arguments, const fs::path& home) {
    platform::foundation::PosixProcessRunner runner;
    // The user's own home must stay untouched by a scenario.
    return runner.run({SCRIBORA_APP_EXECUTABLE, std::move(arguments), {{"SCRIBORA_HOME", home.string()}}});
}

std::vector<std::string> pictures(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScenarioCommand, PlaysTheScenarioOnAFreshHomeAndLeavesAPictureOfEveryStep) {
    test_support::TemporaryDirectory folder("scenario-command");
    const fs::path out = folder.path() / "out", userHome = folder.path() / "user-home";

    const auto result =
        runApplication({"--scenario", std::string(SCENARIOS_DIR) + "/second.json", "--out", out.string()}, userHome);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    EXPECT_THAT(result.standardOutput, HasSubstr("start: A French note, a blocked Pages document"));
    EXPECT_THAT(result.standardOutput, HasSubstr("step 8: The account card's sign-in is chosen"));
    EXPECT_THAT(result.standardOutput, HasSubstr("language fr"));
    EXPECT_THAT(result.standardOutput, HasSubstr("pictures: "));
    const auto drawn = pictures(out);
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_THAT(drawn.front(), ::testing::StartsWith("00-a-french-note"));
    EXPECT_THAT(drawn.back(), ::testing::StartsWith("08-the-account-card"));
    EXPECT_TRUE(fs::exists(out / "home"));
    EXPECT_FALSE(fs::exists(userHome));
}

// One step on the notes, written where the test can play it cheaply.
fs::path oneStepScenario(const fs::path& folder) {
    const auto file = folder / "one-step.json";
    std::ofstream(file) << R"({"name": "one step", "desktop": [")" << SCENARIOS_DIR << R"(/desktop/notes.json"],)"
                        << R"( "steps": [{"title": "a moment", "wait": 1}]})";
    return file;
}

TEST(ScenarioCommand, AUsersOwnFilesInTheOutputFolderSurviveEveryRun) {
    test_support::TemporaryDirectory folder("scenario-command");
    const auto scenario = oneStepScenario(folder.path()).string();
    const fs::path mine = folder.path() / "mine", fresh = folder.path() / "fresh";

    // A folder of the user's with no earlier run in it is not cleared.
    fs::create_directories(mine / "home");
    std::ofstream(mine / "01-x.png") << "the user's picture";
    std::ofstream(mine / "home" / "letter.txt") << "the user's letter";
    const auto refused = runApplication({"--scenario", scenario, "--out", mine.string()}, folder.path() / "h1");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_THAT(refused.standardError, HasSubstr(mine.string()));
    EXPECT_THAT(refused.standardError, HasSubstr("--out"));
    EXPECT_EQ(pictures(mine), std::vector<std::string>{"01-x.png"});
    EXPECT_TRUE(fs::exists(mine / "home" / "letter.txt"));

    // A run's own folder: the next run replaces what the last one made, and
    // what the user put there meanwhile stays.
    ASSERT_EQ(runApplication({"--scenario", scenario, "--out", fresh.string()}, folder.path() / "h2").exitStatus, 0);
    const auto firstRun = pictures(fresh);
    ASSERT_EQ(firstRun.size(), 2u);
    std::ofstream(fresh / "home" / "marker") << "made by the first run's application";
    std::ofstream(fresh / "01-x.png") << "the user's picture";
    std::ofstream(fresh / "notes.txt") << "the user's notes";
    const auto again = runApplication({"--scenario", scenario, "--out", fresh.string()}, folder.path() / "h3");
    ASSERT_EQ(again.exitStatus, 0) << again.standardError;
    auto expected = firstRun;
    expected.push_back("01-x.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pictures(fresh), expected);
    EXPECT_TRUE(fs::exists(fresh / "notes.txt"));
    EXPECT_FALSE(fs::exists(fresh / "home" / "marker"));
}

TEST(ScenarioCommand, ABadScenarioOrBadArgumentsEndWithAClearMessage) {
    test_support::TemporaryDirectory folder("scenario-command");
    const auto bad = folder.path() / "bad.json";
    std::ofstream(bad) << R"({"name": "bad", "desktop": [")" << SCENARIOS_DIR << R"(/desktop/notes.json"],)"
                       << R"( "steps": [{"wiat": 3}]})";
    const auto refused = runApplication({"--scenario", bad.string(), "--out", (folder.path() / "out").string()},
                                        folder.path() / "home");
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_THAT(refused.standardError, HasSubstr("steps[0]"));

    const auto usage = runApplication({"--scenario"}, folder.path() / "home");
    EXPECT_EQ(usage.exitStatus, 2);
    EXPECT_THAT(usage.standardError, HasSubstr("usage: Scribora --scenario FILE"));
}

}  // namespace scenario_command_tests

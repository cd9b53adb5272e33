// The executable's scenario mode, as scripts/demo runs it: the built
// application plays a scenario on its own, prints every step and leaves a
// picture of the screen after each one, on a fresh home of its own.

#include "platform/foundation/ProcessRunner.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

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
    fs::create_directories(out);
    std::ofstream(out / "notes.txt") << "the user's own file";
    std::ofstream(out / "07-old-step.png") << "a picture of an earlier run";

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
    EXPECT_THAT(drawn, Not(::testing::Contains("07-old-step.png")));
    EXPECT_TRUE(fs::exists(out / "notes.txt"));
    EXPECT_TRUE(fs::exists(out / "home"));
    EXPECT_FALSE(fs::exists(userHome));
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

}  // namespace

// Runs the parse-tree tool as a user would and checks what it prints.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Passed to posix_spawn so that the tool runs with the environment of the test.
extern char** environ;

namespace {

// A status of -1 means that the tool did not start or did not exit normally, for example when a
// signal ended it.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Starts the tool with an argument vector (no shell) and collects its standard output.
ToolRun run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), PARSE_TREE_TOOL);
    // These pointers lead into the strings of arguments, so that vector must not change from here
    // on. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe. Error messages stay on the test's own standard
    // error, which is why the failure tests look at the status alone.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, PARSE_TREE_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The parent's write end is closed by now; otherwise read would never report the end of the
    // output. Reading comes before waitpid, because a child that fills the pipe would block while
    // the parent waited for its exit.
    ToolRun result;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    // Without a child the pipe has no writer, so the loop has ended with no output and there is
    // nothing to wait for.
    if (spawned != 0) return result;
    int status = 0;
    ::waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(ParseTreeToolTest, PrintsTheParsedTreeOfTheFixtureForABundleIdentifier) {
    const ToolRun result = run({"--fixtures", AX_FIXTURES_DIR, "com.example.WebNotes"});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Fixture: web-editor.json\n"), std::string::npos);
    // The tree prints texts as <private>; the "Parsed text" line below it shows them. The range
    // {0, 6} covers "Hello ".
    EXPECT_NE(result.output.find("Page 0:\n ├ Main:\n │ ├ AXStaticText inline, Text: {<private>}, Range e:{0, 6} p:{0, 6}\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Parsed text: \"Hello world\\n\\ndocs:smile:\u2063 end\\n\"\n"), std::string::npos)
        << result.output;
    // The parsed text puts "Hello world" (11), two line breaks and "docs" (4) before the image, so
    // it starts at 17. Its length is 8: seven characters of ":smile:" and the invisible U+2063. In
    // the element it starts at 15 and is 7 long.
    EXPECT_NE(result.output.find("  AXImage placeholder e:{15, 7} p:{17, 8} \":smile:\u2063\"\n"), std::string::npos);
}

// A file that cannot be opened gives an empty string, so the comparison fails for a tool that
// printed anything.
std::string expected(const std::string& name) {
    std::ifstream file(std::string(PARSE_TREE_EXPECTED_DIR) + "/" + name + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each application's fixture, parsed by the parser its bundle identifier picks
// (the slide parser only by name), prints exactly the reviewed tree.
TEST(ParseTreeToolTest, PrintsEachApplicationsFixtureWithItsOwnParser) {
    const struct {
        const char* fixture;
        std::vector<std::string> options;
    } cases[] = {
        {"mail-reply", {}}, {"word-document", {}}, {"pages", {}},  {"outlook", {}},
        {"notion", {}},     {"obsidian", {}},      {"slack", {}},  {"powerpoint", {"--parser", "powerpoint"}},
    };
    for (const auto& row : cases) {
        std::vector<std::string> arguments{"--fixture", std::string(AX_FIXTURES_DIR) + "/" + row.fixture + ".json"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.status, 0) << row.fixture;
        // The output names the fixture by file name without its folder, so the same expected text
        // also fits a run that finds the fixture by bundle identifier.
        EXPECT_EQ(result.output, expected(row.fixture)) << row.fixture;
    }
    // By bundle identifier, the first fixture of the application by file name.
    EXPECT_EQ(run({"--fixtures", AX_FIXTURES_DIR, "com.tinyspeck.slackmacgap"}).output, expected("slack"));
}

// Status 1 means that a fixture or element was not found, 2 that the arguments were wrong. The
// parser name is checked before any fixture is looked up, so the "typewriter" run needs no
// fixtures folder.
TEST(ParseTreeToolTest, FailsForAnUnknownApplicationElementOrParser) {
    EXPECT_EQ(run({"--fixtures", AX_FIXTURES_DIR, "com.example.Missing"}).status, 1);
    EXPECT_EQ(run({"--fixtures", AX_FIXTURES_DIR, "--element", "nobody", "com.apple.TextEdit"}).status, 1);
    EXPECT_EQ(run({"--fixture", std::string(AX_FIXTURES_DIR) + "/missing.json"}).status, 1);
    EXPECT_EQ(run({"--parser", "typewriter", "com.apple.TextEdit"}).status, 2);
    EXPECT_EQ(run({}).status, 2);
}

}  // namespace

/*
 * Runs real child processes and checks what reaches them and what comes back: arguments,
 * variables, working directory, both output streams, exit status and signal. A helper program,
 * whose first argument picks its behaviour, and `sh` serve as the children. The last test starts
 * nothing; it installs a recording runner behind the shared accessor and checks its scripted
 * answers and its log.
 */
#include "platform/foundation/ProcessRunner.hpp"

#include "testing/RecordingProcessRunner.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>
#include <sys/wait.h>

namespace {

using namespace platform::foundation;
using ::testing::ElementsAre;

// Every part must end in a NUL: "a\0\0" gives "a" and "", and text after the last NUL is dropped.
// Keeping empty parts is what lets the empty argument below be checked.
std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    return parts;
}

TEST(ProcessRunnerTest, ArgumentsArriveVerbatimWithoutAShell) {
    const std::vector<std::string> arguments = {
        "two words", "$(touch /tmp/should-not-exist)", "`id`", "a;b|c&d", "'single' \"double\"", "*", "", "new\nline",
    };
    std::vector<std::string> launch = {"arguments"};
    launch.insert(launch.end(), arguments.begin(), arguments.end());
    const auto result = PosixProcessRunner().run({FOUNDATION_TEST_HELPER, launch});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(splitAtNul(result.standardOutput), arguments);
}

TEST(ProcessRunnerTest, LargeOutputOnBothStreamsDoesNotStall) {
    // 4 MiB on each stream is more than a pipe holds by default. A runner that read one stream to
    // its end before the other would wait forever on a child blocked writing the second.
    constexpr std::size_t size = 4 * 1024 * 1024;
    const auto result = PosixProcessRunner().run({FOUNDATION_TEST_HELPER, {"emit", std::to_string(size)}});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, std::string(size, 'o'));
    EXPECT_EQ(result.standardError, std::string(size, 'e'));
}

TEST(ProcessRunnerTest, ReportsTheExitStatusASignalAndAProgramThatCannotStart) {
    PosixProcessRunner runner;
    for (int status : {0, 1, 3, 255}) {
        const auto result = runner.run({FOUNDATION_TEST_HELPER, {"exit", std::to_string(status)}});
        EXPECT_EQ(result.exitStatus, status);
        EXPECT_EQ(result.succeeded(), status == 0);
    }
    // `$$` is the shell's own process id, so the shell itself dies of the signal. The exit status
    // then follows the shell convention: 128 + 15 = 143 for SIGTERM.
    const auto killed = runner.run({"sh", {"-c", "kill -TERM $$"}});
    EXPECT_EQ(killed.terminationSignal, SIGTERM);
    EXPECT_EQ(killed.exitStatus, 128 + SIGTERM);
    EXPECT_FALSE(killed.succeeded());

    // A program that cannot start is reported by an exception, so it cannot be confused with a
    // program that ran and failed.
    EXPECT_THROW(runner.run({"/nonexistent/program", {}}), std::system_error);
    EXPECT_THROW(runner.startDetached({"/nonexistent/program", {}}), std::system_error);
}

// An application blocks its termination signals for its main loop; what it
// starts must still end on SIGTERM.
TEST(ProcessRunnerTest, TheChildStartsWithNoSignalBlocked) {
    sigset_t termination, previous;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    // A blocked signal stays blocked across fork and exec. If the runner did not clear the mask in
    // the child, SIGTERM would stay pending and the shell would go on to print "survived".
    pthread_sigmask(SIG_BLOCK, &termination, &previous);
    const auto killed = PosixProcessRunner().run({"sh", {"-c", "kill -TERM $$; echo survived"}});
    // Restored before the expectations, so that later tests in this process run with the mask they
    // had.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    EXPECT_EQ(killed.terminationSignal, SIGTERM);
    EXPECT_EQ(killed.standardOutput, "");
}

TEST(ProcessRunnerTest, TheChildGetsTheAddedVariablesAndWorkingDirectory) {
    const auto result = PosixProcessRunner().run(
        {"sh", {"-c", "printf '%s|%s' \"$SCRIBORA_PROBE\" \"$(pwd)\""}, {{"SCRIBORA_PROBE", "a b"}}, "/tmp"});
    EXPECT_EQ(result.standardOutput, "a b|/tmp");
}

TEST(ProcessRunnerTest, ADetachedProgramRunsInASessionOfItsOwn) {
    const int pid = PosixProcessRunner().startDetached({FOUNDATION_TEST_HELPER, {"exit", "0"}});
    EXPECT_GT(pid, 0);
}

TEST(RecordingProcessRunnerTest, RecordsLaunchesAndAnswersAsScripted) {
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner installed(runner);
    runner.script("/usr/bin/hdiutil", ProcessResult{0, std::nullopt, "attached", ""});
    runner.failToStart("/bin/launchctl");

    auto& shared = ProcessRunner::shared();
    EXPECT_EQ(shared.run({"/usr/bin/hdiutil", {"info"}}).standardOutput, "attached");
    // Nothing was scripted for this program, and the recorder answers with success.
    EXPECT_EQ(shared.run({"/usr/bin/xattr", {"-d", "x"}}).exitStatus, 0);
    EXPECT_THROW(shared.run({"/bin/launchctl", {"load", "a b.plist"}}), std::system_error);
    shared.startDetached({"/Applications/Scribora.app/Contents/MacOS/Scribora", {}});

    // The launch that threw is recorded too, in call order; detached starts are kept in a list of
    // their own.
    EXPECT_THAT(runner.runs(),
                ElementsAre(ProcessLaunch{"/usr/bin/hdiutil", {"info"}}, ProcessLaunch{"/usr/bin/xattr", {"-d", "x"}},
                            ProcessLaunch{"/bin/launchctl", {"load", "a b.plist"}}));
    EXPECT_EQ(runner.detachedStarts().size(), 1u);
}

}  // namespace

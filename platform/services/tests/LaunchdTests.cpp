// The root's launchd runner as the processes it is: launchctl starts it, it
// starts the jobs, and the test sees what happened in the runner's log and
// in what the jobs wrote. Other processes move things, so the waits are
// real ones with limits.

#include "platform/services/Launchd.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/FileContents.hpp"
#include "testing/RealTimeWait.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <regex>

namespace {

namespace foundation = platform::foundation;
namespace services = platform::services;
namespace fs = std::filesystem;
using Dictionary = foundation::PropertyValue::Dictionary;
using Array = foundation::PropertyValue::Array;

// Signal 0 delivers nothing and just asks whether the process id can be signalled, so a failing
// kill is read as gone. A process that has exited but has not been reaped still answers, so this
// also waits for its parent, or whoever adopted it, to collect it.
bool launchdTestProcessGone(int pid) {
    return test_support::becomesTrueWithin([pid] { return ::kill(pid, 0) != 0; });
}

// Two independent records let the tests tell what happened: the runner's log, searched as plain
// text, and the file `runs`, to which the jobs append a line. The log can be ahead of the file,
// because a start is logged before the job's shell has written anything.
class LaunchdTest : public testing::Test {
protected:
    // A job whose every run appends a line to `runs`; `program` replaces it.
    void load(const std::string& label, std::vector<fs::path> watchPaths, std::optional<Array> program = std::nullopt) {
        Array paths;
        for (const auto& path : watchPaths) paths.emplace_back(path.string());
        // The default program appends with `>>`, so three runs leave three lines for runCount to
        // find. The path stands in single quotes because the shell splits the command again.
        const Dictionary job{{"Label", label},
                             {"ProgramArguments",
                              program.value_or(Array{"/bin/sh", "-c", "echo ran >> '" + runs.string() + "'"})},
                             {"WatchPaths", paths}};
        // The file is named after the label, so loading a label a second time overwrites its
        // earlier plist before launchctl reads it.
        const auto plist = work.path() / (label + ".plist");
        test_support::writeFile(plist, foundation::encodePropertyList(foundation::PropertyValue(job),
                                                                      foundation::PropertyListFormat::xml));
        // ASSERT_TRUE returns from this helper alone, which is why load returns void. After a
        // failed load the calling test goes on and fails at its next wait.
        const auto loaded =
            foundation::PosixProcessRunner().run({services::systemToolPath("/bin/launchctl"), {"load", plist.string()}});
        ASSERT_TRUE(loaded.succeeded()) << loaded.standardError;
    }
    std::string runnerLog() const { return test_support::readFile(home.root() / "Library/Logs/launchd/log.jsonl"); }
    // Counts over the whole log since the test began, not since the last call, so expected numbers
    // add up across the steps of a test.
    int logged(const std::string& text) const {
        const auto log = runnerLog();
        int count = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    // To wait for something that has already been logged once, pass 2; with the default the older
    // entry satisfies the wait at once.
    bool becomesLogged(const std::string& text, int times = 1) const {
        return test_support::becomesTrueWithin([&] { return logged(text) >= times; });
    }
    // Before the first run the file does not exist; the stream then fails to open, getline fails
    // at once and the count is 0.
    int runCount() const {
        std::ifstream lines(runs);
        int count = 0;
        for (std::string line; std::getline(lines, line);) ++count;
        return count;
    }
    // The process id of the latest run the runner started.
    int latestRun() const {
        // The log is kept in a local because the regex iterators point into the string, which has
        // to outlive the loop.
        const auto log = runnerLog();
        // `[^\n]*` keeps a match within one line, so "started x (42)" gives 42, and a later
        // matching line replaces it.
        static const std::regex started(R"(started [^\n]* \((\d+)\))");
        int pid = 0;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), started); it != std::sregex_iterator(); ++it)
            pid = std::stoi((*it)[1]);
        // Zero means that no start was logged. It must not be taken for a process id, since
        // kill(0, 0) asks about the caller's own process group.
        return pid;
    }

    // Members are initialised in this order, and the paths below are built from `home` and `work`,
    // so those two have to stay first.
    test_support::TemporaryHome home;
    test_support::TemporaryDirectory work{"scribora-launchd"};
    fs::path runs = work.path() / "runs";
    fs::path installed = home.root() / "system/Applications/Watched.app/Contents/MacOS/Watched";
    fs::path trashed = home.root() / ".Trash/Watched.app/Contents/MacOS/Watched";
};

TEST_F(LaunchdTest, AWatchedPathThatAppearsChangesMovesOrGoesStartsTheJob) {
    // Neither path exists yet, nor do the folders above them, so the runner has to notice a whole
    // chain of folders being made.
    load("com.example.watcher", {installed, trashed});
    ASSERT_TRUE(becomesLogged("Watching com.example.watcher"));
    ASSERT_TRUE(services::launchdRunnerProcess());
    EXPECT_EQ(runCount(), 0) << "loading runs nothing";

    // Appears, folders and all.
    test_support::writeFile(installed, "v1");
    // Waiting for the run before making the next change keeps the steps apart; a change made while
    // the job still runs would be ignored and the counts would fall behind.
    ASSERT_TRUE(test_support::becomesTrueWithin([&] { return runCount() == 1; })) << runnerLog();
    // Rewritten in place.
    std::ofstream(installed, std::ios::app) << "v2";
    ASSERT_TRUE(test_support::becomesTrueWithin([&] { return runCount() == 2; })) << runnerLog();
    // The whole bundle to the Trash: one path goes, the other appears, one run.
    fs::create_directories(home.root() / ".Trash");
    // A rename moves the bundle in one step, so both watched paths change together. It needs the
    // target's parent folder, which is made just before.
    fs::rename(home.root() / "system/Applications/Watched.app", home.root() / ".Trash/Watched.app");
    ASSERT_TRUE(test_support::becomesTrueWithin([&] { return runCount() == 3; })) << runnerLog();
    // Deleted outright.
    fs::remove_all(home.root() / ".Trash/Watched.app");
    ASSERT_TRUE(test_support::becomesTrueWithin([&] { return runCount() == 4; })) << runnerLog();
    // The log would also show a fifth start whose shell had not yet written its line, which
    // runCount alone could miss.
    EXPECT_EQ(logged("com.example.watcher changed > started"), 4) << runnerLog();

    // A change of an unwatched file next to a watched one starts nothing:
    // the marker job's run shows that the runner has seen both.
    const auto marker = home.root() / "marker";
    load("com.example.marker", {marker}, Array{"/bin/true"});
    ASSERT_TRUE(becomesLogged("Watching com.example.marker"));
    test_support::writeFile(home.root() / ".Trash/Other", "x");
    test_support::writeFile(marker, "x");
    ASSERT_TRUE(becomesLogged("com.example.marker changed > started"));
    EXPECT_EQ(runCount(), 4);
}

TEST_F(LaunchdTest, OneRunOfAJobAtATimeAndNothingWithoutItsProgram) {
    const auto release = work.path() / "release";
    // The job writes its line and then loops until the file `release` exists, so the test decides
    // how long the first run lasts.
    load("com.example.slow", {installed},
         Array{"/bin/sh", "-c",
               "echo ran >> '" + runs.string() + "'; until [ -e '" + release.string() + "' ]; do sleep 0.02; done"});
    ASSERT_TRUE(becomesLogged("Watching com.example.slow"));
    test_support::writeFile(installed, "v1");
    ASSERT_TRUE(becomesLogged("com.example.slow changed > started"));
    // Taken while the first run is held open; after the next start the same call would give
    // another process.
    const int first = latestRun();

    // This change is dropped, not kept for later: the run count ends at 2, for "v1" and "v3".
    test_support::writeFile(installed, "v2");
    ASSERT_TRUE(becomesLogged("com.example.slow is still running > change ignored")) << runnerLog();
    test_support::writeFile(release, "");
    // The third write has to come after the first run has ended, or it would be ignored like the
    // second. `release` stays in place, so the next run leaves its loop at once.
    ASSERT_TRUE(launchdTestProcessGone(first));
    test_support::writeFile(installed, "v3");
    ASSERT_TRUE(becomesLogged("com.example.slow changed > started", 2)) << runnerLog();
    // The runner logs the start before the run has written its line.
    ASSERT_TRUE(test_support::becomesTrueWithin([&] { return runCount() == 2; })) << runnerLog();

    // Loaded again with a program that is gone: the change starts nothing.
    load("com.example.slow", {installed}, Array{(work.path() / "gone").string()});
    // The first load already logged this text, so the second occurrence is the one that shows the
    // new program has been taken over.
    ASSERT_TRUE(becomesLogged("Watching com.example.slow", 2));
    fs::remove(installed);
    ASSERT_TRUE(becomesLogged("com.example.slow changed > no program at " + (work.path() / "gone").string() +
                              " > nothing started"))
        << runnerLog();
    EXPECT_EQ(runCount(), 2);
}

TEST_F(LaunchdTest, OneRunnerPerRootThatEndsByItsIdWithItsLastJobOrWithItsRoot) {
    load("com.example.first", {installed});
    const auto runner = services::launchdRunnerProcess();
    ASSERT_TRUE(runner);
    // A later load is picked up by the same runner.
    load("com.example.second", {trashed});
    // The same process id means that the second load started no runner of its own.
    EXPECT_EQ(services::launchdRunnerProcess(), runner);
    ASSERT_TRUE(becomesLogged("Watching com.example.second"));
    // Picking up the second job does not announce the first one again.
    EXPECT_EQ(logged("Watching com.example.first"), 1);

    ::kill(*runner, SIGTERM);
    ASSERT_TRUE(launchdTestProcessGone(*runner));
    EXPECT_FALSE(services::launchdRunnerProcess());
    EXPECT_EQ(logged("Logged out > ending"), 1);

    // A table left without jobs ends the next runner.
    load("com.example.third", {installed});
    const auto third = services::launchdRunnerProcess();
    ASSERT_TRUE(third);
    // Writes an empty table straight into the runner's file, without launchctl, so the runner has
    // to notice the change by itself.
    foundation::atomicWriteFile(home.root() / "system/launchd/jobs.plist",
                                foundation::encodePropertyList(foundation::PropertyValue(Dictionary{}),
                                                               foundation::PropertyListFormat::xml));
    EXPECT_TRUE(launchdTestProcessGone(*third));
    EXPECT_EQ(logged("No job left > ending"), 1) << runnerLog();

    // Another root, removed while its runner watches it.
    test_support::TemporaryDirectory otherRoot{"scribora-launchd-root"};
    {
        // The variable is set for this block alone, and the launchctl process started by load
        // inherits it. The local `home` hides the fixture's member of that name.
        test_support::ScopedEnvironment home("SCRIBORA_HOME", otherRoot.path().string());
        load("com.example.other", {otherRoot.path() / "watched"});
    }
    std::optional<int> other;
    {
        // The runner is looked up per root, so the lookup needs the same setting as the load;
        // outside the block it would ask about the fixture's root.
        test_support::ScopedEnvironment home("SCRIBORA_HOME", otherRoot.path().string());
        other = services::launchdRunnerProcess();
    }
    ASSERT_TRUE(other);
    EXPECT_NE(other, runner);
    fs::remove_all(otherRoot.path());
    EXPECT_TRUE(launchdTestProcessGone(*other));
    EXPECT_FALSE(fs::exists(otherRoot.path())) << "the runner made nothing in the removed root";
}

// The refused dictionaries break one requirement apiece: no label, an empty label, no arguments,
// and a number among the arguments. The last shows that a single wrong element refuses the job
// instead of being skipped.
TEST(LaunchdJobTest, AJobNeedsALabelAndAProgramOfStrings) {
    EXPECT_FALSE(services::launchdJob({{"ProgramArguments", Array{"/bin/true"}}}));
    EXPECT_FALSE(services::launchdJob({{"Label", ""}, {"ProgramArguments", Array{"/bin/true"}}}));
    EXPECT_FALSE(services::launchdJob({{"Label", "a"}, {"ProgramArguments", Array{}}}));
    EXPECT_FALSE(services::launchdJob({{"Label", "a"}, {"ProgramArguments", Array{"/bin/true", 1}}}));
    const auto job = services::launchdJob(
        {{"Label", "a"}, {"ProgramArguments", Array{"/bin/true", "x"}}, {"WatchPaths", Array{"/p", "/q"}}});
    ASSERT_TRUE(job);
    EXPECT_EQ(job->programArguments, (std::vector<std::string>{"/bin/true", "x"}));
    EXPECT_EQ(job->watchPaths, (std::vector<fs::path>{"/p", "/q"}));
}

}  // namespace

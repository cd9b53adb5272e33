// The built application as a process: a temporary root, one fixture
// application on its desktop, the log mirrored to a file.

#include "testing/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A process that runs the executable under the root, its stderr in `log`.
class Process {
public:
    Process(const fs::path& root, const fs::path& log, std::vector<std::string> arguments,
            std::string desktop = std::string(AX_FIXTURES_DIR) + "/textedit.json") {
        std::vector<std::string> environment{"SCRIBORA_HOME=" + root.string(), "SCRIBORA_LOG_STDERR=1",
                                             "SCRIBORA_DESKTOP=" + desktop};
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (text.rfind("SCRIBORA_", 0) != 0) environment.push_back(text);
        }
        arguments.insert(arguments.begin(), SCRIBORA_APP_EXECUTABLE);
        std::vector<char*> argv, envp;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&pid_, SCRIBORA_APP_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void signal(int number) const { ::kill(pid_, number); }

    // The exit status, or none when it still runs after `limit`.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

class ExecutableTest : public ::testing::Test {
protected:
    // Waits (a process of its own runs) until the log holds `text`.
    bool logShows(const std::string& text, std::chrono::milliseconds limit = 20s) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (contents(log).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    test_support::TemporaryDirectory root{"scribora-app"};
    fs::path log = root.path() / "stderr.log";
};

TEST_F(ExecutableTest, ALaterStartHandsItsLinkToTheRunningOneAndSigintQuits) {
    Process first(root.path(), log, {});
    ASSERT_TRUE(logShows("did finish launching")) << contents(log);
    const auto launch = contents(log);
    EXPECT_LT(launch.find("launching"), launch.find("will finish launching"));
    EXPECT_LT(launch.find("will finish launching"), launch.find("did finish launching"));

    Process second(root.path(), root.path() / "second.log", {"scribora-mac-extension://settings/languages"});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_TRUE(logShows("open request from another start: scribora-mac-extension://settings")) << contents(log);

    Process reopening(root.path(), root.path() / "third.log", {});
    EXPECT_EQ(reopening.waitForExit(), 0);
    EXPECT_TRUE(logShows("reopen request from another start")) << contents(log);

    first.signal(SIGINT);
    EXPECT_EQ(first.waitForExit(), 0);
    EXPECT_NE(contents(log).find("👋 Scribora"), std::string::npos) << contents(log);
    EXPECT_NE(contents(log).find("will terminate"), std::string::npos);
}

TEST_F(ExecutableTest, SigtermIsALogOutAndALaterStartThenRunsOnItsOwn) {
    {
        // With none running, the start's own link is the launch's open request.
        Process first(root.path(), log, {"scribora-mac-extension://editor?text=secret"});
        ASSERT_TRUE(logShows("did finish launching")) << contents(log);
        EXPECT_NE(contents(log).find("open request at launch: scribora-mac-extension://editor"), std::string::npos);
        EXPECT_EQ(contents(log).find("secret"), std::string::npos);
        first.signal(SIGTERM);
        EXPECT_EQ(first.waitForExit(), 0);
        EXPECT_NE(contents(log).find("will terminate"), std::string::npos) << contents(log);
    }
    // The socket of the ended instance does not stop a new one.
    const auto next = root.path() / "next.log";
    Process again(root.path(), next, {});
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (contents(next).find("did finish launching") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(contents(next).find("did finish launching"), std::string::npos) << contents(next);
    again.signal(SIGINT);
    EXPECT_EQ(again.waitForExit(), 0);
}

TEST_F(ExecutableTest, AFixtureThatCannotBeLoadedEndsTheStartWithAMessage) {
    const auto broken = root.path() / "broken.json";
    std::ofstream(broken) << "{\"name\": \"no bundle identifier\"}";
    Process start(root.path(), log, {}, std::string(AX_FIXTURES_DIR) + "/notes.json:" + broken.string());
    EXPECT_EQ(start.waitForExit(), 1);
    EXPECT_NE(contents(log).find("cannot load the desktop fixture " + broken.string()), std::string::npos)
        << contents(log);
    EXPECT_EQ(contents(log).find("did finish launching"), std::string::npos);
}

}  // namespace

// The built application as a process: a temporary root, one fixture
// application on its desktop, the log mirrored to a file.

#include "testing/FakeIdentityService.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "platform/appkit/InstanceChannel.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace executable_tests {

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
            std::string desktop = std::string(AX_FIXTURES_DIR) + "/textedit.json",
            std::vector<std::string> variables = {}) {
        std::vector<std::string> environment{"SCRIBORA_HOME=" + root.string(), "SCRIBORA_LOG_STDERR=1",
                                             "SCRIBORA_DESKTOP=" + desktop};
        environment.insert(environment.end(), variables.begin(), variables.end());
        // Backend addresses the test serves none for go to a closed loopback port.
        for (const char* name : {"SCRIBORA_API_BASE_URL", "SCRIBORA_TAMSEL_BASE_URL",
                                 "SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL", "SCRIBORA_GEOIP_URL",
                                 "SCRIBORA_EVENT_COLLECTOR_URL", "SCRIBORA_USAGE_ANALYTICS_URL",
                                 "SCRIBORA_TAMSEL_QA_BASE_URL", "SCRIBORA_CRASH_REPORT_DSN"}) {
            const std::string prefix = std::string(name) + "=";
            if (std::none_of(variables.begin(), variables.end(),
                             [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; })) {
                environment.push_back(prefix + (std::string(name) == "SCRIBORA_CRASH_REPORT_DSN"
                                                    ? "http://0123456789abcdef0123456789abcdef@127.0.0.1:9/1"
                                                    : "http://127.0.0.1:9/"));
            }
        }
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
    pid_t pid() const { return pid_; }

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

// Holds `condition` within `limit`? (Another process moves it.)
template <class Condition>
bool becomesTrue(Condition condition, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// A peer that connects to the running instance's socket and then says nothing.
int connectSilently(const fs::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socket.c_str());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Whether the process has a socket open (a start does only to hand over).
bool holdsASocket(pid_t pid) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
        if (fs::read_symlink(entry.path(), ignored).string().rfind("socket:", 0) == 0) return true;
    }
    return false;
}

using SteadyClock = std::chrono::steady_clock;
const std::string kTextEditFixture = std::string(AX_FIXTURES_DIR) + "/textedit.json";

class ExecutableTest : public ::testing::Test {
protected:
    fs::path instanceSocket() const {
        test_support::ScopedEnvironment home("SCRIBORA_HOME", root.path().string());
        return platform::appkit::InstanceChannel::socketPath(
            "com.scribora.desktop", fs::path(SCRIBORA_APP_EXECUTABLE).parent_path().parent_path().parent_path());
    }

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

TEST_F(ExecutableTest, AnUnexpectedLoginLinkIsDeclinedWithNobodyToAnswer) {
    // The key the application's own configuration resource names.
    test_support::FakeIdentityService identity("scribora-desktop");
    identity.addUser("custom-ada", {"uid-ada", "ada@example.com", std::nullopt});
    test_support::LoopbackServer backend;
    const std::vector<std::string> services{"SCRIBORA_IDENTITY_SERVICE_URL=" + identity.url(),
                                            "SCRIBORA_API_BASE_URL=" + backend.url("/")};
    Process first(root.path(), log, {}, kTextEditFixture, services);
    ASSERT_TRUE(logShows("did finish launching")) << contents(log);

    // No login page was opened: a page or process sends a link of its own.
    Process second(root.path(), root.path() / "second.log", {"scribora-mac-extension://login?token=custom-ada"},
                   kTextEditFixture, services);
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_TRUE(logShows("handleDeepLinkURL > login link declined by the user")) << contents(log);
    first.signal(SIGINT);
    EXPECT_EQ(first.waitForExit(), 0);

    EXPECT_TRUE(identity.requests().empty()) << "the link's token went to the identity service";
    EXPECT_TRUE(backend.requests("POST", "/api/auth/get-account-details").empty());
    EXPECT_EQ(contents(log).find("login successful"), std::string::npos);
    EXPECT_EQ(contents(log).find("custom-ada"), std::string::npos) << "the token reached the log";
    EXPECT_FALSE(fs::exists(root.path() / "Library/Keychains/4NQ7X2M5K9.com.scribora.desktop/signed-in-user"));
}

TEST_F(ExecutableTest, ASilentPeerHoldsUpNoStartAndSigtermStillEndsTheInstanceAtOnce) {
    Process first(root.path(), log, {});
    ASSERT_TRUE(logShows("did finish launching")) << contents(log);
    const int silent = connectSilently(instanceSocket());
    ASSERT_GE(silent, 0);

    const auto started = SteadyClock::now();
    Process second(root.path(), root.path() / "second.log", {"scribora-mac-extension://settings/languages"});
    EXPECT_EQ(second.waitForExit(), 0);
    EXPECT_LT(SteadyClock::now() - started, 3s) << "the start waited for the silent peer";
    EXPECT_TRUE(logShows("open request from another start: scribora-mac-extension://settings")) << contents(log);

    const int another = connectSilently(instanceSocket());
    ASSERT_GE(another, 0);
    first.signal(SIGTERM);
    const auto signalled = SteadyClock::now();
    EXPECT_EQ(first.waitForExit(), 0);
    EXPECT_LT(SteadyClock::now() - signalled, 1s) << "quitting waited on the silent peer";
    ::close(silent);
    ::close(another);
}

TEST_F(ExecutableTest, AStoppedInstanceEndsALaterStartWithAMessageAndSignalsStillEndIt) {
    Process first(root.path(), log, {});
    ASSERT_TRUE(logShows("did finish launching")) << contents(log);
    first.signal(SIGSTOP);

    const auto secondLog = root.path() / "second.log";
    const auto started = SteadyClock::now();
    Process second(root.path(), secondLog, {"scribora-mac-extension://settings/languages"});
    EXPECT_EQ(second.waitForExit(), 1);
    EXPECT_LT(SteadyClock::now() - started, 6s);
    EXPECT_NE(contents(secondLog).find("Scribora: cannot hand over to the running instance"), std::string::npos)
        << contents(secondLog);

    // Waiting on the stopped instance, a start still ends on SIGTERM.
    Process third(root.path(), root.path() / "third.log", {});
    ASSERT_TRUE(becomesTrue([&] { return holdsASocket(third.pid()); }));
    third.signal(SIGTERM);
    EXPECT_EQ(third.waitForExit(2s), 128 + SIGTERM);

    first.signal(SIGCONT);
    first.signal(SIGINT);
    EXPECT_EQ(first.waitForExit(), 0);
}

}  // namespace executable_tests

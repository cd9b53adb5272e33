// The built application as a process: a temporary root, one fixture
// application on its desktop, the log mirrored to a file.

#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/tracking/analytics/SystemInfoHelper.hpp"
#include "platform/appkit/InstanceChannel.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/services/EventCollector.hpp"
#include "platform/services/KeyboardShortcuts.hpp"
#include "testing/FakeIdentityService.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/RealTimeWait.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryDirectory.hpp"

#include <nlohmann/json.hpp>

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
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 90s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(20ms);
        }
    }
    // Control-C until it ends; the exit status, or none while it still runs.
    std::optional<int> quitWithControlC() {
        if (!test_support::quitsOnControlC(pid_, [this] { return exited_ || waitForExit(0ms); })) return std::nullopt;
        return status_;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    std::optional<int> status_;
};

// Holds `condition` within `limit`? (Another process moves it.)
template <class Condition>
bool becomesTrue(Condition condition, std::chrono::milliseconds limit = 90s) {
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
    bool logShows(const std::string& text, std::chrono::milliseconds limit = 90s) const {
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

    EXPECT_EQ(first.quitWithControlC(), 0);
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
    EXPECT_EQ(again.quitWithControlC(), 0);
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
    EXPECT_EQ(first.quitWithControlC(), 0);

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
    // Waiting on the silent peers would take at least the channel's peer
    // time-out; a loaded machine may take a while to end even without them.
    EXPECT_LT(SteadyClock::now() - signalled, platform::appkit::InstanceChannel::kPeerTimeout)
        << "quitting waited on the silent peer";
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
    // The hand-over's own time-out plus a start on a loaded machine.
    EXPECT_LT(SteadyClock::now() - started, platform::appkit::InstanceChannel::kPeerTimeout + 12s);
    EXPECT_NE(contents(secondLog).find("Scribora: cannot hand over to the running instance"), std::string::npos)
        << contents(secondLog);

    // Waiting on the stopped instance, a start still ends on SIGTERM.
    Process third(root.path(), root.path() / "third.log", {});
    ASSERT_TRUE(becomesTrue([&] { return holdsASocket(third.pid()); }));
    third.signal(SIGTERM);
    EXPECT_EQ(third.waitForExit(10s), 128 + SIGTERM);

    first.signal(SIGCONT);
    EXPECT_EQ(first.quitWithControlC(), 0);
}

TEST_F(ExecutableTest, AShortcutClearedBetweenTwoStartsStaysClearedWhenTheSecondMakesItsNames) {
    using platform::services::KeyboardShortcuts;
    // Starts the executable until it has registered the shortcuts' handlers, then quits it.
    const auto startAndQuit = [&](const fs::path& startLog) {
        Process app(root.path(), startLog, {});
        EXPECT_TRUE(becomesTrue([&] { return contents(startLog).find("> setupLoginItem()") != std::string::npos; }))
            << contents(startLog);
        EXPECT_EQ(app.quitWithControlC(), 0);
    };
    // The application's own defaults under this root, as the executable names them.
    test_support::ScopedEnvironment home("SCRIBORA_HOME", root.path().string());
    platform::foundation::UserDefaults::setStandardBundleIdentifier("com.scribora.desktop");
    const KeyboardShortcuts::Name paraphrasing("Paraphrasing_Open");
    const KeyboardShortcuts::Name correction("Correction_Open");
    namespace Flag = platform::services::ModifierFlag;

    startAndQuit(log);
    EXPECT_EQ(KeyboardShortcuts::getShortcut(paraphrasing),
              (platform::services::KeyboardShortcut{35, Flag::control | Flag::option})) << "the first start stored the default";
    KeyboardShortcuts::setShortcut(std::nullopt, paraphrasing);  // as the recorder's clear button does

    startAndQuit(root.path() / "second.log");
    EXPECT_EQ(KeyboardShortcuts::getShortcut(paraphrasing), std::nullopt) << "the default came back";
    EXPECT_TRUE(platform::foundation::UserDefaults::standard().object(KeyboardShortcuts::storageKey("Paraphrasing_Open")));
    EXPECT_EQ(KeyboardShortcuts::getShortcut(correction), (platform::services::KeyboardShortcut{8, Flag::control | Flag::option}));
    platform::foundation::UserDefaults::setStandardBundleIdentifier(std::nullopt);
}

// The servers behind the tracker, and what the application wrote about itself.
class ExecutableAnalyticsTest : public ExecutableTest {
protected:
    ExecutableAnalyticsTest() {
        usage.respond("POST", "/batch", test_support::ScriptedResponse::json("{}"));
        collector.respond("POST", "/", test_support::ScriptedResponse::json("{}"));
        reporter.respond("POST", "/api/1/store/", test_support::ScriptedResponse::json("{}"));
        // The signed-in user's stored profile, in the shared settings under this root.
        test_support::ScopedEnvironment home("SCRIBORA_HOME", root.path().string());
        Scribora::UserProfile profile;
        profile.uid = "uid-ada";
        profile.fullName = kAnalyticsName;
        profile.email = kAnalyticsEmail;
        const auto stored = profile.storedData();
        suite().set(Scribora::SettingsKey::srUserProfile,
                    platform::foundation::PropertyValue(platform::foundation::PropertyValue::Data(stored.begin(), stored.end())));
    }
    platform::foundation::UserDefaults suite() const {
        return platform::foundation::UserDefaults(Scribora::kAppGroupSuiteName);
    }
    std::vector<std::string> servers() const {
        return {"SCRIBORA_USAGE_ANALYTICS_URL=" + usage.url("/batch"), "SCRIBORA_EVENT_COLLECTOR_URL=" + collector.url("/"),
                "SCRIBORA_CRASH_REPORT_DSN=http://0123456789abcdef0123456789abcdef@127.0.0.1:" +
                    std::to_string(reporter.port()) + "/1"};
    }
    // Every usage-analytics entry and every behavioural event document received.
    std::vector<nlohmann::json> usageEntries() const {
        std::vector<nlohmann::json> entries;
        for (const auto& request : usage.requests("POST", "/batch")) {
            const auto batch = nlohmann::json::parse(request.body);
            for (const auto& entry : batch.at("entries")) entries.push_back(entry);
        }
        return entries;
    }
    std::vector<nlohmann::json> behaviouralEvents() const {
        std::vector<nlohmann::json> events;
        for (const auto& request : collector.requests("POST", "/")) {
            const auto batch = nlohmann::json::parse(request.body);
            for (const auto& event : batch.at("events")) {
                const auto payload = platform::services::base64URLDecode(event.value("eventBase64", ""));
                events.push_back(nlohmann::json::parse(payload.value_or("{}")).at("data"));
            }
        }
        return events;
    }
    // Everything the process wrote to its log store and to standard error.
    std::string writtenLogs() const {
        std::string text = contents(log);
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root.path() / "Library/Logs", ignored)) {
            if (entry.is_regular_file()) text += contents(entry.path());
        }
        return text;
    }

    static constexpr const char* kAnalyticsName = "Ada Lovelace";
    static constexpr const char* kAnalyticsEmail = "ada@example.com";
    test_support::LoopbackServer usage;
    test_support::LoopbackServer collector;
    test_support::LoopbackServer reporter;
};

// The value at a path of object keys; null where a key is missing, so that a
// missing field fails its expectation instead of reading past the object.
nlohmann::json fieldAt(const nlohmann::json& value, std::initializer_list<const char*> path) {
    const nlohmann::json* at = &value;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
    }
    return *at;
}

TEST_F(ExecutableAnalyticsTest, TheLaunchEventReachesBothServersAndTheUserOnlyTheCollectorsUserTable) {
    Process app(root.path(), log, {}, kTextEditFixture, servers());
    ASSERT_TRUE(logShows("did finish launching")) << contents(log);
    const auto launched = [](const nlohmann::json& item) {
        return item.value("type", item.value("event_name", "")) == "extension/user/launched_app";
    };
    ASSERT_TRUE(becomesTrue([&] {
        const auto entries = usageEntries();
        const auto events = behaviouralEvents();
        return std::any_of(entries.begin(), entries.end(), launched) && std::any_of(events.begin(), events.end(), launched);
    })) << contents(log);
    EXPECT_EQ(app.quitWithControlC(), 0) << contents(log);

    // Held back until both clients were set up, then sent.
    const auto written = contents(log);
    const auto cached = written.find("not configured yet > caching extension/user/launched_app");
    ASSERT_NE(cached, std::string::npos) << written;
    EXPECT_LT(cached, written.find("tracking cached event extension/user/launched_app"));

    const auto entries = usageEntries();
    const auto usageEvent = *std::find_if(entries.begin(), entries.end(), launched);
    EXPECT_EQ(fieldAt(usageEvent, {"properties", "extensionType"}), "macos-app-active");
    EXPECT_EQ(fieldAt(usageEvent, {"properties", "triggeredBy"}), "lifecycle");
    const auto events = behaviouralEvents();
    const auto behaviouralEvent = *std::find_if(events.begin(), events.end(), launched);
    EXPECT_FALSE(behaviouralEvent.dump().find("macos-app-active") != std::string::npos) << behaviouralEvent.dump();
    EXPECT_EQ(fieldAt(behaviouralEvent, {"user_prop", "__user_name"}), kAnalyticsName);
    EXPECT_EQ(fieldAt(behaviouralEvent, {"user_prop", "__user_email"}), kAnalyticsEmail);

    std::string usageBodies;
    for (const auto& request : usage.requests()) usageBodies += request.body;
    std::string reports;
    for (const auto& request : reporter.requests()) reports += request.body;
    const auto logs = writtenLogs();
    for (const char* secret : {kAnalyticsName, kAnalyticsEmail}) {
        EXPECT_EQ(usageBodies.find(secret), std::string::npos) << secret;
        EXPECT_EQ(reports.find(secret), std::string::npos) << secret;
        EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
    }
    if (const auto address = Scribora::SystemInfoHelper().macAddress()) {
        EXPECT_EQ(fieldAt(usageEvent, {"properties", "deviceId"}), *address);
        // The common properties go on the usage event only, so the behavioural
        // event names the device only if it carries an id of its own.
        const auto behaviouralDevice = fieldAt(behaviouralEvent, {"device_prop", "device_id"});
        EXPECT_TRUE(behaviouralDevice.is_null() || behaviouralDevice == *address) << behaviouralEvent.dump();
        EXPECT_NE(fieldAt(usageEvent, {"deviceId"}), *address);
        EXPECT_EQ(logs.find(*address), std::string::npos);
        EXPECT_EQ(reports.find(*address), std::string::npos);
    }
}

TEST_F(ExecutableAnalyticsTest, WithALocalServerNothingArrives) {
    {
        test_support::ScopedEnvironment home("SCRIBORA_HOME", root.path().string());
        suite().set(Scribora::SettingsKey::serverType, std::string("local"));
    }
    Process app(root.path(), log, {}, kTextEditFixture, servers());
    ASSERT_TRUE(logShows("did finish launching")) << contents(log);
    ASSERT_TRUE(logShows("configured > took")) << contents(log);
    EXPECT_EQ(app.quitWithControlC(), 0);
    EXPECT_TRUE(usage.requests().empty());
    EXPECT_TRUE(collector.requests().empty());
}

}  // namespace executable_tests

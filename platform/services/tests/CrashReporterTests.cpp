/*
 * Drives the crash reporter through its HTTP transport against loopback servers and checks what
 * arrives. A test puts the server's port into a DSN, starts a reporter, captures something and
 * calls flush, whose result says whether the queue emptied in time. Only after that are the
 * recorded requests read. The crash test uses two processes: a forked child dies from a signal and
 * leaves a file, and a second reporter in the parent sends it. Parent and child work in the same
 * temporary home, so both mean the same file.
 */
#include "platform/services/CrashReporter.hpp"
#include "platform/services/HTTPCrashReportTransport.hpp"

#include "testing/LoopbackServer.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::services {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackServer;
using test_support::ScriptedResponse;

// Goes out as the user part of the DSN and comes back in the X-Report-Key header.
constexpr const char* kCrashTestKey = "0123456789abcdef0123456789abcdef";
// The 7 is the last part of the DSN built below, so the two have to change together.
constexpr const char* kCrashTestStorePath = "/api/7/store/";
// The signal the crashing child raises. The address sanitizer keeps SIGSEGV
// for its own report, so that build crashes with a trap, which our handler
// catches the same way.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCrashTestSignal = SIGTRAP;
#else
constexpr int kCrashTestSignal = SIGSEGV;
#endif

std::string crashTestDSN(const LoopbackServer& server) {
    return "http://" + std::string(kCrashTestKey) + "@127.0.0.1:" + std::to_string(server.port()) + "/7";
}

// The crash handler stays off unless asked for, so only the forked child turns it on. The lambda
// uses this function's parameters by reference and moves the DSN out, so it must run before start
// returns.
void startCrashReporter(CrashReporter& reporter, std::string dsn, bool crashHandler = false) {
    reporter.start([&](CrashReporterOptions& options) {
        options.dsn = std::move(dsn);
        options.enableCrashHandler = crashHandler;
    });
}

// Sends run on real threads: these tests use the production dispatcher.
class CrashReporterTest : public ::testing::Test {
protected:
    // Declared first, so the home is in place before the server and any reporter, and outlives
    // them.
    test_support::TemporaryHome home;
    LoopbackServer server;
};

TEST_F(CrashReporterTest, AReportCarriesItsContextsAndTheUsersIdentifierOnly) {
    server.respond("POST", kCrashTestStorePath, ScriptedResponse::json("{}"));
    CrashReporter reporter(std::make_shared<HTTPCrashReportTransport>());
    startCrashReporter(reporter, crashTestDSN(server));

    reporter.setUser("user-17");
    reporter.setContext("Error", {{"Summary", "Write failed"}, {"Location", "Scribora/LogStorage:42 f()"}});
    reporter.setContext("Request", {{"status", "500"}});
    reporter.captureError({"NSURLErrorDomain", -1001, {{"text", "what the user wrote"}}, "timed out"});
    // Waiting here keeps the two reports in a known order, since they are told apart by position
    // below.
    ASSERT_TRUE(reporter.flush(10s));
    reporter.setUser(std::nullopt);
    reporter.captureMessage("NoEmail");
    ASSERT_TRUE(reporter.flush(10s));

    const auto requests = server.requests("POST", kCrashTestStorePath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("X-Report-Key"), kCrashTestKey);
    const auto first = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(first["user"], (nlohmann::json{{"id", "user-17"}}));
    EXPECT_EQ(first["contexts"]["Request"]["status"], "500");
    EXPECT_EQ(first["contexts"]["Error"]["Summary"], "Write failed");
    EXPECT_EQ(first["error"]["code"], -1001);
    // Searches the raw body, so the text would be found under whatever key it was sent.
    EXPECT_EQ(requests[0].body.find("what the user wrote"), std::string::npos);
    EXPECT_TRUE(first["system"].contains("arch"));
    const auto second = nlohmann::json::parse(requests[1].body);
    EXPECT_FALSE(second.contains("user"));
    EXPECT_EQ(second["message"], "NoEmail");
}

TEST_F(CrashReporterTest, FlushGivesUpAfterItsTimeOutAndNothingIsSentAfterClose) {
    ScriptedResponse stalled;
    // Longer than any wait in this test, so no answer can arrive before flush gives up.
    stalled.delay = 60s;
    server.respond("POST", kCrashTestStorePath, stalled);
    CrashReporter reporter(std::make_shared<HTTPCrashReportTransport>());
    startCrashReporter(reporter, crashTestDSN(server));
    reporter.captureMessage("Stalled");

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(reporter.flush(1s));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 1s);
    // Far below the 60 seconds of the stalled answer, so flush ended by its own limit.
    EXPECT_LT(waited, 30s);

    reporter.close();
    reporter.captureMessage("After close");
    // After close nothing counts as waiting: neither the stalled report nor the message captured
    // too late.
    EXPECT_TRUE(reporter.flush(1s));
    server.stop();
    // The stalled POST may or may not have been recorded, so zero and one are both right. Two
    // would mean that the late message went out.
    EXPECT_LE(server.requestCount(), 1u);
}

TEST_F(CrashReporterTest, SendsOnlyToItsOwnAddress) {
    LoopbackServer elsewhere;
    elsewhere.respond("POST", kCrashTestStorePath, ScriptedResponse::json("{}"));
    // Status 307 keeps method and body, so a client that followed it would post the whole report
    // to the other server.
    server.respond("POST", kCrashTestStorePath,
                   ScriptedResponse::redirect(elsewhere.url(kCrashTestStorePath), 307));
    CrashReporter redirected(std::make_shared<HTTPCrashReportTransport>());
    startCrashReporter(redirected, crashTestDSN(server));
    redirected.captureMessage("Redirected");
    // The report stays queued: a redirect elsewhere counts as a failed send.
    EXPECT_FALSE(redirected.flush(10s));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(elsewhere.requestCount(), 0u);

    CrashReporter plain(std::make_shared<HTTPCrashReportTransport>());
    startCrashReporter(plain, std::string("http://") + kCrashTestKey + "@reports.example/7");
    plain.captureMessage("Nowhere");
    EXPECT_FALSE(plain.flush(1s));
}

TEST_F(CrashReporterTest, ACrashLeavesAReportThatTheNextStartDelivers) {
    // Worked out before the fork, so the parent knows where to look once the child is gone.
    const auto pending = HTTPCrashReportTransport::pendingCrashReportPath();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner, or the remaining tests would run twice. It
    // ends by the signal, or by _exit if the signal does not kill it.
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        CrashReporter crashing(std::make_shared<HTTPCrashReportTransport>());
        // No address: nothing leaves the child but the file.
        startCrashReporter(crashing, std::string("http://") + kCrashTestKey + "@127.0.0.1:1/7", true);
        ::raise(kCrashTestSignal);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A handler that swallowed the signal would let the child reach _exit(0), and this would be
    // false. So the handler has to write its file and still let the signal end the process.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), kCrashTestSignal);
    ASSERT_TRUE(std::filesystem::exists(pending));

    server.respond("POST", kCrashTestStorePath, ScriptedResponse::json("{}"));
    CrashReporter next(std::make_shared<HTTPCrashReportTransport>());
    startCrashReporter(next, crashTestDSN(server));
    // Nothing is captured in this process, so the one request must come from the file.
    ASSERT_TRUE(next.flush(10s));
    const auto requests = server.requests("POST", kCrashTestStorePath);
    ASSERT_EQ(requests.size(), 1u);
    const auto report = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(report["kind"], "crash");
    EXPECT_EQ(report["signal"], kCrashTestSignal);
    // The file goes once it is delivered, otherwise each later start would send the same crash
    // again.
    EXPECT_FALSE(std::filesystem::exists(pending));
}

}  // namespace
}  // namespace platform::services

/*
 * Checks the two halves of the log export: gathering entries as text, and writing text to the file
 * picked in a save panel. Entries go into the log store with times reckoned back from the test
 * clock, and a task driven by the test loop collects them. The save tests script the panel's
 * answer first, then call showSaveSheet and look at the file, the panel history or the error
 * reports.
 */
#include "Scribora/settings-store/tests/SettingsTestEnvironment.hpp"

#include "Scribora/settings-store/LogStorage.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "testing/FileContents.hpp"
#include "testing/system/RecordingTracker.hpp"

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using namespace std::chrono_literals;
using platform::appkit::FilePanel;
using test_support::readFile;

class LogStorageTests : public testing::SettingsTest {
protected:
    // Scripted answers and the panel history are reached through static calls and outlive a test,
    // so they are reset on both sides of each one; a leftover record would upset the check for
    // exactly one panel.
    LogStorageTests() { FilePanel::resetForTesting(); }
    ~LogStorageTests() override { FilePanel::resetForTesting(); }

    void seed(foundation::LogLevel level, std::string subsystem, std::string category, std::string message,
              runtime::Duration ago) {
        foundation::LogStore().append({platform::runtime::wallNow() - ago, level, std::move(subsystem),
                                       std::move(category), std::move(message)});
    }

    std::string collect() {
        // The result is read only after the loop has run idle, since the loop is what carries the
        // collecting forward.
        auto task = LogStorage().collectLogEntries();
        loop.runUntilIdle();
        return task.result();
    }
};

TEST_F(LogStorageTests, ExportsTheLastDayOfOwnEntriesAndOtherSubsystemsErrors) {
    // The clock has to move before seeding, as seed subtracts each age from the present: 2h before
    // 00:00:05.123 on the 3rd gives 22:00:05.123 on the 2nd.
    loop.advance(48h + 5'123ms);  // now: 2026-01-03 00:00:05.123Z
    seed(foundation::LogLevel::info, "com.scribora.desktop", "Settings", "too old", 24h + 1s);
    seed(foundation::LogLevel::debug, "com.scribora.desktop", "AXMonitor", "🔔 focus > changed", 2h);
    // Other subsystems' entries are taken at error and fault level; debug and notice ones like
    // these two are dropped, while the application's own are kept down to debug.
    seed(foundation::LogLevel::debug, "SRNetworking", "HTTP", "left out", 90min);
    seed(foundation::LogLevel::notice, "SRNetworking", "HTTP", "left out too", 80min);
    seed(foundation::LogLevel::info, "com.scribora.desktop", "Settings", "first line\nsecond line", 1h);
    seed(foundation::LogLevel::notice, "com.scribora.desktop", "Checker", "started", 30min);
    seed(foundation::LogLevel::fault, "JavascriptRuntime", "Runtime", "context lost", 2ms);
    seed(foundation::LogLevel::error, "MXCore", "TextField", "❌ engine failed", 1ms);

    // Lines come oldest first, a message's own line break stays as it is, and no line break
    // follows the last entry.
    EXPECT_EQ(collect(),
              "· 2026-01-02 22:00:05.123Z com.scribora.desktop [AXMonitor] 🔔 focus > changed\n"
              "• 2026-01-02 23:00:05.123Z com.scribora.desktop [Settings] first line\nsecond line\n"
              "⌾ 2026-01-02 23:30:05.123Z com.scribora.desktop [Checker] started\n"
              "💥 2026-01-03 00:00:05.121Z JavascriptRuntime [Runtime] context lost\n"
              "⚠️ 2026-01-03 00:00:05.122Z MXCore [TextField] ❌ engine failed");
}

TEST_F(LogStorageTests, PrivateArgumentsStayRedacted) {
    const foundation::Logger logger("com.scribora.desktop", "AccountController");
    // Only the argument marked public is written out; the plain %s one is replaced by a marker in
    // the collected text.
    logger.info("🔑 %{public}s > signed in as %s", "login(token:)", "someone@example.org");
    const std::string text = collect();
    EXPECT_NE(text.find("🔑 login(token:) > signed in as <private>"), std::string::npos) << text;
    EXPECT_EQ(text.find("someone@example.org"), std::string::npos);
}

TEST_F(LogStorageTests, NothingTakenGivesAnEmptyText) {
    seed(foundation::LogLevel::info, "SRNetworking", "HTTP", "not ours", 1min);
    EXPECT_EQ(collect(), "");
}

TEST_F(LogStorageTests, SavesToTheChosenFile) {
    const auto target = home.root() / "Desktop" / "Scribora Logs.log";
    std::filesystem::create_directories(target.parent_path());
    FilePanel::scriptAnswer(FilePanel::Answer::choose(foundation::URL::fileURL(target)));
    EXPECT_TRUE(LogStorage().showSaveSheet("• line one\n⚠️ line two"));
    EXPECT_EQ(readFile(target), "• line one\n⚠️ line two");

    ASSERT_EQ(FilePanel::history().size(), 1u);
    const auto& record = FilePanel::history()[0];
    EXPECT_TRUE(record.isSavePanel);
    EXPECT_EQ(record.nameFieldStringValue, "Scribora Logs.log");
    EXPECT_EQ(record.title, "SettingsTabGeneralButtonTitleExportLogs");  // the key: no text in this table
}

TEST_F(LogStorageTests, CancelledPanelWritesAndReportsNothing) {
    test_support::ScopedTracker tracker;
    // Cancelling returns false just as a failed write does; the empty report list is what tells
    // the two apart.
    FilePanel::scriptAnswer(FilePanel::Answer::cancelled());
    EXPECT_FALSE(LogStorage().showSaveSheet("content"));
    EXPECT_TRUE(tracker->errorReports().empty());
    EXPECT_FALSE(std::filesystem::exists(home.root() / "Scribora Logs.log"));
}

TEST_F(LogStorageTests, FailedWriteIsReportedNotTakenForSuccess) {
    test_support::ScopedTracker tracker;
    // The gone folder is never created, so the write fails although the panel gave an answer.
    const auto missingFolder = home.root() / "gone" / "Scribora Logs.log";
    FilePanel::scriptAnswer(FilePanel::Answer::choose(foundation::URL::fileURL(missingFolder)));
    EXPECT_FALSE(LogStorage().showSaveSheet("content"));
    const auto reports = tracker->errorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Write to file failed");
    EXPECT_EQ(reports[0].location.file, "Scribora/LogStorage");
    EXPECT_EQ(reports[0].location.function, "showSaveSheet(content:)");
    EXPECT_FALSE(reports[0].error.empty());
}

}  // namespace
}  // namespace Scribora

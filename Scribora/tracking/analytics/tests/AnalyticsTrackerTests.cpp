#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"

#include "JavascriptRuntime/JSPromiseError.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/services/CrashReporter.hpp"
#include "testing/RecordingCrashReportTransport.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
namespace services = platform::services;

const SourceLocation kReportSite{"Scribora/LogStorage", "showSaveSheet(content:)", 42};
constexpr const char* kReportSiteText = "Scribora/LogStorage:42 showSaveSheet(content:)";

class AnalyticsTrackerTest : public ::testing::Test {
protected:
    AnalyticsTrackerTest() {
        SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName));
        foundation::Bundle::setMain(test_support::makeBundle(
            home.root() / "Scribora.app", {{"CFBundleIdentifier", "com.scribora.desktop"},
                                           {"CFBundleShortVersionString", "3.1.9"}}));
    }
    ~AnalyticsTrackerTest() override {
        foundation::Bundle::setMain(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
    }

    void storeLatestVersion(const std::string& version) {
        SettingsStore::shared().defaults().set(SettingsKey::latestAppVersion, version);
    }

    test_support::TemporaryHome home;
    std::shared_ptr<test_support::RecordingCrashReportTransport> transport =
        std::make_shared<test_support::RecordingCrashReportTransport>();
    std::shared_ptr<services::CrashReporter> reporter = std::make_shared<services::CrashReporter>(transport);
    AnalyticsTracker tracker{reporter, "https://0123456789abcdef0123456789abcdef@reports.example/7"};
    foundation::LogCapture logs;
};

TEST_F(AnalyticsTrackerTest, AnOutdatedVersionOnlySaysSoAndOtherVersionsReport) {
    struct Row {
        std::optional<std::string> latest;
        bool reported;
    };
    const Row rows[] = {{"3.2.0", false}, {"3.1.10", false}, {"3.1.9", true}, {"3.1.8", true},
                        {"latest", true}, {std::nullopt, true}};
    tracker.configureCrashReporter();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.latest.value_or("none"));
        if (row.latest) storeLatestVersion(*row.latest);
        else SettingsStore::shared().defaults().removeObject(SettingsKey::latestAppVersion);
        logs.clear();
        const auto sentBefore = transport->sent().size();

        tracker.reportAndLogError("Write to file failed", std::runtime_error("disk full"), std::nullopt, std::nullopt,
                                  kReportSite);
        tracker.reportAndLogErrorEvent("No e-mail given", "IncompleteLoginParameters", std::nullopt, kReportSite);

        EXPECT_EQ(isRunningOutdatedAppVersion(), !row.reported);
        EXPECT_EQ(transport->sent().size() - sentBefore, row.reported ? 2u : 0u);
        if (row.reported) {
            EXPECT_TRUE(logs.contains("❌ Write to file failed"));
            EXPECT_FALSE(logs.contains("not reported"));
        } else {
            ASSERT_EQ(logs.entries().size(), 2u);
            for (const auto& entry : logs.entries()) {
                EXPECT_EQ(entry.level, foundation::LogLevel::info);
                EXPECT_EQ(entry.message, "🔍⚠️ <private> > not reported because app version is outdated");
            }
        }
    }
}

TEST_F(AnalyticsTrackerTest, ReportsCarryTheErrorContextAndTheCallersOwn) {
    struct Row {
        const char* name;
        bool textForm;
        std::optional<std::string> traceID;
        std::optional<ErrorContext> context;
        services::CrashContext expectedError;
        std::map<std::string, services::CrashContext> expectedOthers;
    };
    const Row rows[] = {
        {"error form", false, "trace-1", std::nullopt,
         {{"Summary", "Write failed"}, {"Location", kReportSiteText}, {"Error", "disk full"}, {"traceID", "trace-1"}},
         {}},
        {"error form, context Error merged", false, std::nullopt,
         ErrorContext{"Error", {{"Summary", "replaced"}, {"path", "/tmp"}}},
         {{"Summary", "replaced"}, {"Location", kReportSiteText}, {"Error", "disk full"}, {"path", "/tmp"}},
         {}},
        {"error form, context beside", false, std::nullopt, ErrorContext{"Request", {{"status", "500"}}},
         {{"Summary", "Write failed"}, {"Location", kReportSiteText}, {"Error", "disk full"}},
         {{"Request", {{"status", "500"}}}}},
        {"text form", true, std::nullopt, ErrorContext{"Login", {{"step", "token"}}},
         {{"Summary", "Write failed"}, {"Location", kReportSiteText}, {"Error", "NoEmail"}},
         {{"Login", {{"step", "token"}}}}},
    };
    tracker.configureCrashReporter();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto recording = std::make_shared<test_support::RecordingCrashReportTransport>();
        auto rowReporter = std::make_shared<services::CrashReporter>(recording);
        AnalyticsTracker rowTracker(rowReporter, "https://0123456789abcdef0123456789abcdef@reports.example/7");
        rowTracker.configureCrashReporter();
        logs.clear();
        if (row.textForm) {
            rowTracker.reportAndLogErrorEvent("Write failed", "NoEmail", row.context, kReportSite);
        } else {
            rowTracker.reportAndLogError("Write failed", std::runtime_error("disk full"), row.traceID, row.context,
                                         kReportSite);
        }
        const auto reports = recording->sent();
        ASSERT_EQ(reports.size(), 1u);
        const auto& sent = reports[0];
        auto expectedContexts = row.expectedOthers;
        expectedContexts["Error"] = row.expectedError;
        EXPECT_EQ(sent.contexts, expectedContexts);
        ASSERT_EQ(logs.entries().size(), 1u);
        EXPECT_EQ(logs.entries()[0].level, foundation::LogLevel::error);
        if (row.textForm) {
            EXPECT_EQ(sent.message, "NoEmail");
            EXPECT_FALSE(sent.error);
            EXPECT_EQ(logs.entries()[0].message, std::string("❌ NoEmail\n\tWrite failed\n\t") + kReportSiteText);
        } else {
            ASSERT_TRUE(sent.error);
            EXPECT_EQ(sent.error->description, "disk full");
            EXPECT_EQ(logs.entries()[0].message, std::string("❌ Write failed\n\t") + kReportSiteText + "\n\tdisk full");
        }
    }
}

TEST_F(AnalyticsTrackerTest, ConnectionAndTimeoutErrorsAreLoggedButNotSent) {
    tracker.configureCrashReporter();
    const std::pair<nlohmann::json, bool> rows[] = {
        {{{"reason", "ConnectionError"}}, false}, {{{"reason", "TimeoutError"}}, false},
        {{{"reason", "ServerError"}}, true},      {{{"reason", 3}}, true},
        {nlohmann::json::object(), true},
    };
    for (const auto& [userInfo, sent] : rows) {
        SCOPED_TRACE(userInfo.dump());
        logs.clear();
        const auto before = transport->sent().size();
        try {
            throw JavascriptRuntime::JSPromiseError("SRNetworking.NetworkingError", 2, userInfo);
        } catch (const std::exception& error) {
            tracker.reportAndLogError("Request failed", error, std::nullopt, std::nullopt, kReportSite);
        }
        EXPECT_TRUE(logs.contains("❌ Request failed"));
        ASSERT_EQ(transport->sent().size() - before, sent ? 1u : 0u);
        if (sent) {
            EXPECT_EQ(transport->sent().back().error->userInfo, userInfo);
        }
    }
}

TEST_F(AnalyticsTrackerTest, ALocalServerKeepsTheReporterStopped) {
    SettingsStore::shared().setServerType("local");
    tracker.configureCrashReporter();
    EXPECT_FALSE(reporter->isStarted());
    EXPECT_TRUE(logs.contains("🔍 <private> > disabled for local server"));
    tracker.reportAndLogErrorEvent("Still logged", "NoEmail", std::nullopt, kReportSite);
    EXPECT_TRUE(logs.contains("❌ NoEmail"));
    EXPECT_TRUE(transport->sent().empty());

    SettingsStore::shared().setServerType("other");
    tracker.configureCrashReporter();
    ASSERT_TRUE(reporter->isStarted());
    EXPECT_TRUE(logs.contains("🔍 <private> > configured"));
    const auto options = *reporter->options();
    EXPECT_EQ(options.dsn, "https://0123456789abcdef0123456789abcdef@reports.example/7");
    EXPECT_FALSE(options.debug);
    EXPECT_EQ(options.sampleRate, 1.0);
    EXPECT_TRUE(options.attachStacktrace && options.enableCrashHandler && options.enableMetricKit &&
                options.swiftAsyncStacktraces);
    EXPECT_FALSE(options.enableCaptureFailedRequests || options.enableNetworkTracking || options.enableSwizzling ||
                 options.enableAppHangTracking);
    EXPECT_EQ(options.tracesSampleRate, 1.0);
    EXPECT_EQ(options.profileSessionSampleRate, 1.0);

    tracker.disableTracking();
    EXPECT_FALSE(reporter->isStarted());
    EXPECT_EQ(transport->closes(), 1);
    tracker.enableTracking();
    EXPECT_TRUE(reporter->isStarted());
}

TEST_F(AnalyticsTrackerTest, TheReportsUserIsTheSignedInIdentifierOnly) {
    tracker.configureCrashReporter();
    UserProfile profile;
    profile.uid = "user-17";
    profile.email = "ada@example.com";
    UserProfile::store(profile);

    tracker.updateCrashReporterUser(true);
    tracker.reportAndLogErrorEvent("m", "NoEmail", std::nullopt, kReportSite);
    tracker.updateCrashReporterUser(false);
    tracker.reportAndLogErrorEvent("m", "NoEmail", std::nullopt, kReportSite);
    UserProfile::store(UserProfile{});
    tracker.updateCrashReporterUser(true);
    tracker.reportAndLogErrorEvent("m", "NoEmail", std::nullopt, kReportSite);
    UserProfile::store(std::nullopt);

    const auto sent = transport->sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].userID, "user-17");
    EXPECT_EQ(sent[1].userID, std::nullopt);
    EXPECT_EQ(sent[2].userID, std::nullopt);
}

}  // namespace
}  // namespace Scribora

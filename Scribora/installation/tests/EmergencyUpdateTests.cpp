#include "Scribora/account/Alerts.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/installation/EmergencyUpdate.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "Scribora/settings-store/BackgroundExecutor.hpp"
#include "backend/networking/BackendHosts.hpp"

#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace appkit = platform::appkit;
using Scribora::EmergencyUpdate;
using Scribora::TrackerEvent;

constexpr const char* kContentsPath = "/api/tolvo/apps/MacOSApp/client-contents";

std::string versionDocument(const std::string& remoteConfig) {
    return R"({"data":{"Version":{"content":{"remoteConfig":)" + remoteConfig + "}}}}";
}
std::string rule(const std::string& minimum, const std::string& macOS, const std::string& force) {
    return R"({"minimumSupportedAppVersion":")" + minimum + R"(","macOSVersion":")" + macOS + R"(","force":)" + force +
           "}";
}

// The running version 2.5.0 on macOS 14.2.0, the document served on loopback.
class EmergencyUpdateTest : public testing::Test {
protected:
    EmergencyUpdateTest() {
        installation_tests::makeAppBundle(home.root() / "Applications" / "Scribora.app");
        foundation::Bundle::setMain(foundation::Bundle::open(home.root() / "Applications" / "Scribora.app"));
        appkit::Alert::resetForTesting();
        appkit::Workspace::shared().resetForTesting();
        appkit::Workspace::shared().setOpenHandler([](const foundation::URL&) { return true; });
        appkit::Application::shared().resetForTesting();
        appkit::Application::shared().setTerminationHandler([this] { ++terminations; });
    }
    ~EmergencyUpdateTest() override {
        foundation::Bundle::setMain(std::nullopt);
        appkit::Alert::resetForTesting();
        appkit::Workspace::shared().resetForTesting();
        appkit::Application::shared().resetForTesting();
        Scribora::Alerts::isShowingAlert = false;
    }

    void check() {
        auto task = runtime::spawn(Scribora::backgroundExecutor(), [] { return EmergencyUpdate::checkForEmergencyUpdate(); });
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task));
        loop.runUntilIdle();
    }
    std::vector<TrackerEvent> events() const {
        std::vector<TrackerEvent> names;
        for (const auto& event : tracker->events()) names.push_back(event.event);
        return names;
    }

    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    foundation::LogCapture logs;
    test_support::LoopbackServer server;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
    foundation::ProcessEnvironment::Override macOS{{.operatingSystemVersion = foundation::OperatingSystemVersion{14, 2, 0}}};
    int terminations = 0;
};

TEST_F(EmergencyUpdateTest, PromptsBelowTheMinimumOnASupportedSystem) {
    struct Case {
        const char* name;
        std::string remoteConfig;
        std::vector<std::string> buttons;  // empty: no prompt
    };
    const std::vector<Case> cases = {
        {"minimum equal to the running version", rule("2.5.0", "14.2.0", "false"), {}},
        {"minimum one patch higher", rule("2.5.1", "14.2.0", "false"), {"Install update", "Later"}},
        {"macOS one minor higher", rule("2.5.1", "14.3.0", "false"), {}},
        {"forced", rule("2.5.1", "14.2", "true"), {"Install update"}},
        {"a single number reads as major", rule("3", "14", "false"), {"Install update", "Later"}},
        {"a third piece that is no number is dropped", rule("2.5.1-beta", "14.2.0", "false"), {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        appkit::Alert::resetForTesting();
        server.respond("GET", kContentsPath, test_support::ScriptedResponse::json(versionDocument(row.remoteConfig)));
        check();
        if (row.buttons.empty()) {
            EXPECT_TRUE(appkit::Alert::history().empty());
            continue;
        }
        ASSERT_EQ(appkit::Alert::history().size(), 1u);
        const auto& alert = appkit::Alert::history().front();
        EXPECT_EQ(alert.buttonTitles, row.buttons);
        EXPECT_EQ(alert.alertStyle, appkit::AlertStyle::warning);
        EXPECT_EQ(alert.messageText, "Important update");
        EXPECT_EQ(alert.informativeText,
                  "This version of Scribora no longer works. Please install the update to keep checking your texts.");
    }
    EXPECT_EQ(server.requests().back().query, "tolvoContents=Version");
    EXPECT_TRUE(logs.contains("skipping because macOS"));
    EXPECT_TRUE(tracker->errorReports().empty());
}

TEST(EmergencyUpdateRule, DescribesItselfForTheLog) {
    const EmergencyUpdate::SupportedMinimum minimum{{2, 5, 1}, {14, 2, 0}, true};
    EXPECT_EQ(minimum.description(), "\t- Minimum app version:    2.5.1 \n\t- Oldest supported macOS: 14.2.0\n"
                                     "\t- Force update:           true");
}

TEST_F(EmergencyUpdateTest, ADocumentThatDoesNotDecodeIsReported) {
    const std::vector<test_support::ScriptedResponse> bodies = {
        test_support::ScriptedResponse::json(versionDocument(R"({"minimumSupportedAppVersion":"9","macOSVersion":"1"})")),
        test_support::ScriptedResponse::json(versionDocument(rule("9", "1", R"("true")"))),
        test_support::ScriptedResponse::json(versionDocument(rule("beta", "1", "true"))),
        test_support::ScriptedResponse::json("<html>Service unavailable</html>", 503),
    };
    for (std::size_t index = 0; index < bodies.size(); ++index) {
        SCOPED_TRACE(index);
        server.respond("GET", kContentsPath, bodies[index]);
        check();
        ASSERT_EQ(tracker->errorReports().size(), index + 1);
        EXPECT_EQ(tracker->errorReports().back().message, "🚑 Decoding remote config failed");
        EXPECT_EQ(tracker->errorReports().back().location.file, "Scribora/EmergencyUpdate");
    }
    EXPECT_TRUE(appkit::Alert::history().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(EmergencyUpdateTest, AnUnreachableServerOnlyLogsAndAShowingAlertShowsNothing) {
    test_support::LoopbackServer closed;
    const auto closedURL = closed.url("/");
    closed.stop();
    {
        SRNetworking::BackendHosts::Override unreachable{SRNetworking::BackendHosts::allAt(closedURL)};
        check();
    }
    EXPECT_TRUE(logs.contains("> Failed to fetch remote config:\n"));
    EXPECT_TRUE(tracker->errorReports().empty());

    server.respond("GET", kContentsPath, test_support::ScriptedResponse::json(versionDocument(rule("3", "1", "false"))));
    Scribora::Alerts::isShowingAlert = true;
    check();
    EXPECT_TRUE(appkit::Alert::history().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(EmergencyUpdateTest, EachAnswerSendsItsEventAndInstallOpensTheDownloadPageAndAsksToQuit) {
    server.respond("GET", kContentsPath, test_support::ScriptedResponse::json(versionDocument(rule("3", "1", "false"))));
    appkit::Alert::scriptAnswer(appkit::Alert::Answer::button(1));
    check();
    EXPECT_EQ(events(), (std::vector{TrackerEvent::shown_emergency_update_alert,
                                     TrackerEvent::shown_emergency_update_alert_skip}));
    EXPECT_TRUE(appkit::Workspace::shared().openedURLs().empty());
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(Scribora::Alerts::isShowingAlert);

    appkit::Alert::scriptAnswer(appkit::Alert::Answer::button(0));
    check();
    ASSERT_EQ(events().size(), 4u);
    EXPECT_EQ(events()[3], TrackerEvent::shown_emergency_update_alert_install);
    ASSERT_EQ(appkit::Workspace::shared().openedURLs().size(), 1u);
    EXPECT_EQ(appkit::Workspace::shared().openedURLs()[0].absoluteString(),
              "https://" + Scribora::AppConstants::webHost() + "/app/mac");
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(Scribora::Alerts::isShowingAlert);
    for (const auto& event : tracker->events()) EXPECT_EQ(event.context, Scribora::TrackerEventContext::alert);
}

}  // namespace

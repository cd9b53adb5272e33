#include "Scribora/installation/launch-agents/InstallHelper.hpp"
#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"

#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/FileContents.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using Scribora::InstallHelper;
using Scribora::LaunchAgentHelper;
using Kind = Scribora::LaunchAgentHelper::AgentKind;
using Dictionary = foundation::PropertyValue::Dictionary;
using Array = foundation::PropertyValue::Array;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> agentLines(const foundation::LogCapture& logs) {
    std::vector<std::string> lines;
    for (const auto& entry : logs.entries()) {
        if (entry.category == "LaunchAgentHelper") lines.push_back(entry.message);
    }
    return lines;
}

// A main bundle in a fresh root that ships the uninstall helper of `build`
// (none: no CFBundleVersion).
class LaunchAgentsTest : public testing::Test {
protected:
    LaunchAgentsTest() : scopedRunner(runner) {
        LaunchAgentHelper::resetForTesting();
        mainBundle = home.root() / "Downloads" / "Scribora.app";
        test_support::makeBundle(mainBundle / "Contents",
                                 {{"CFBundleIdentifier", "com.scribora.desktop"}, {"CFBundleName", "Scribora"}});
        shipHelper("7");
        foundation::Bundle::setMain(foundation::Bundle::open(mainBundle));
    }
    ~LaunchAgentsTest() override {
        foundation::Bundle::setMain(std::nullopt);
        LaunchAgentHelper::resetForTesting();
    }

    fs::path shipped() const { return mainBundle / "Contents/Library/LaunchAgents/Scribora Uninstall Helper.app"; }
    fs::path copy() const { return foundation::applicationSupportDirectory() / "Scribora/Scribora Uninstall Helper.app"; }
    fs::path plist() const { return foundation::libraryDirectory() / "LaunchAgents/com.scribora.desktop.UninstallHelper.plist"; }

    void shipHelper(std::optional<std::string> build, const std::string& contents = "helper") {
        Dictionary info{{"CFBundleIdentifier", "com.scribora.desktop.UninstallHelper"}};
        if (build) info["CFBundleVersion"] = *build;
        test_support::makeBundle(shipped() / "Contents", info);
        test_support::writeFile(shipped() / "Contents/MacOS/Scribora Uninstall Helper", contents);
    }
    void placeCopy(std::optional<std::string> build, const std::string& contents = "old helper") {
        Dictionary info;
        if (build) info["CFBundleVersion"] = *build;
        test_support::makeBundle(copy() / "Contents", info);
        test_support::writeFile(copy() / "Contents/MacOS/Scribora Uninstall Helper", contents);
    }
    std::vector<foundation::ProcessLaunch> quarantineRuns() const {
        std::vector<foundation::ProcessLaunch> runs;
        for (const auto& run : runner.runs()) {
            if (run.executable == platform::services::systemToolPath("/usr/bin/xattr")) runs.push_back(run);
        }
        return runs;
    }

    test_support::TemporaryHome home;
    test_support::ScopedTracker tracker;
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
    foundation::LogCapture logs;
    fs::path mainBundle;
};

TEST_F(LaunchAgentsTest, FirstStartCopiesTheHelperWritesTheAgentAndLoadsIt) {
    LaunchAgentHelper::setupUninstallHelper();

    EXPECT_EQ(test_support::readFile(copy() / "Contents/MacOS/Scribora Uninstall Helper"), "helper");
    ASSERT_EQ(quarantineRuns().size(), 1u);
    EXPECT_EQ(quarantineRuns()[0].arguments, (std::vector<std::string>{"-d", "com.apple.quarantine", copy().string()}));

    const auto written = foundation::readPropertyListFile(plist());
    ASSERT_TRUE(written && written->dictionary());
    const auto expectedExecutable = (copy() / "Contents/MacOS/Scribora Uninstall Helper").string();
    EXPECT_EQ(*written->dictionary(),
              (Dictionary{{"Label", "com.scribora.desktop.UninstallHelper"},
                          {"ProgramArguments", Array{expectedExecutable}},
                          {"KeepAlive", false},
                          {"RunAtLoad", false},
                          {"WatchPaths", Array{(foundation::localApplicationsDirectory() / "Scribora.app/Contents/MacOS/Scribora").string(),
                                               (foundation::trashDirectory() / "Scribora.app/Contents/MacOS/Scribora").string()}}}));
    EXPECT_EQ(fs::status(plist().parent_path()).permissions(), fs::perms(0755));

    ASSERT_EQ(runner.detachedStarts().size(), 1u);
    const auto load = runner.detachedStarts()[0];
    EXPECT_EQ(load.executable, platform::services::systemToolPath("/bin/launchctl"));
    EXPECT_EQ(load.arguments, (std::vector<std::string>{"load", plist().string()}));
    EXPECT_THAT(agentLines(logs),
                ElementsAre(HasSubstr("🕶️ copyAgentBundleToAppSupportFolderIfNeeded(for:) > Copied agent to file://"),
                            HasSubstr("🕶️ writeUninstallHelperPlistIfNeeded(to:) > Wrote agent Plist to file://"),
                            "🕶️ setupUninstallHelper() > Launched agent", "🕶️ setupUninstallHelper() > Complete"));
    EXPECT_TRUE(tracker->errorReports().empty());

    // The same load, run by the launchd tool, puts the job in its table.
    ASSERT_TRUE(foundation::PosixProcessRunner().run(load).succeeded());
    const auto listed = foundation::PosixProcessRunner().run({platform::services::systemToolPath("/bin/launchctl"), {"list"}});
    EXPECT_THAT(listed.standardOutput, HasSubstr("-\t0\tcom.scribora.desktop.UninstallHelper\n"));
}

TEST_F(LaunchAgentsTest, SecondStartKeepsCopyAndAgentAndLoadsAgain) {
    LaunchAgentHelper::setupUninstallHelper();
    logs.clear();
    LaunchAgentHelper::setupUninstallHelper();

    EXPECT_THAT(agentLines(logs),
                ElementsAre(HasSubstr("> Bundle build 7 already exists at file://"),
                            HasSubstr("🕶️ writeUninstallHelperPlistIfNeeded(to:) > Agent Plist already exists at file://"),
                            "🕶️ setupUninstallHelper() > Launched agent", "🕶️ setupUninstallHelper() > Complete"));
    EXPECT_EQ(quarantineRuns().size(), 1u) << "only a fresh copy loses its quarantine";
    EXPECT_EQ(runner.detachedStarts().size(), 2u);
}

// Only the build number decides; a missing or unreadable one counts as 0.
TEST_F(LaunchAgentsTest, CopyIsReplacedExactlyWhenTheBuildNumbersDiffer) {
    struct Case {
        std::optional<std::string> shippedBuild;
        std::optional<std::string> copyBuild;
        bool replaced;
    };
    for (const auto& c : std::vector<Case>{{"8", "7", true},
                                           {"6", "7", true},
                                           {"7", "7", false},
                                           {std::nullopt, std::nullopt, false},
                                           {"abc", std::nullopt, false}}) {
        SCOPED_TRACE(c.shippedBuild.value_or("none") + " over " + c.copyBuild.value_or("none"));
        shipHelper(c.shippedBuild, "new helper");
        placeCopy(c.copyBuild, "old helper");
        LaunchAgentHelper::copyAgentBundleToAppSupportFolderIfNeeded(Kind::uninstallHelper);
        EXPECT_EQ(test_support::readFile(copy() / "Contents/MacOS/Scribora Uninstall Helper"),
                  c.replaced ? "new helper" : "old helper");
    }
}

TEST_F(LaunchAgentsTest, MissingShippedHelperRemovesTheCopyReportsAndStillLoadsTheAgent) {
    placeCopy("7");
    fs::remove_all(shipped());

    LaunchAgentHelper::setupUninstallHelper();

    EXPECT_FALSE(fs::exists(copy()));
    ASSERT_EQ(tracker->errorReports().size(), 1u);
    const auto report = tracker->errorReports()[0];
    EXPECT_EQ(report.message, "🕶️ Could not copy agent");
    EXPECT_EQ(report.location.file, "Scribora/LaunchAgentHelper");
    EXPECT_EQ(report.location.function, "copyAgentBundleToAppSupportFolderIfNeeded(for:)");
    EXPECT_TRUE(fs::exists(plist()));
    EXPECT_EQ(runner.detachedStarts().size(), 1u);
}

TEST_F(LaunchAgentsTest, StaleOrUnreadableAgentIsRewrittenAndTheFolderSetTo0755) {
    const auto expected = foundation::PropertyValue(LaunchAgentHelper::uninstallHelperPlist());
    fs::create_directories(plist().parent_path());
    fs::permissions(plist().parent_path(), fs::perms(0700));
    auto edited = LaunchAgentHelper::uninstallHelperPlist();
    edited["RunAtLoad"] = true;
    for (const auto& stale : {foundation::encodePropertyList(foundation::PropertyValue(edited), foundation::PropertyListFormat::xml),
                              std::string("not a property list")}) {
        test_support::writeFile(plist(), stale);
        LaunchAgentHelper::writeUninstallHelperPlistIfNeeded(*LaunchAgentHelper::plistURL(Kind::uninstallHelper));
        EXPECT_EQ(foundation::readPropertyListFile(plist()), expected);
    }
    EXPECT_EQ(fs::status(plist().parent_path()).permissions(), fs::perms(0755));
}

TEST_F(LaunchAgentsTest, OlderCasedFolderIsMovedAndTheLegacyAgentDeleted) {
    const auto support = foundation::applicationSupportDirectory();
    test_support::writeFile(support / "ScriBora" / "Launcher.app" / "Contents" / "Info.plist", "<plist/>");
    test_support::writeFile(foundation::libraryDirectory() / "LaunchAgents" / "com.scribora.launcher.plist", "<plist/>");

    LaunchAgentHelper::deleteAgent(Kind::legacyLauncher);

    EXPECT_FALSE(fs::exists(support / "ScriBora"));
    EXPECT_TRUE(fs::is_directory(support / "Scribora"));
    EXPECT_FALSE(fs::exists(support / "Scribora" / "Launcher.app"));
    EXPECT_FALSE(fs::exists(foundation::libraryDirectory() / "LaunchAgents" / "com.scribora.launcher.plist"));
    EXPECT_THAT(agentLines(logs), ElementsAre(HasSubstr("🕶️ deleteAgent(_:) > Agent property list removed: file://"),
                                              HasSubstr("🕶️ deleteAgent(_:) > Agent bundle removed: file://")));

    logs.clear();
    LaunchAgentHelper::deleteAgent(Kind::legacyLauncher);
    EXPECT_THAT(agentLines(logs), ElementsAre("🕶️ deleteAgent(_:) > No agent property list for: Launcher",
                                              "🕶️ deleteAgent(_:) > No agent bundle in app support for: Launcher"));
    EXPECT_TRUE(tracker->errorReports().empty());
}

TEST_F(LaunchAgentsTest, ToolsThatCannotStartAreReportedAndTheSetUpGoesOn) {
    runner.failToStart(platform::services::systemToolPath("/usr/bin/xattr"));
    runner.failToStart(platform::services::systemToolPath("/bin/launchctl"));

    LaunchAgentHelper::setupUninstallHelper();

    std::vector<std::string> messages;
    for (const auto& report : tracker->errorReports()) messages.push_back(report.message);
    EXPECT_THAT(messages, ElementsAre("🕶️ Could not remove quarantine flag from agent bundle", "🕶️ Could not launch agent"));
    EXPECT_TRUE(fs::exists(plist()));
    EXPECT_EQ(agentLines(logs).back(), "🕶️ setupUninstallHelper() > Complete");
}

TEST_F(LaunchAgentsTest, ReportsNameTheProcessThatRunsThem) {
    EXPECT_EQ(InstallHelper::reportFile("InstallHelper"), "Scribora/InstallHelper");
    test_support::makeBundle(home.root() / "Helper.app" / "Contents",
                             {{"CFBundleIdentifier", "com.scribora.desktop.UninstallHelper"}});
    foundation::Bundle::setMain(foundation::Bundle::open(home.root() / "Helper.app"));
    EXPECT_EQ(InstallHelper::reportFile("LaunchAgentHelper"), "Scribora_Uninstall_Helper/LaunchAgentHelper");
}

}  // namespace

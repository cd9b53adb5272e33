// The Advanced tab: the export row always, the beta switch only in debug
// mode, and the export from the button through the save panel to the file.

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/AdvancedSettingsView.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/Host.hpp"
#include "testing/FileContents.hpp"

#include <gmock/gmock.h>

#include <filesystem>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using platform::appkit::FilePanel;

// Hosts the Advanced tab and checks it against the stored debug flag, then follows an export
// through a scripted FilePanel to the written file. The panel's answers and history are shared by
// the process, so they are reset before and after each test. An answer has to be scripted before
// the export button is tapped, and the export moves on to the panel when the test runs the loop.
class AdvancedTabTest : public SettingsTabsTest {
protected:
    AdvancedTabTest() { FilePanel::resetForTesting(); }
    ~AdvancedTabTest() override { FilePanel::resetForTesting(); }

    // An empty optional removes the key, so a setting that was never made can be tested apart from
    // a stored false.
    static void setDebugMode(std::optional<bool> on) {
        auto defaults = SettingsStore::shared().defaults();
        if (on) defaults.set(SettingsKey::debugMode, platform::foundation::PropertyValue(*on));
        else defaults.removeObject(SettingsKey::debugMode);
    }
    // The tab at the settings window's content width.
    static std::unique_ptr<ui::ViewHost> hostTab() {
        return std::make_unique<ui::ViewHost>([] { return ui::View(AdvancedSettingsView()); }, ui::Size{480, 500});
    }
    // Lies under the test's own home folder. The Desktop folder is not created here; a test that
    // writes the file has to do that first.
    std::filesystem::path target() const { return home.root() / "Desktop" / "Scribora Logs.log"; }
};

TEST_F(AdvancedTabTest, WithoutDebugModeOnlyTheExportRowShows) {
    // A missing key and a stored false must look the same.
    for (const std::optional<bool> debug : {std::optional<bool>{}, std::optional<bool>{false}}) {
        setDebugMode(debug);
        const auto host = hostTab();
        EXPECT_TRUE(host->find("AdvancedSettingsExportLogsButton"));
        EXPECT_TRUE(host->findText("Save a log file to send to our support team."));
        EXPECT_FALSE(host->find("AdvancedSettingsBetaChannelToggle"));
        // The divider belongs to the debug part, so it must not stay behind when the switch is
        // hidden.
        EXPECT_TRUE(host->findAll(ui::Query::byKind(ui::ViewKind::divider)).empty());
    }
}

TEST_F(AdvancedTabTest, InDebugModeTheBetaSwitchStartsOffNamesTheProductAndStoresTrue) {
    // Set before the tab is hosted, so that the first drawing already contains the switch.
    setDebugMode(true);
    const auto host = hostTab();
    const auto toggle = host->find("AdvancedSettingsBetaChannelToggle");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->value, "0");
    EXPECT_THAT(toggle->text, ::testing::HasSubstr("Get beta versions of Scribora"));
    EXPECT_TRUE(host->findText("Try new features of Scribora before everyone else. Beta versions may be less stable."));
    ASSERT_TRUE(toggle->tap());
    EXPECT_TRUE(SettingsStore::shared().betaChannelUpdatesEnabled());
    // The switch is looked up again to read the state drawn after the tap; "0" is off and "1" is
    // on.
    EXPECT_EQ(host->find("AdvancedSettingsBetaChannelToggle")->value, "1");
    EXPECT_TRUE(tracker->events().empty()) << "the tab sends no events";
}

TEST_F(AdvancedTabTest, ExportShowsTheSpinnerUntilTheSavePanelThenWritesTheMaskedLogAsUTF8) {
    std::filesystem::create_directories(target().parent_path());
    // The first argument is marked public and must survive in the export; the plain %s is not, so
    // the address must come out as <private>.
    platform::foundation::Logger("com.scribora.desktop", "AccountController")
        .info("🔑 %{public}s > signed in as %s", "login(token:)", "anna@example.org");
    FilePanel::scriptAnswer(FilePanel::Answer::choose(platform::foundation::URL::fileURL(target())));
    const auto host = hostTab();

    ASSERT_TRUE(host->find("AdvancedSettingsExportLogsButton")->tap());
    EXPECT_TRUE(host->find("AdvancedSettingsExportLogsProgress")) << "collecting";
    EXPECT_FALSE(host->find("AdvancedSettingsExportLogsButton"));
    // The tap alone opens no panel: until the loop runs, the row shows its spinner and the history
    // is empty.
    EXPECT_TRUE(FilePanel::history().empty());
    // Runs the pending work to its end: the log is collected, the panel takes the scripted answer
    // and the file is written.
    loop.runUntilIdle();

    ASSERT_EQ(FilePanel::history().size(), 1u);
    EXPECT_EQ(FilePanel::history()[0].title, "Export logs");
    EXPECT_EQ(FilePanel::history()[0].nameFieldStringValue, "Scribora Logs.log");
    const std::string written = test_support::readFile(target());
    EXPECT_THAT(written, ::testing::HasSubstr("🔑 login(token:) > signed in as <private>"));
    // Checked on its own, since the masked line above could be present while the address still
    // stood elsewhere in the file.
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("anna@example.org")));
    EXPECT_TRUE(host->find("AdvancedSettingsExportLogsButton")) << "the button is back";
    EXPECT_FALSE(host->find("AdvancedSettingsExportLogsProgress"));
}

TEST_F(AdvancedTabTest, ACancelledPanelWritesNothingAndBringsTheButtonBack) {
    FilePanel::scriptAnswer(FilePanel::Answer::cancelled());
    const auto host = hostTab();
    ASSERT_TRUE(host->find("AdvancedSettingsExportLogsButton")->tap());
    loop.runUntilIdle();
    // The panel was really shown and answered, so the missing file below comes from the cancel and
    // not from an export that stopped earlier.
    ASSERT_EQ(FilePanel::history().size(), 1u);
    EXPECT_EQ(FilePanel::history()[0].response, platform::appkit::ModalResponse::cancel);
    EXPECT_FALSE(std::filesystem::exists(target()));
    EXPECT_TRUE(host->find("AdvancedSettingsExportLogsButton"));
}

}  // namespace
}  // namespace Scribora::testing

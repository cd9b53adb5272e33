/*
 * Checks the two cards shown for applications that Scribora does not work in directly: one lists
 * installed applications that are supported, the other points to a browser extension or a newer
 * version. The fixture installs bundles in the test's home folder and sets the focused application
 * on the shared AXMonitor, from which the first card takes its content. The second card needs
 * neither, as it is built straight from an AppInfo and a store URL. Focus and the cache of
 * installed applications outlive a case, so the destructor clears both.
 */
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TestBundle.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using platform::appkit::RunningApplication;
using platform::foundation::URL;

class UnsupportedCardTest : public MenuBarTest {
protected:
    ~UnsupportedCardTest() override {
        AXMonitor::shared().focus = std::nullopt;
        AppInfo::resetInstalledCache();
    }

    // Writes a minimal bundle, makes it known to the workspace and then drops the cached list of
    // installed applications. The reset comes last: a list cached before the registration would
    // lack the new application.
    void install(const std::string& bundleID) {
        const auto folder = home.root() / "Applications" / (bundleID + ".app");
        test_support::makeBundle(folder, {{"CFBundleIdentifier", bundleID}});
        platform::appkit::Workspace::shared().registerApplication(bundleID, URL::fileURL(folder, true));
        AppInfo::resetInstalledCache();
    }

    // The identifier goes into both the AppInfo and the running application, but the name just
    // into the latter. Passing no name gives a focus for which the card stays empty.
    static void focusOn(const std::string& bundleID, std::optional<std::string> localizedName) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        RunningApplication::Info running;
        running.bundleIdentifier = bundleID;
        running.processIdentifier = 4242;
        running.localizedName = localizedName;
        focus.app.runningApp = std::make_shared<RunningApplication>(running);
        // Assigned in one step when complete, so observers do not meet a half-filled focus.
        AXMonitor::shared().focus = focus;
    }

    std::vector<std::string> iconsShown(ui::ViewHost& host) {
        std::vector<std::string> shown;
        for (const auto& element : host.elements()) {
            // The prefix is 13 characters long: "InstalledApp:notion.id" gives "notion.id".
            if (element.identifier.starts_with("InstalledApp:")) shown.push_back(element.identifier.substr(13));
        }
        return shown;
    }
};

TEST_F(UnsupportedCardTest, ShowsSixInstalledSupportedApplicationsByPriorityThenName) {
    // Installed in an order of their own; Chrome is excluded, Finder is no supported app.
    for (const char* id : {"notion.id", "md.obsidian", "com.apple.Notes", "ru.keepcoder.Telegram", "com.apple.mail",
                           "com.google.Chrome", "net.shinyfrog.bear", "com.tinyspeck.slackmacgap",
                           "com.microsoft.Outlook", "com.microsoft.Word"}) {
        install(id);
    }
    // Nine of the ten installed applications remain, Chrome being left out. The card further down
    // takes the first six of this order, so Bear, Notion and Obsidian do not appear on it.
    EXPECT_THAT(AppInfo::installedSupported(),
                ::testing::ElementsAre(AppInfo("com.microsoft.Word"), AppInfo("com.apple.mail"),
                                       AppInfo("com.tinyspeck.slackmacgap"), AppInfo("com.apple.Notes"),
                                       AppInfo("com.microsoft.Outlook"), AppInfo("ru.keepcoder.Telegram"),
                                       AppInfo("net.shinyfrog.bear"), AppInfo("notion.id"), AppInfo("md.obsidian")));

    focusOn("com.example.Sketchbook", "Sketchbook");
    ui::ViewHost host([] { return ui::View(MBAppNotSupportedCardView{AXMonitor::shared()}); }, {356, 120});
    EXPECT_THAT(iconsShown(host), ::testing::ElementsAre("com.microsoft.Word", "com.apple.mail", "com.tinyspeck.slackmacgap",
                                                         "com.apple.Notes", "com.microsoft.Outlook",
                                                         "ru.keepcoder.Telegram"));
    EXPECT_EQ(host.find("InstalledApp:com.microsoft.Word")->frame.width, 20);
    EXPECT_TRUE(host.findText("Sketchbook"));
    EXPECT_TRUE(host.findText("Not supported"));
    EXPECT_TRUE(host.findText("Works in:"));
    // Not installed as a bundle the workspace knows: an empty 40-point icon.
    EXPECT_EQ(host.find("MBAppNotSupportedIcon")->frame.width, 40);
}

TEST_F(UnsupportedCardTest, PriorityTiesGoByDisplayNameAndNoInstalledAppGivesTheLabelAlone) {
    // Word leads by priority and the other three tie. Ordered by bundle identifier, md.obsidian
    // would come before net.shinyfrog.bear and notion.id; here it comes last, so the tie is not
    // settled by identifier.
    EXPECT_TRUE(sortedByPriority({AppInfo("md.obsidian"), AppInfo("notion.id"), AppInfo("com.microsoft.Word"),
                                  AppInfo("net.shinyfrog.bear")}) ==
                (std::vector<AppInfo>{AppInfo("com.microsoft.Word"), AppInfo("net.shinyfrog.bear"), AppInfo("notion.id"),
                                      AppInfo("md.obsidian")}));
    focusOn("com.example.Sketchbook", "Sketchbook");
    ui::ViewHost host([] { return ui::View(MBAppNotSupportedCardView{AXMonitor::shared()}); }, {356, 120});
    // No bundle was installed in this case, so the row of icons is empty while its label stays.
    EXPECT_TRUE(iconsShown(host).empty());
    EXPECT_TRUE(host.findText("Works in:"));
}

TEST_F(UnsupportedCardTest, NoFocusOrNoLocalizedNameGivesAnEmptyCard) {
    ui::ViewHost host([] { return ui::View(MBAppNotSupportedCardView{AXMonitor::shared()}); }, {356, 120});
    // The first round has no focus at all, the second a focused application without a name. The
    // same host is kept throughout, so the last step also shows that the card appears once a name
    // arrives.
    for (const bool named : {false, true}) {
        if (named) focusOn("com.example.Sketchbook", std::nullopt);
        loop.runUntilIdle();
        EXPECT_FALSE(host.findText("Not supported"));
        EXPECT_EQ(host.fittingSize().height, 0);
    }
    focusOn("com.example.Sketchbook", "Sketchbook");
    loop.runUntilIdle();
    EXPECT_TRUE(host.findText("Not supported"));
}

TEST_F(UnsupportedCardTest, DownloadPromptNamesTheBrowserAndOpensItsStorePage) {
    std::vector<URL> opened;
    // Stands between the card and the real workspace: the link's URL is recorded and reported as
    // opened.
    platform::appkit::Workspace::shared().setOpenHandler([&](const URL& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& [bundleID, name] : std::vector<std::pair<std::string, std::string>>{
             {"com.google.Chrome", "Google Chrome"}, {"com.apple.Safari", "Safari"}, {"com.microsoft.edgemac", "Microsoft Edge"}}) {
        SCOPED_TRACE(bundleID);
        // Emptied per browser, so that the size of 1 below counts this round's tap alone.
        opened.clear();
        const URL store = *URL::parse("https://extensions.example.com/" + bundleID);
        const MBAppDownloadPromptCardView card{AppInfo(bundleID), store};
        EXPECT_EQ(card.informationText(),
                  "Add the Scribora extension to " + AppInfo(bundleID).displayName() + " to check your texts on the web.");
        ui::ViewHost host([card] { return ui::View(card); }, {356, 200});
        EXPECT_TRUE(host.findText(AppInfo(bundleID).displayName()));
        EXPECT_TRUE(host.findText("Supported with the browser extension"));
        EXPECT_EQ(host.find("MBAppDownloadPromptIcon")->frame.width, 40);
        const auto link = host.find("MBAppDownloadPromptLink");
        ASSERT_TRUE(link);
        EXPECT_EQ(link->text, "Get the extension");
        ASSERT_TRUE(link->tap());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].absoluteString(), store.absoluteString());
    }
    EXPECT_TRUE(tracker->events().empty());
}

TEST_F(UnsupportedCardTest, WhatsAppVariantsKeepTheirOwnTexts) {
    const URL store = *URL::parse("https://apps.example.com/whatsapp");
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ((MBAppDownloadPromptCardView{AppInfo("desktop.WhatsApp"), store}.statusText()),
              "Supported in the latest version");
    EXPECT_EQ((MBAppDownloadPromptCardView{AppInfo("net.whatsapp.WhatsApp"), store}.informationText()),
              "Update this app to its latest version to use Scribora in it.");
}

}  // namespace
}  // namespace Scribora::testing

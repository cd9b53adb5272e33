/*
 * Checks the application catalogue: its fixed lists, the names and weights of applications, the
 * scan for installed ones, and the enabled and blocked lists kept in the settings. Tests arrange
 * the state with install and with raw values written through suite, then read it back through
 * AppInfo, the store or the observable lists. Scan results are kept for a time and changes are
 * delivered on the event loop, so tests step the loop where either matters.
 */
#include "Scribora/settings-store/tests/SettingsTestEnvironment.hpp"

#include "Scribora/settings-store/AppLists.hpp"

#include <gmock/gmock.h>

#include <set>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
using foundation::PropertyValue;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

class AppCatalogueTests : public testing::SettingsTest {};

// Keeps the order of the applications, so that comparisons with plain identifiers check the order
// too.
std::vector<std::string> ids(const std::vector<AppInfo>& apps) {
    std::vector<std::string> result;
    for (const auto& app : apps) result.push_back(app.bundleID);
    return result;
}

TEST(AppCatalogueDataTests, TheFixedListsHoldWhatIsShipped) {
    const auto& known = AppInfo::allKnown();
    ASSERT_EQ(known.size(), 92u);
    // A set drops repeats, so an equal count proves that no identifier is listed twice.
    EXPECT_EQ(std::set<std::string>(known.begin(), known.end()).size(), 92u);
    EXPECT_EQ(known.front(), "com.1password.1password");
    EXPECT_EQ(known.back(), "com.apple.dt.Xcode");

    const auto& excluded = AppInfo::excludedBundleIDs();
    EXPECT_EQ(excluded.size(), 53u);
    for (const char* id : {"com.apple.loginwindow", "com.apple.Terminal", "com.todesktop.230313mzl4w4u92",
                           "org.meriVox.desktop.UninstallHelper", "com.scribora.desktop"}) {
        EXPECT_TRUE(excluded.contains(id)) << id;
    }
    // Matching respects case: the helper spelled with meriVox is excluded above, while the same
    // identifier with merivox is not.
    for (const char* id : {"com.apple.Keynote", "com.apple.Numbers", "org.merivox.desktop.UninstallHelper"}) {
        EXPECT_FALSE(excluded.contains(id)) << id;
    }

    const auto enabled = ids(AppInfo::defaultEnabled());
    EXPECT_EQ(enabled.size(), 41u);
    // A default has to be known and must not be excluded, so adding an identifier to one list can
    // break its agreement with the others.
    for (const auto& id : enabled) {
        EXPECT_FALSE(excluded.contains(id)) << id;
        EXPECT_NE(std::find(known.begin(), known.end(), id), known.end()) << id;
    }
    EXPECT_THAT(enabled, ::testing::Contains("com.microsoft.teams2"));
    EXPECT_THAT(enabled, ::testing::Not(::testing::Contains("com.google.Chrome")));
}

// The normalized name keeps variants of an application apart where the display name merges them:
// com.microsoft.teams and com.microsoft.teams2 are "Teams (Electron)" and "Teams" by the first,
// and both "Teams" by the second.
TEST_F(AppCatalogueTests, NamesAndWeights) {
    struct Case {
        const char* id;
        const char* normalizedName;
        const char* displayName;
        int sortPriority;
    };
    const Case cases[] = {
        {"com.apple.mail", "Apple Mail", "Mail", 1100},
        {"com.apple.MobileSMS", "Apple Messages", "Messages", 500},
        {"com.apple.Notes", "Apple Notes", "Notes", 700},
        {"com.apple.Stickies", "Apple Stickies", "Stickies", 0},
        {"com.microsoft.teams", "Teams (Electron)", "Teams", 400},
        {"com.microsoft.teams2", "Teams", "Teams", 0},
        {"desktop.WhatsApp", "WhatsApp (Electron)", "WhatsApp", 0},
        {"net.whatsapp.WhatsApp", "WhatsApp", "WhatsApp", 800},
        {"com.apple.dt.Xcode", "XCode", "XCode", 0},
        {"org.meriVox.desktop.LauncherApplication", "Merivox for Desktop", "Merivox for Desktop", 0},
        {"com.todesktop.230313mzl4w4u92", "Cursor", "Cursor", 0},
        {"com.scribora.desktop.launcher", "Scribora", "Scribora", 0},
        {"com.apple.iWork.Pages", "Pages", "Pages", 900},
        {"com.microsoft.Word", "Word", "Word", 1200},
        {"com.coteditor.CotEditor", "CotEditor", "CotEditor", 100},
    };
    for (const auto& c : cases) {
        const AppInfo app(c.id);
        EXPECT_EQ(app.normalizedName(), c.normalizedName) << c.id;
        EXPECT_EQ(app.displayName(), c.displayName) << c.id;
        EXPECT_EQ(app.sortPriority(), c.sortPriority) << c.id;
    }
}

TEST_F(AppCatalogueTests, AnUnlistedApplicationIsNamedByItsBundleOrItsIdentifier) {
    {
        // Nothing is registered yet, so the identifier itself serves as the name and the miss is
        // logged. The block ends the capture before the application is installed.
        foundation::LogCapture logs;
        EXPECT_EQ(AppInfo("com.apple.Keynote").normalizedName(), "com.apple.Keynote");
        EXPECT_TRUE(logs.contains("normalizedName > could not get bundle name for <private>"));
    }
    install("com.apple.Keynote", "Keynote");
    EXPECT_EQ(AppInfo("com.apple.Keynote").normalizedName(), "Keynote");
}

TEST_F(AppCatalogueTests, InstalledScanLeavesOutFinderSystemSettingsAndTheSisterProduct) {
    for (const char* id : {"com.apple.finder", "com.apple.systempreferences", "org.merivox.desktop",
                           "com.microsoft.Word", "com.apple.mail"}) {
        install(id);
    }
    // The three missing applications were registered as well, so their absence comes from the
    // scan's own filter. The result does not follow the order of installation either:
    // com.apple.mail was installed last and comes first.
    EXPECT_THAT(AppInfo::allInstalledKnown(), ElementsAre("com.apple.mail", "com.microsoft.Word"));
    EXPECT_FALSE(AppInfo("com.apple.finder").isInstalled());
    EXPECT_TRUE(AppInfo("com.microsoft.Word").isSupportedAndInstalled());
    install("com.example.unlisted");
    EXPECT_TRUE(AppInfo("com.example.unlisted").isInstalled());
    EXPECT_FALSE(AppInfo("com.example.missing").isInstalled());
}

TEST_F(AppCatalogueTests, InstalledScanIsKeptForAnHourUnlessItFoundNothing) {
    EXPECT_TRUE(AppInfo::allInstalledKnown().empty());
    install("com.apple.mail");
    // An empty result is scanned again.
    EXPECT_THAT(AppInfo::allInstalledKnown(), ElementsAre("com.apple.mail"));
    install("com.microsoft.Word");
    // Word arrives while the kept result is still valid, so it is missing at 59 minutes. The next
    // minute brings the age to exactly 60, which already counts as expired.
    loop.advance(std::chrono::minutes(59));
    EXPECT_THAT(AppInfo::allInstalledKnown(), ElementsAre("com.apple.mail"));
    loop.advance(std::chrono::minutes(1));
    foundation::LogCapture logs;
    EXPECT_THAT(AppInfo::allInstalledKnown(), ElementsAre("com.apple.mail", "com.microsoft.Word"));
    EXPECT_TRUE(logs.contains("<private> > got installed apps after <private> in 0ms: <private>"));
}

TEST_F(AppCatalogueTests, IconOnlyForAnApplicationThatIsThere) {
    EXPECT_EQ(AppInfo("com.apple.mail").icon(), std::nullopt);
    install("com.apple.mail");
    const auto icon = AppInfo("com.apple.mail").icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(*icon, platform::appkit::Workspace::shared().icon(
                         platform::appkit::Workspace::shared().urlForApplication("com.apple.mail")->path()));
    // The registration names a path at which this test puts nothing, so being registered is not
    // enough to get an icon.
    platform::appkit::Workspace::shared().registerApplication(
        "com.example.moved", foundation::URL::fileURL(home.root() / "Applications" / "Moved.app", true));
    EXPECT_EQ(AppInfo("com.example.moved").icon(), std::nullopt);
}

TEST_F(AppCatalogueTests, SuggestedApps) {
    struct Case {
        std::vector<std::string> installed;
        std::vector<std::string> expected;
    };
    // Mail and Notes are suggested even when they are not installed, and the two Pages identifiers
    // together yield one suggestion. The order is not simply that of sortPriority: in the third
    // case Pages with 900 precedes Mail with 1100. The second and third lists stop at six entries,
    // which leaves out Messages in one and CotEditor in the other.
    const Case cases[] = {
        {{}, {"com.apple.mail", "com.apple.Notes", "com.apple.MobileSMS"}},
        {{"com.microsoft.Word", "com.apple.Pages", "com.tinyspeck.slackmacgap", "com.microsoft.teams"},
         {"com.microsoft.Word", "com.apple.Pages", "com.apple.mail", "com.tinyspeck.slackmacgap", "com.apple.Notes",
          "com.microsoft.teams"}},
        {{"com.apple.iWork.Pages", "com.microsoft.teams2", "net.whatsapp.WhatsApp", "com.culturedcode.ThingsMac",
          "com.agiletortoise.Drafts-OSX", "com.coteditor.CotEditor"},
         {"com.apple.iWork.Pages", "com.apple.mail", "com.apple.Notes", "com.apple.MobileSMS", "net.whatsapp.WhatsApp",
          "com.culturedcode.ThingsMac"}},
        {{"com.apple.Pages", "com.apple.iWork.Pages"}, {"com.apple.Pages", "com.apple.mail", "com.apple.Notes",
                                                        "com.apple.MobileSMS"}},
    };
    for (const auto& c : cases) {
        // Both resets are needed for each case: without the second, a scan that found something in
        // the case before would still be used, because the loop's clock does not move here.
        platform::appkit::Workspace::shared().resetForTesting();
        AppInfo::resetInstalledCache();
        for (const auto& id : c.installed) install(id);
        EXPECT_EQ(ids(AppInfo::suggestedApps()), c.expected);
    }
}

TEST_F(AppCatalogueTests, FirstReadOfTheEnabledAppsWritesTheDefaultList) {
    // Reading has a side effect: with nothing stored, the defaults are returned and also written,
    // so the raw list exists afterwards.
    const auto first = store().enabledAppInfos();
    EXPECT_EQ(first, AppInfo::defaultEnabled());
    ASSERT_TRUE(store().enabledApps());
    EXPECT_EQ(*store().enabledApps(), ids(AppInfo::defaultEnabled()));
    EXPECT_EQ(store().enabledAppInfos(), first);
}

TEST_F(AppCatalogueTests, BrokenEnabledListIsReplacedByTheDefaultsButABrokenBlockedListIsLeft) {
    // One number among the texts makes the whole array unusable; the valid com.apple.mail is not
    // rescued from it.
    const PropertyValue broken(PropertyValue::Array{PropertyValue("com.apple.mail"), PropertyValue(7)});
    suite().set(SettingsKey::enabledApps, broken);
    suite().set(SettingsKey::blockedApps, broken);
    EXPECT_EQ(store().enabledAppInfos().size(), 41u);
    EXPECT_TRUE(store().blockedAppInfos().empty());
    EXPECT_EQ(suite().object(SettingsKey::blockedApps), broken);
}

TEST_F(AppCatalogueTests, EnablingAddsAnApplicationOnceAndDisablingRemovesIt) {
    // Nothing is stored yet, so the change is applied on top of the 41 defaults, and the new
    // identifier goes to the end.
    store().setAppEnabled("com.google.Chrome", true);
    auto stored = *store().enabledApps();
    EXPECT_EQ(stored.size(), 42u);
    EXPECT_EQ(stored.back(), "com.google.Chrome");

    store().setAppEnabled("com.google.Chrome", true);
    EXPECT_EQ(*store().enabledApps(), stored);

    store().setAppEnabled("com.apple.mail", false);
    // Taking one entry out of the earlier list gives the expected one, so a removal that reordered
    // the rest would fail as well.
    stored.erase(std::find(stored.begin(), stored.end(), "com.apple.mail"));
    EXPECT_EQ(*store().enabledApps(), stored);
}

TEST_F(AppCatalogueTests, BlockingKeepsTheOthersInOrder) {
    store().setAppBlocked("a", true);
    store().setAppBlocked("b", true);
    // Blocking a again neither adds a second entry nor moves it behind b.
    store().setAppBlocked("a", true);
    store().setAppBlocked("c", true);
    EXPECT_THAT(ids(store().blockedAppInfos()), ElementsAre("a", "b", "c"));
    store().setAppBlocked("b", false);
    EXPECT_THAT(ids(store().blockedAppInfos()), ElementsAre("a", "c"));
    store().setBlockedAppInfos(std::nullopt);
    EXPECT_EQ(store().blockedApps(), std::nullopt);
}

TEST_F(AppCatalogueTests, EnabledAppsFollowsTheStoreFromEveryWriter) {
    EnabledApps enabled;
    EXPECT_EQ(enabled.allEnabled.get().size(), 41u);  // the defaults, written at once
    EXPECT_TRUE(store().enabledApps());

    int changes = 0;
    // Leaves out the first value the publisher delivers, so that the counter sees what follows it.
    auto counting = enabled.allEnabled.publisher().dropFirst().sink([&](const auto&) { ++changes; });
    loop.runUntilIdle();
    EXPECT_EQ(changes, 1);  // the stored list as first delivered

    // A second object writes the same application through both of its setters, and the repeat adds
    // nothing: 41 + 1 = 42. It shows the change at once, while the first object is checked after
    // the loop has run and counts a single further change.
    EnabledApps other;
    other.setAppEnabled("com.google.Chrome", true);
    other.setEnabled(true, AppInfo("com.google.Chrome"));
    EXPECT_EQ(other.allEnabled.get().size(), 42u);
    EXPECT_EQ(other.allEnabled.get().back(), AppInfo("com.google.Chrome"));
    loop.runUntilIdle();
    EXPECT_EQ(enabled.allEnabled.get().back(), AppInfo("com.google.Chrome"));
    EXPECT_EQ(changes, 2);

    // The same list again is no change.
    store().setEnabledApps(store().enabledApps());
    loop.runUntilIdle();
    EXPECT_EQ(changes, 2);
}

TEST_F(AppCatalogueTests, BlockedAppsShowsAChangeAtOnceAndEmptiesWhenTheSuiteIsWiped) {
    BlockedApps blocked;
    EXPECT_TRUE(blocked.allBlocked.get().empty());
    blocked.setBlocked(true, AppInfo("com.apple.mail"));
    blocked.setBlocked(true, AppInfo("com.apple.mail"));
    // Checked before and after the loop runs: the change shows at once, and the delivery from the
    // store must not undo or double it.
    EXPECT_EQ(ids(blocked.allBlocked.get()), std::vector<std::string>{"com.apple.mail"});
    loop.runUntilIdle();
    EXPECT_EQ(ids(blocked.allBlocked.get()), std::vector<std::string>{"com.apple.mail"});

    // Wipes the suite without using a setter of the store or of the object, so the list can empty
    // only by following the suite.
    suite().removePersistentDomain(kAppGroupSuiteName);
    loop.runUntilIdle();
    EXPECT_TRUE(blocked.allBlocked.get().empty());
}

}  // namespace
}  // namespace Scribora

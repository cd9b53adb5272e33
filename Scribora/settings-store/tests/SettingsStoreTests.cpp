/*
 * Tests the settings store from two sides: its typed getters and setters, and the raw defaults
 * suite beneath it. Many tests write through one and read through the other, which shows both the
 * stored form and what a getter makes of a missing or wrongly typed value. The observer tests also
 * run the loop, on which they wait for values to arrive. AppSetting comes last, as a holder of its
 * own copy that writes through the store.
 */
#include "Scribora/settings-store/tests/SettingsTestEnvironment.hpp"

#include "Scribora/settings-store/AppSetting.hpp"
#include "platform/foundation/ProcessRunner.hpp"

#include <gmock/gmock.h>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
using foundation::PropertyValue;
using testing::SettingsTest;
using ::testing::ElementsAre;

class SettingsStoreTests : public SettingsTest {};

// Getters fall back without storing the fallback, which the closing check on the empty suite
// proves. A call to enabledAppInfos here would break that check, since it stores a list when none
// is there.
TEST_F(SettingsStoreTests, FreshSuiteReadsEveryDefault) {
    auto& s = store();
    EXPECT_TRUE(s.openOnSystemLaunch());
    EXPECT_TRUE(s.showFloatingWidget());
    EXPECT_TRUE(s.showPremiumRecommendations());
    EXPECT_TRUE(s.showMenuBarExtrasIcon());
    EXPECT_TRUE(s.hasAICursorEnabled());
    EXPECT_FALSE(s.dontShowLaunchWindow());
    EXPECT_FALSE(s.onboardingCompleted());
    EXPECT_FALSE(s.betaChannelUpdatesEnabled());
    EXPECT_FALSE(s.forcePreferredLanguages());
    EXPECT_FALSE(s.useOxfordSpelling());
    EXPECT_EQ(s.serverType(), "cloud");
    EXPECT_EQ(s.currentServerType(), ServerType::cloud);
    EXPECT_EQ(s.customServerURL(), "");
    EXPECT_EQ(s.enabledApps(), std::nullopt);
    EXPECT_EQ(s.blockedApps(), std::nullopt);
    EXPECT_TRUE(s.blockedAppInfos().empty());
    EXPECT_EQ(s.firstUse(), std::nullopt);
    EXPECT_EQ(s.enablePagesHintLastShown(), std::nullopt);
    EXPECT_EQ(s.enableTelegramHintLastShown(), std::nullopt);
    EXPECT_EQ(s.enableWhatsAppHintLastShown(), std::nullopt);
    EXPECT_EQ(s.enableOutlookHintLastShown(), std::nullopt);
    EXPECT_EQ(s.enableScrivenerHintLastShown(), std::nullopt);
    EXPECT_EQ(s.terms_2024_11_19_AcceptedDate(), std::nullopt);
    EXPECT_EQ(s.lastCheckedForAutoUpdateInstall(), std::nullopt);
    EXPECT_EQ(s.lastUsedParaphrasingModeIDs(), std::nullopt);
    EXPECT_TRUE(s.preferredLanguages().empty());
    EXPECT_EQ(s.motherTongue(), std::nullopt);
    const auto variants = s.languageVariants();
    EXPECT_EQ(variants.at("de"), SupportedLanguageVariant::de_de);
    EXPECT_EQ(variants.at("pt"), SupportedLanguageVariant::pt_br);
    EXPECT_EQ(variants.at("en"), SupportedLanguageVariant::en_us);
    // Reading wrote nothing.
    EXPECT_TRUE(suite().dictionaryRepresentation().empty());
}

TEST_F(SettingsStoreTests, BooleansRoundTripThroughTheSuite) {
    auto& s = store();
    s.setOpenOnSystemLaunch(false);
    s.setDontShowLaunchWindow(true);
    s.setOnboardingCompleted(true);
    EXPECT_FALSE(s.openOnSystemLaunch());
    EXPECT_TRUE(s.dontShowLaunchWindow());
    EXPECT_TRUE(s.onboardingCompleted());
    // Looks at the raw value: this flag is stored as a boolean, unlike the AI cursor setting,
    // which is stored as text.
    EXPECT_EQ(suite().object(SettingsKey::openOnSystemLaunch), PropertyValue(false));
    // Another store object on the same suite (another application) sees them.
    SettingsStore other{foundation::UserDefaults(kAppGroupSuiteName)};
    EXPECT_FALSE(other.openOnSystemLaunch());
    EXPECT_TRUE(other.onboardingCompleted());
}

// Hiding the icon writes true over a widget setting of false, while showing the icon leaves a
// hidden widget hidden. The rule runs only when the icon is set: in the second half the widget is
// hidden while the icon is hidden too, and that write is kept.
TEST_F(SettingsStoreTests, HidingTheMenuBarIconShowsTheWidget) {
    auto& s = store();
    s.setShowFloatingWidget(false);
    s.setShowMenuBarExtrasIcon(false);
    EXPECT_EQ(suite().object(SettingsKey::showFloatingWidget), PropertyValue(true));
    EXPECT_EQ(suite().object(SettingsKey::showMenuBarExtrasIcon), PropertyValue(false));

    s.setShowFloatingWidget(false);
    s.setShowMenuBarExtrasIcon(true);
    EXPECT_FALSE(s.showFloatingWidget());
    EXPECT_TRUE(s.showMenuBarExtrasIcon());
}

TEST_F(SettingsStoreTests, AICursorIsOffOnlyForTheTextOff) {
    struct Case {
        std::optional<PropertyValue> stored;
        bool expected;
    };
    // Anything but the exact text off counts as on: a capital letter, empty text and even a stored
    // boolean false.
    const Case cases[] = {
        {std::nullopt, true},        {PropertyValue("on"), true},   {PropertyValue("off"), false},
        {PropertyValue("Off"), true}, {PropertyValue(""), true},     {PropertyValue(false), true},
    };
    for (const auto& c : cases) {
        suite().set(SettingsKey::hasParaphrasingTriggerEnabled, c.stored);
        EXPECT_EQ(store().hasAICursorEnabled(), c.expected)
            << (c.stored ? c.stored->description() : std::string("missing"));
    }
    // The setter has to write text, because a boolean false would read back as on.
    store().setHasAICursorEnabled(false);
    EXPECT_EQ(suite().string(SettingsKey::hasParaphrasingTriggerEnabled), "off");
    store().setHasAICursorEnabled(true);
    EXPECT_EQ(suite().string(SettingsKey::hasParaphrasingTriggerEnabled), "on");
}

TEST_F(SettingsStoreTests, AppListsAreStoredOnceEachInTheOrderFirstGiven) {
    // Repeats are dropped and first places kept: b, a, b, c, a becomes b, a, c.
    store().setBlockedApps(std::vector<std::string>{"b", "a", "b", "c", "a"});
    EXPECT_THAT(*store().blockedApps(), ElementsAre("b", "a", "c"));
    // Writing none removes the key rather than storing an empty list.
    store().setBlockedApps(std::nullopt);
    EXPECT_EQ(suite().object(SettingsKey::blockedApps), std::nullopt);
}

TEST_F(SettingsStoreTests, ListsHoldingAnythingButTextReadAsNone) {
    // One number among the texts makes the whole list read as none; the text beside it is not
    // salvaged.
    suite().set(SettingsKey::blockedApps, PropertyValue(PropertyValue::Array{PropertyValue("a"), PropertyValue(3)}));
    EXPECT_EQ(store().blockedApps(), std::nullopt);
    EXPECT_TRUE(store().blockedAppInfos().empty());
    suite().set(SettingsKey::lastUsedParaphrasingModes, PropertyValue("general"));
    EXPECT_EQ(store().lastUsedParaphrasingModeIDs(), std::nullopt);
}

TEST_F(SettingsStoreTests, CustomServerAddressWrittenAsNoneRemovesTheKey) {
    store().setCustomServerURL("https://checker.example.org");
    EXPECT_EQ(store().customServerURL(), "https://checker.example.org");
    store().setCustomServerURL(std::nullopt);
    EXPECT_EQ(suite().object(SettingsKey::customServerUrl), std::nullopt);
    EXPECT_EQ(store().customServerURL(), "");
}

TEST_F(SettingsStoreTests, CustomServerIsUsedOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://checker.example.org/v2", true},
        {"https://10.0.0.5:8443", true},
        {"http://localhost:8081", true},
        {"http://127.0.0.1:8081/api", true},
        {"http://checker.example.org", false},
        {"http://localhost.example.org", false},
        {"http://127.0.0.2", false},
        {"ftp://localhost", false},
        {"checker.example.org", false},
        {"not a url", false},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps the log line of an earlier refusal from counting for
        // the next address.
        foundation::LogCapture logs;
        store().setCustomServerURL(c.address);
        const auto server = store().customServer();
        EXPECT_EQ(server.has_value(), c.accepted) << c.address;
        if (server) {
            EXPECT_EQ(server->absoluteString(), c.address);
        }
        EXPECT_EQ(logs.contains("ignoring the custom server"), !c.accepted) << c.address;
    }
    // Having no address is not a refusal, so customServer gives none without logging.
    store().setCustomServerURL(std::nullopt);
    foundation::LogCapture logs;
    EXPECT_EQ(store().customServer(), std::nullopt);
    EXPECT_TRUE(logs.entries().empty());
}

TEST_F(SettingsStoreTests, ServerTypeIsAnyTextButCountsAsCloudWhenUnknown) {
    store().setServerType("local");
    EXPECT_EQ(store().currentServerType(), ServerType::local);
    // The raw text is kept as written, but Other with a capital matches no known type, so
    // currentServerType falls back to cloud.
    store().setServerType("Other");
    EXPECT_EQ(store().serverType(), "Other");
    EXPECT_EQ(store().currentServerType(), ServerType::cloud);
    EXPECT_EQ(ServerType::fromRawValue("other"), ServerType::other);
    EXPECT_EQ(ServerType::fromRawValue("OTHER"), std::nullopt);
    ASSERT_EQ(ServerType::allCases().size(), 3u);
    EXPECT_EQ(ServerType::allCases()[1].rawValue(), "local");
}

TEST_F(SettingsStoreTests, DatesReadOnlyWhatIsStoredAsADate) {
    const auto date = platform::runtime::wallNow();
    store().setDate(SettingsKey::firstUse, date);
    EXPECT_EQ(store().firstUse(), date);
    // Text that looks like a date is not parsed; it reads as none.
    suite().set(SettingsKey::enablePagesHintLastShown, PropertyValue("2025-01-01"));
    EXPECT_EQ(store().enablePagesHintLastShown(), std::nullopt);
    store().setDate(SettingsKey::firstUse, std::nullopt);
    EXPECT_EQ(suite().object(SettingsKey::firstUse), std::nullopt);
}

TEST_F(SettingsStoreTests, ThePhotoAddressReadsBackAndAnythingElseReadsAsNone) {
    // The escaped space and the query must survive being stored and read back.
    const auto photo = platform::foundation::URL::parse("https://photos.example.com/a%20b.png?size=64");
    store().setUserPhotoURL(photo);
    EXPECT_EQ(store().userPhotoURL(), photo);
    suite().set(SettingsKey::srUserPhotoURL, PropertyValue(std::int64_t{7}));
    EXPECT_EQ(store().userPhotoURL(), std::nullopt);
    // A relative path such as photos/a.png is text but no full address, so it reads as none, like
    // the number above.
    for (const char* text : {"not an address", "photos/a.png", ""}) {
        suite().set(SettingsKey::srUserPhotoURL, PropertyValue(text));
        EXPECT_EQ(store().userPhotoURL(), std::nullopt) << text;
    }
    store().setUserPhotoURL(std::nullopt);
    EXPECT_EQ(suite().object(SettingsKey::srUserPhotoURL), std::nullopt);
}

TEST_F(SettingsStoreTests, RatingRecordsTheRunningVersionAndNow) {
    store().recordRating();
    // The version is the short version string that the fixture puts in the main bundle. The date
    // can be compared exactly because the test clock stands still between the two calls.
    EXPECT_EQ(suite().string(SettingsKey::lastRatedVersion), "2.4.1");
    EXPECT_EQ(suite().date(SettingsKey::lastRatedDate), platform::runtime::wallNow());
}

TEST_F(SettingsStoreTests, ObserversGetTheCurrentValueThenEachChange) {
    std::vector<bool> seen;
    auto subscription = store().publisher(StoreProperties::showFloatingWidget).sink([&](bool v) { seen.push_back(v); });
    // Running the loop after subscribing and after each write lets every value arrive before the
    // next change: true at the start, false from the setter, then true from the widget rule.
    loop.runUntilIdle();
    store().setShowFloatingWidget(false);
    loop.runUntilIdle();
    store().setShowMenuBarExtrasIcon(false);  // turns the widget back on
    loop.runUntilIdle();
    EXPECT_THAT(seen, ElementsAre(true, false, true));
}

TEST_F(SettingsStoreTests, ObserverSeesAWriteByAnotherProcess) {
    std::vector<std::string> seen;
    auto subscription = store().publisher(StoreProperties::serverType).sink([&](const std::string& v) {
        seen.push_back(v);
    });
    loop.runUntilIdle();

    // The launcher or the uninstall helper writing the shared suite.
    const auto result = foundation::PosixProcessRunner().run(
        {FOUNDATION_TEST_HELPER, {"write", kAppGroupSuiteName, SettingsKey::serverType, "local"}});
    ASSERT_EQ(result.exitStatus, 0);
    // Waits for the second value itself, because the write comes from another process and the loop
    // may be idle before word of it arrives.
    ASSERT_TRUE(loop.runUntil([&] { return seen.size() == 2; }));
    EXPECT_THAT(seen, ElementsAre("cloud", "local"));
    EXPECT_EQ(store().currentServerType(), ServerType::local);
}

TEST_F(SettingsStoreTests, RemovingTheWholeSuiteReturnsEveryKeyToItsDefault) {
    store().setShowFloatingWidget(false);
    store().setServerType("local");
    // Called for its side effect: it stores a list of enabled applications, so that the removal
    // has one to take away.
    store().enabledAppInfos();
    ASSERT_TRUE(suite().removePersistentDomain(kAppGroupSuiteName));
    EXPECT_TRUE(store().showFloatingWidget());
    EXPECT_EQ(store().serverType(), "cloud");
    EXPECT_EQ(store().enabledApps(), std::nullopt);
    // With no list stored, this call fills in the default one and saves it, which is why
    // enabledApps has a value just after it had none.
    EXPECT_EQ(store().enabledAppInfos().size(), 41u);
    EXPECT_TRUE(store().enabledApps().has_value());
}

TEST_F(SettingsStoreTests, AppSettingWritesThroughTheStoreAndKeepsItsCopy) {
    AppSetting<bool> showMenuBarIcon(StoreProperties::showMenuBarExtrasIcon);
    EXPECT_TRUE(showMenuBarIcon.value());
    // The widget is hidden first so that a later check can tell whether the store's setter ran:
    // hiding the icon through the binding must turn the widget back on.
    store().setShowFloatingWidget(false);
    showMenuBarIcon.binding().set(false);
    EXPECT_FALSE(showMenuBarIcon.value());
    EXPECT_FALSE(store().showMenuBarExtrasIcon());
    EXPECT_TRUE(store().showFloatingWidget());  // the property's own rule ran

    // Writes made elsewhere don't refresh the copy; the binding still gives false while the store
    // holds true.
    store().setShowMenuBarExtrasIcon(true);  // elsewhere: the copy stays
    EXPECT_FALSE(showMenuBarIcon.binding().get());

    AppSetting<std::optional<std::string>> customServer(StoreProperties::customServerURL);
    customServer.set("http://localhost:8081");
    EXPECT_EQ(store().customServerURL(), "http://localhost:8081");
}

}  // namespace
}  // namespace Scribora

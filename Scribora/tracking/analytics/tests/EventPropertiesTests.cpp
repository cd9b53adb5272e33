/*
 * Checks the values that accompany analytics events and describe the user. commonEventProperties
 * lays its own entries over the caller's table, and userPropertyOperations turns settings, account
 * flags, the shortcut and the language model's state into named user properties. Most of the
 * inputs are process-wide, such as the main bundle, the shared defaults, the token and the stored
 * profile, so the fixture or the test sets them before reading and puts them back afterwards.
 */
#include "Scribora/tracking/analytics/EventProperties.hpp"

#include "Scribora/tracking/analytics/AnalyticsClients.hpp"

#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/SystemValues.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/KeyboardShortcuts.hpp"
#include "platform/services/SystemLanguageModel.hpp"
#include "platform/services/UsageAnalytics.hpp"
#include "testing/RecordingKeyboardShortcuts.hpp"
#include "testing/ScriptedLanguageModel.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
namespace foundation = platform::foundation;
namespace services = platform::services;
using Json = nlohmann::json;

// Gives each test a home folder, a loop with its own clock and version 1.2.3 as the main bundle.
// The stored profile is not reset here, so a test that stores one has to clear it again.
class EventPropertiesTest : public ::testing::Test {
protected:
    // The members are built before this body runs, although they are declared further down, so
    // home.root() is already usable when the bundle is written.
    EventPropertiesTest() {
        SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName));
        setMainVersion("1.2.3");
    }
    // This body runs before the members are destroyed, so the shared settings and the main bundle
    // are let go while the temporary home still exists.
    ~EventPropertiesTest() override {
        foundation::Bundle::setMain(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
        setCurrentIDToken(std::nullopt);
    }
    // The version is part of the folder name, so a second call in one test writes a new bundle
    // next to the first instead of changing it.
    void setMainVersion(const std::string& version) {
        foundation::Bundle::setMain(test_support::makeBundle(
            home.root() / ("Scribora-" + version + ".app"),
            {{"CFBundleIdentifier", "com.scribora.desktop"}, {"CFBundleShortVersionString", version}}));
    }
    // The user properties by name.
    std::map<std::string, Json> userProperties() const {
        std::map<std::string, Json> table;
        // Only name and value are kept, so whether an operation sets or unsets is lost, and a name
        // that came twice would count once in the size of the table.
        for (const auto& operation : userPropertyOperations(account)) table[operation.property] = operation.value;
        return table;
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    ObservableAccountStatus account;
};

TEST_F(EventPropertiesTest, WritesEveryCommonPropertyOverTheCallersWithItsType) {
    // The override is in place before the helper is used, because SystemInfoHelper reads the
    // interfaces a single time and keeps the answer.
    foundation::SystemValues::Override machine({.interfaces = std::vector<foundation::NetworkInterface>{
                                                    {"en0", true, {0xa4, 0x83, 0xe7, 0x01, 0x02, 0x0f}}}});
    SystemInfoHelper system;
    platform::accessibility::ProcessTrust::setTrusted(true);
    // The caller passes premium as a boolean and gets the text "False" back, since the common
    // entry replaces both value and type. Only "own", a name that the common properties don't use,
    // comes through unchanged.
    const auto table = commonEventProperties(
        Tracker::Properties{{"premium", true}, {"own", 1}, {"active_app", "kept"}, {"deviceId", "caller's"}},
        Tracker::EventType::system, "lifecycle", "com.apple.TextEdit", Json("a value"), system);

    // The types matter as much as the values: authenticated and premium are text, axEnabled is a
    // real boolean, and derivedVersion is a number written as text.
    const std::pair<const char*, Json> expected[] = {
        {"extensionType", "macos-app-active"}, {"platformType", "desktop-active"}, {"platformVersion", "1.2.3"},
        {"authenticated", "False"},            {"premium", "False"},               {"product", "Desktop-App"},
        {"appMode", "Desktop App"},            {"deviceId", "a4:83:e7:01:02:0f"},  {"derivedVersion", "1002003"},
        {"triggeredBy", "lifecycle"},          {"eventType", "system"},            {"axEnabled", true},
        {"value", "a value"},                  {"own", 1},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(table.at(key), value) << key;
    EXPECT_TRUE(table.at("screenCount").is_number_integer());
    // These depend on the machine running the test, or on how the application is looked up, so
    // only their type is checked.
    for (const char* key : {"osName", "osArch", "osVersion", "active_app"}) EXPECT_TRUE(table.at(key).is_string()) << key;
    EXPECT_NE(table.at("active_app"), "kept");
}

TEST_F(EventPropertiesTest, LeavesOutTheDeviceTheApplicationAndTheValueWhenThereAreNone) {
    foundation::SystemValues::Override machine({.interfaces = std::vector<foundation::NetworkInterface>{}});
    SystemInfoHelper system;
    // The two missing facts are treated differently. Without an interface the caller's deviceId is
    // removed, so a value of the caller's can't pass for the machine's; without an application the
    // caller's active_app stays.
    const auto table = commonEventProperties(Tracker::Properties{{"active_app", "kept"}, {"deviceId", "caller's"}},
                                             Tracker::EventType::user, std::nullopt, std::nullopt, std::nullopt, system);
    EXPECT_FALSE(table.contains("deviceId"));
    EXPECT_FALSE(table.contains("value"));
    EXPECT_EQ(table.at("active_app"), "kept");
    // A missing context still writes the key, with empty text.
    EXPECT_EQ(table.at("triggeredBy"), "");
}

TEST_F(EventPropertiesTest, DerivesTheVersionNumber) {
    // Major counts a million, minor a thousand and patch one, so "3.10" is 3 * 1000000 + 10 * 1000
    // = 3010000. A missing patch counts as zero, a fourth part is ignored, and text without a
    // number gives "-1".
    const std::pair<const char*, const char*> cases[] = {
        {"1.2.3", "1002003"}, {"3.10", "3010000"}, {"x", "-1"}, {"", "-1"}, {"2.0.0.9", "2000000"}};
    for (const auto& [version, expected] : cases) EXPECT_EQ(derivedVersion(version), expected) << version;
    setMainVersion("4.5.6");
    // Without an argument the version comes from the main bundle as it is now, so the bundle has
    // to be replaced before this call.
    EXPECT_EQ(derivedVersion(), "4005006");
}

TEST_F(EventPropertiesTest, CountsAsAuthenticatedOnlyWithAnEmailAndAToken) {
    EXPECT_FALSE(isAuthenticated());
    UserProfile profile;
    profile.uid = "uid-1";
    // The email is present but empty, which counts as none even with a token set. The empty token
    // further down is treated the same way.
    profile.email = "";
    UserProfile::store(profile);
    setCurrentIDToken("token");
    EXPECT_FALSE(isAuthenticated());
    profile.email = "ada@example.com";
    UserProfile::store(profile);
    EXPECT_TRUE(isAuthenticated());
    setCurrentIDToken("");
    EXPECT_FALSE(isAuthenticated());
    // The fixture's destructor resets the token but not the profile, which would otherwise stay
    // for the next test.
    UserProfile::store(std::nullopt);
}

TEST_F(EventPropertiesTest, TheUserPropertiesFallBackForUnsetSettings) {
    // With system version 14.5 the language model's status comes out as "notEligible". The test
    // that reads the model's own answers runs as version 26.0.
    foundation::ProcessEnvironment::Override macOS({.operatingSystemVersion = foundation::OperatingSystemVersion{14, 5, 0}});
    // This setting and the login flag are given explicitly; the other expected values show what is
    // reported when nothing was stored.
    SettingsStore::shared().setHasAICursorEnabled(false);
    account.isLoggedIn.set(true);
    const auto properties = userProperties();
    const std::pair<const char*, Json> expected[] = {
        {"platform_type", "macos-app"}, {"is_picky_mode_on", false}, {"is_paraphrasing_on", false},
        {"is_ai_cursor_enabled", false}, {"preferred_langs", Json::array()}, {"mother_tongue", "none"},
        {"lang_var_en", "en-US"}, {"lang_var_de", "de-DE"}, {"lang_var_pt", "pt-BR"},
        {"show_launch_window", true}, {"force_preferred_langs", false}, {"version_macos_app", SystemInfoHelper::shared().appVersion()},
        {"is_logged_in", true}, {"is_premium", false}, {"accepted_terms_2024_11_19", false},
        {"accepted_terms_2025_10_07", false}, {"editor_shortcut", nullptr},
        {"apple_intelligence_status", "notEligible"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(properties.at(key), value) << key;
    // The number catches a property that is added or lost without the table above being changed.
    // The table names 18 and allowed_apps is checked below, so the remaining four are covered by
    // this count only.
    EXPECT_EQ(properties.size(), 23u);
    EXPECT_TRUE(properties.at("allowed_apps").is_array());
    EXPECT_FALSE(properties.at("allowed_apps").empty());
}

TEST_F(EventPropertiesTest, WithoutTheAccountControllerTheStoredProfileGivesTheAccountFlags) {
    // What is kept is the function, not a status. It is called again after the profile is stored,
    // and the second answer must follow the store.
    const auto status = AnalyticsClients::standard().accountStatus;
    EXPECT_FALSE(status().isLoggedIn.get());
    UserProfile profile;
    profile.uid = "uid-1";
    profile.isPremium = true;
    UserProfile::store(profile);
    // A stored profile is enough for the login flag; no token was set here.
    EXPECT_TRUE(status().isLoggedIn.get());
    EXPECT_TRUE(status().isPremium.get());
    const auto operations = userPropertyOperations(status());
    EXPECT_NE(std::find(operations.begin(), operations.end(), services::UserPropertyOperation::set("is_premium", true)),
              operations.end());
    UserProfile::store(std::nullopt);
}

TEST_F(EventPropertiesTest, TheEditorShortcutAndTheLanguageModelAreReadWhenPresent) {
    test_support::RecordingKeyboardShortcuts shortcuts;
    // Key code 0x0E with command and shift is reported as "⇧⌘E". Nothing hands the shortcuts to
    // userProperties(), so this object has to stay in scope until the last expectation.
    shortcuts.set(services::KeyboardShortcuts::Name("OpenInEditorShortcut"),
                  {0x0E, services::ModifierFlag::command | services::ModifierFlag::shift});
    foundation::ProcessEnvironment::Override macOS({.operatingSystemVersion = foundation::OperatingSystemVersion{26, 0, 0}});
    auto model = std::make_shared<test_support::ScriptedLanguageModel>();
    // install returns the model that was there before, which is put back once the cases are done
    // so that the scripted one doesn't remain for later tests.
    const auto previous = services::SystemLanguageModel::install(model);
    using Reason = services::SystemLanguageModelAvailability::UnavailableReason;
    const std::pair<services::SystemLanguageModelAvailability, const char*> cases[] = {
        {services::SystemLanguageModelAvailability::available(), "available"},
        {services::SystemLanguageModelAvailability::unavailable(Reason::deviceNotEligible), "notEligible"},
        {services::SystemLanguageModelAvailability::unavailable(Reason::appleIntelligenceNotEnabled), "notEnabled"},
        {services::SystemLanguageModelAvailability::unavailable(Reason::modelNotReady), "notReady"},
    };
    for (const auto& [availability, expected] : cases) {
        // The availability changes between calls on the same model, so the status has to be read
        // anew each time and can't be remembered.
        model->setAvailability(availability);
        EXPECT_EQ(appleIntelligenceStatus(), expected);
    }
    services::SystemLanguageModel::install(previous);
    EXPECT_EQ(userProperties().at("editor_shortcut"), "⇧⌘E");
}

TEST_F(EventPropertiesTest, TheFirstUseWaitsForNoEarlierGenerationAndTheLastUseMovesEachTime) {
    auto& settings = SettingsStore::shared();
    auto standard = foundation::UserDefaults::standard();
    // This flag marks an installation known from an earlier generation. While it is set,
    // storeUseDates leaves the first use unset rather than record a wrong one, but still writes
    // the last use.
    standard.set(StandardDefaultsKey::legacyAppInstallEvent, true);
    storeUseDates();
    EXPECT_FALSE(settings.firstUse());
    EXPECT_EQ(settings.date(SettingsKey::lastUse), platform::runtime::wallNow());

    standard.removeObject(StandardDefaultsKey::legacyAppInstallEvent);
    storeUseDates();
    const auto first = settings.firstUse();
    // Exact equality works because the clock moves only when the loop is advanced.
    EXPECT_EQ(first, platform::runtime::wallNow());
    // After an hour the first use must still be the old time, while the last use has moved on with
    // the clock.
    loop.advance(1h);
    storeUseDates();
    EXPECT_EQ(settings.firstUse(), first);
    EXPECT_EQ(settings.date(SettingsKey::lastUse), platform::runtime::wallNow());
}

}  // namespace
}  // namespace Scribora

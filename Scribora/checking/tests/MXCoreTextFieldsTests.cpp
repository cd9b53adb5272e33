/*
 * Exercises the holder of engine text fields against the real engine scripts, and the functions
 * that turn settings and account into a field's configuration. Fields are asked for by instance id
 * through tasks, which the test loop has to run to their end. The tests look at two lifetimes:
 * that of the field in the holder's collection, and that of the engine object behind it, which
 * goes later. Settings and profile are shared state, so each test starts from a signed-out user
 * with defaults.
 */
#include "Scribora/checking/EngineTextFieldConfiguration.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"

#include "EngineTestSupport.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/foundation/LogCapture.hpp"

#include <gtest/gtest.h>

namespace Scribora::testing {
namespace {

class MXCoreTextFieldsTest : public ::testing::Test {
protected:
    std::shared_ptr<EngineTextField> field(const std::string& id) { return completed(loop, holder.textField(id)); }
    // The ids in the order the collection holds them, newest first, each followed by a space.
    std::string ids() const {
        std::string text;
        for (const auto& item : holder.textFields()->items()) text += item->id() + " ";
        return text;
    }

    // The order of these members matters: the settings are opened inside the temporary home, and
    // the holder, declared last, is destroyed while loop, settings and home still exist.
    test_support::TemporaryHome home;
    SettingsScope settings;
    platform::runtime::TestLoop loop;
    MXCoreTextFields holder{builtEngine()};
};

TEST_F(MXCoreTextFieldsTest, OneFieldPerInstanceAndTheEleventhEvictsTheOldestWithItsEngineObject) {
    auto first = field("f0");
    EXPECT_EQ(field("f0"), first);
    // Held apart from the field, so that the engine object can still be looked at once the field
    // itself is gone.
    const auto engineField = first->sharedField();
    // With f0 this makes eleven fields. The collection keeps ten, so f10 pushes out f0 and f1
    // becomes the oldest.
    for (int i = 1; i <= 10; ++i) field("f" + std::to_string(i));
    EXPECT_EQ(ids(), "f10 f9 f8 f7 f6 f5 f4 f3 f2 f1 ");
    EXPECT_FALSE(holder.existingTextField("f0"));

    // Still held (a check may be running on it), the evicted field keeps its engine object.
    loop.runUntilIdle();
    EXPECT_FALSE(engineField->jsObject().isUndefined());
    first.reset();
    // The engine object is not expected to be gone right after the last reference is dropped; the
    // loop has to run first.
    loop.runUntilIdle();
    EXPECT_TRUE(engineField->jsObject().isUndefined());
    EXPECT_FALSE(holder.existingTextField("f1")->field().jsObject().isUndefined());
}

TEST_F(MXCoreTextFieldsTest, TwoOverlappingRequestsForOneElementMakeOneEngineField) {
    // The second asks while the first one's field is being put in the collection.
    auto asking = holder.textField("f");
    // Asked before the loop has run the first request to its end. Both tasks must give the same
    // field, or a check and a command for one element could work on different engine objects.
    auto askingAgain = holder.textField("f");
    const auto first = completed(loop, asking);
    const auto second = completed(loop, askingAgain);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->sharedField(), second->sharedField());
    EXPECT_EQ(ids(), "f ");
    EXPECT_EQ(holder.existingTextField("f"), first);
}

TEST_F(MXCoreTextFieldsTest, AResetMakesTheNextFieldWithTheCurrentSettingsAndKeepsAReplacementAlive) {
    const auto before = field("a")->field().config();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->languageVariants.at("en"), "en-US");

    SettingsStore::shared().setPreferredLanguageVariants({"en-GB"});
    completed(loop, holder.resetTextFields());
    EXPECT_EQ(holder.textFields()->count(), 0u);
    const auto after = field("a");
    // Lets any clean-up left by the dropped field run before the new one, which has the same id,
    // is looked at.
    loop.runUntilIdle();
    // The dropped field of the same instance destroyed nothing of its successor.
    EXPECT_FALSE(after->field().jsObject().isUndefined());
    ASSERT_TRUE(after->field().config());
    EXPECT_EQ(after->field().config()->languageVariants.at("en"), "en-GB");
}

TEST_F(MXCoreTextFieldsTest, ConfigurationOfANewFieldSignedInAndOut) {
    const auto signedOut = engineTextFieldConfig("id-1").toJson();
    EXPECT_FALSE(signedOut.contains("user"));
    EXPECT_EQ(engineAdapterConfig().userIDToken, "");
    EXPECT_EQ(signedOut["instanceId"], "id-1");
    EXPECT_EQ(signedOut["checkLevel"], "hidden-picky");
    EXPECT_EQ(signedOut["disableRecommendations"], true);
    EXPECT_EQ(signedOut["disabledRules"], nlohmann::json::array());
    EXPECT_EQ(signedOut["dictionary"], nlohmann::json::array());
    // The empty lists and this empty object are present in the JSON, not left out. The names below
    // are left out, and are tested with contains() because operator[] on a const json needs the
    // key to exist.
    EXPECT_EQ(signedOut["testGroups"], nlohmann::json::object());
    for (const char* absent : {"debug", "version", "userAgent", "writingGoalId", "apiServerUrl"}) {
        EXPECT_FALSE(signedOut.contains(absent)) << absent;
    }

    SettingsScope::signIn("ada@example.com", "id-token-1", true);
    const auto signedIn = engineTextFieldConfig("id-1").toJson();
    EXPECT_EQ(signedIn["user"], (nlohmann::json{{"email", "ada@example.com"}, {"token", "id-token-1"}}));
    EXPECT_EQ(signedIn["isPremium"], true);
    EXPECT_EQ(engineAdapterConfig().userIDToken, "id-token-1");
    EXPECT_TRUE(engineAdapterConfig().isPremiumUser);
}

TEST_F(MXCoreTextFieldsTest, CheckingServerByServerType) {
    struct Case {
        const char* serverType;
        std::optional<std::string> customURL;
        std::optional<std::string> server;
    };
    // A custom URL counts for the type "other" alone, and there it must be https: the http address
    // gives no server, just as a missing one does. "cloud" ignores the custom URL and names no
    // server.
    const Case cases[] = {
        {"cloud", "https://checker.example.com/", std::nullopt},
        {"local", std::nullopt, SRNetworking::BackendHosts::kDefaultLocalCheckingServerURL},
        {"other", "https://checker.example.com/", "https://checker.example.com/"},
        {"other", "http://checker.example.com/", std::nullopt},
        {"other", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SettingsStore::shared().setServerType(c.serverType);
        SettingsStore::shared().setCustomServerURL(c.customURL);
        EXPECT_EQ(engineAPIServerURL(), c.server) << c.serverType << " " << c.customURL.value_or("-");
    }
}

TEST_F(MXCoreTextFieldsTest, InternalUsersByTheirEmailDomainIgnoringCase) {
    AppConstants::setStaffEmailDomain("staff.example");
    // The whole part after the @ has to equal the domain, so a subdomain does not count. A profile
    // without an email is not internal either.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false},
        {"ada@staff.example", true},
        {"Ada@STAFF.Example", true},
        {"ada@example.com", false},
        {"ada@sub.staff.example", false},
    };
    EXPECT_FALSE(isInternalUser());
    for (const auto& [email, internal] : cases) {
        UserProfile profile;
        profile.email = email;
        UserProfile::store(profile);
        EXPECT_EQ(isInternalUser(), internal) << email.value_or("none");
    }
    // The domain is set for the process and SettingsScope does not restore it, so the test clears
    // it.
    AppConstants::setStaffEmailDomain(std::nullopt);
}

TEST_F(MXCoreTextFieldsTest, CommandsForAnUnknownInstanceAreLogged) {
    platform::foundation::LogCapture logs;
    // No field was made for "nobody". Both commands still run to their end.
    completed(loop, holder.addToDictionary("Scriborix", "nobody"));
    completed(loop, holder.ignoreRule("RULE", "phrase", "nobody"));
    EXPECT_TRUE(logs.contains("> no textfield with instance ID: "));
}

}  // namespace
}  // namespace Scribora::testing

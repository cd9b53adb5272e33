#pragma once

#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/IdentityClient.hpp"
#include "testing/FakeIdentityService.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace Scribora::testing {

namespace foundation = platform::foundation;
namespace fs = std::filesystem;

inline constexpr const char* kAccountDetailsPath = "/api/auth/get-account-details";
inline constexpr const char* kSignOutPath = "/api/auth/sign-out";
inline constexpr const char* kSpamCheckPath = "/api/auth/spam-check";

// The main application's bundle: its identifier, the application's string
// table and an identity configuration naming the fake's key.
inline foundation::Bundle makeApplicationBundle(const fs::path& folder) {
    const fs::path contents = folder / "Contents";
    fs::create_directories(contents / "Resources/en.lproj");
    fs::copy_file(fs::path(SCRIBORA_APP_SHELL_RESOURCES) / "en.lproj/Localizable.strings",
                  contents / "Resources/en.lproj/Localizable.strings");
    const auto plist = [](foundation::PropertyValue::Dictionary entries) {
        return foundation::encodePropertyList(foundation::PropertyValue(std::move(entries)),
                                              foundation::PropertyListFormat::xml);
    };
    foundation::atomicWriteFile(contents / "Info.plist",
                                plist({{"CFBundleIdentifier", "com.scribora.desktop"},
                                       {"CFBundleName", "Scribora"},
                                       {"CFBundleShortVersionString", "2.4.1"}}));
    foundation::atomicWriteFile(contents / "Resources/IdentityService.plist",
                                plist({{"ServiceURL", "https://identity.example.invalid/"},
                                       {"APIKey", test_support::FakeIdentityService::kAPIKey}}));
    return *foundation::Bundle::open(folder);
}

// A signed-out machine on a fresh root: the backend and the identity service
// on loopback, a recording tracker, captured logs and the test loop.
class AccountTest : public ::testing::Test {
protected:
    AccountTest() {
        foundation::Bundle::setMain(makeApplicationBundle(home.root() / "Scribora.app"));
        SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName));
        platform::appkit::Workspace::shared().resetForTesting();
        platform::appkit::Alert::resetForTesting();
        platform::appkit::Application::shared().setAccessibilityChildren({});
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
        identity.addUser("custom-ada", {"uid-ada", "ada@example.com", "https://photos.example.com/ada.png"});
        identity.addUser("custom-noemail", {"uid-anon", std::nullopt, std::nullopt});
    }
    ~AccountTest() override {
        loop.runUntilIdle();
        platform::appkit::Alert::resetForTesting();
        platform::appkit::Workspace::shared().resetForTesting();
        platform::appkit::Application::shared().setAccessibilityChildren({});
        UserProfile::store(std::nullopt);
        setCurrentIDToken(std::nullopt);
        SettingsStore::setSharedDefaults(std::nullopt);
        foundation::Bundle::setMain(std::nullopt);
    }

    // The environment the process would see; isTesting as asked.
    std::unique_ptr<foundation::ProcessEnvironment::Override> environment(bool testing) {
        foundation::ProcessEnvironment::Variables variables{
            {platform::services::IdentityConfiguration::kServiceURLVariable, identity.url()}};
        if (testing) variables["isTesting"] = "true";
        return std::make_unique<foundation::ProcessEnvironment::Override>(
            foundation::ProcessEnvironment::Facts{.environment = variables});
    }

    // The shared identity client as the controller sets it up, for tests
    // that run without one.
    void configureIdentity() {
        const auto variables = environment(false);
        platform::services::IdentityClient::configure();
        platform::services::IdentityClient::shared().setAccessGroup(AccountController::kKeychainAccessGroup);
    }
    // Signs the shared identity client in as `customToken`'s user.
    platform::services::IdentityUser signInIdentity(const std::string& customToken = "custom-ada") {
        auto signingIn = platform::services::IdentityClient::shared().signIn(customToken);
        return finish(signingIn).result().user;
    }

    template <class T>
    const platform::runtime::Task<T>& finish(const platform::runtime::Task<T>& task) {
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task)) << "the call did not end";
        return task;
    }

    void answerAccountDetails(const std::string& body, int status = 200) {
        backend.respond("POST", kAccountDetailsPath, test_support::ScriptedResponse::json(body, status));
    }
    static std::string accountDetails(const std::string& email, bool premium) {
        return R"({"status":200,"data":{"uid":"uid-ada","email":")" + email +
               R"(","full_name":"Ada Lovelace","profile":{"premium":)" + (premium ? "true" : "false") + "}}}";
    }

    std::vector<test_support::RecordedRequest> accountDetailsRequests() const {
        return backend.requests("POST", kAccountDetailsPath);
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::LoopbackServer backend;
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(backend.url("/"))};
    test_support::FakeIdentityService identity;
    test_support::ScopedTracker tracker;
    foundation::LogCapture logs;
};

}  // namespace Scribora::testing

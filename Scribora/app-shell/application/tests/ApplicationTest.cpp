#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"

#include "Scribora/account/Alerts.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/services/IdentityClient.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TestBundle.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace Scribora::testing {
namespace {

namespace fs = std::filesystem;

// One copy of the application's bundle for the whole run, and the backend
// and identity service on loopback: the shared account controller sets its
// identity client up once per process. The process counts as under test.
class ApplicationBundle final : public ::testing::Environment {
public:
    static fs::path path() { return folder()->path() / "Scribora.app"; }

    void SetUp() override {
        isTesting_ = std::make_unique<test_support::ScopedEnvironment>("isTesting", "true");
        backend() = std::make_unique<test_support::LoopbackServer>();
        identity() = std::make_unique<test_support::FakeIdentityService>();
        hosts_ = std::make_unique<SRNetworking::BackendHosts::Override>(
            SRNetworking::BackendHosts::allAt(backend()->url("/")));
        identityURL_ = std::make_unique<test_support::ScopedEnvironment>(
            platform::services::IdentityConfiguration::kServiceURLVariable, identity()->url());
        // The editor window's page loads from the web site: here the loopback backend.
        webHost_ = std::make_unique<test_support::ScopedEnvironment>("SCRIBORA_WEB_HOST",
                                                                     "127.0.0.1:" + std::to_string(backend()->port()));
        folder() = std::make_unique<test_support::TemporaryDirectory>("scribora-application");
        test_support::makeBundle(path(), {{"CFBundleIdentifier", "com.scribora.desktop"},
                                          {"CFBundleName", "Scribora"},
                                          {"CFBundleShortVersionString", kAppVersion},
                                          // Run from its folder, as a development build.
                                          {"ScriboraDevelopmentBundle", true}});
        fs::copy(fs::path(SCRIBORA_APP_RESOURCES), path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        platform::foundation::atomicWriteFile(
            path() / "IdentityService.plist",
            platform::foundation::encodePropertyList(
                platform::foundation::PropertyValue(platform::foundation::PropertyValue::Dictionary{
                    {"ServiceURL", "https://identity.example.invalid/"},
                    {"APIKey", test_support::FakeIdentityService::kAPIKey}}),
                platform::foundation::PropertyListFormat::xml));
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(path()));
        installAssetCatalogue();
        installLocalizedStringsInViewLayer();
    }
    void TearDown() override {
        platform::foundation::Bundle::setMain(std::nullopt);
        folder().reset();
        identityURL_.reset();
        hosts_.reset();
        identity().reset();
        backend().reset();
        isTesting_.reset();
    }

    static std::unique_ptr<test_support::LoopbackServer>& backend() {
        static std::unique_ptr<test_support::LoopbackServer> server;
        return server;
    }
    static std::unique_ptr<test_support::FakeIdentityService>& identity() {
        static std::unique_ptr<test_support::FakeIdentityService> service;
        return service;
    }

private:
    static std::unique_ptr<test_support::TemporaryDirectory>& folder() {
        static std::unique_ptr<test_support::TemporaryDirectory> made;
        return made;
    }
    std::unique_ptr<test_support::ScopedEnvironment> isTesting_;
    std::unique_ptr<SRNetworking::BackendHosts::Override> hosts_;
    std::unique_ptr<test_support::ScopedEnvironment> identityURL_;
    std::unique_ptr<test_support::ScopedEnvironment> webHost_;
};

[[maybe_unused]] const auto* const kBundle = ::testing::AddGlobalTestEnvironment(new ApplicationBundle);

void resetSystem() {
    platform::appkit::Application::shared().resetForTesting();
    platform::appkit::Workspace::shared().resetForTesting();
    platform::appkit::Alert::resetForTesting();
    platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
    platform::accessibility::ProcessTrust::setTrusted(true);
    EditorController::shared().resetForTesting();
    SettingsController::shared().resetForTesting();
    LaunchWindowController::shared().resetForTesting();
    forgetAccountPageOpening();
    Alerts::isShowingAlert = false;
}

}  // namespace

test_support::LoopbackServer& ApplicationTest::backend() { return *ApplicationBundle::backend(); }
test_support::FakeIdentityService& ApplicationTest::identity() { return *ApplicationBundle::identity(); }

ApplicationTest::ApplicationTest() {
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(ApplicationBundle::path()));
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    resetSystem();
}

ApplicationTest::~ApplicationTest() {
    resetSystem();
    loop.runUntilIdle();
    SettingsStore::setSharedDefaults(std::nullopt);
}

std::vector<test_support::RecordingTracker::TrackedEvent> ApplicationTest::eventsNamed(const std::string& name) const {
    std::vector<test_support::RecordingTracker::TrackedEvent> found;
    for (const auto& event : tracker->events()) {
        if (rawValue(event.event) == name) found.push_back(event);
    }
    return found;
}

std::vector<std::string> ApplicationTest::eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : tracker->events()) names.emplace_back(rawValue(event.event));
    return names;
}

std::size_t ApplicationTest::logLines(const std::string& containing) const { return messagesWith(containing).size(); }

std::vector<std::string> ApplicationTest::messagesWith(const std::string& containing) const {
    std::vector<std::string> found;
    for (const auto& message : logs.messages()) {
        if (message.find(containing) != std::string::npos) found.push_back(message);
    }
    return found;
}

}  // namespace Scribora::testing

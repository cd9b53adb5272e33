/*
 * Puts the process-wide services that the settings tabs read into a known state before each test,
 * and clears them again afterwards. The constructor sets the main bundle, shared defaults,
 * workspace, application cache and account, in that order. Pages opened through the workspace or
 * through a view made with recordingEnvironment end up in the same list, so a test need not know
 * which way a link takes.
 */
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "testing/TestBundle.hpp"

namespace Scribora::testing {

SettingsTabsTest::SettingsTabsTest() {
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(TestApplicationBundle::path()));
    // The temporary home is a member and so exists before this body runs; the suite is opened
    // after it.
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    platform::appkit::Workspace::shared().resetForTesting();
    // The handler keeps a pointer to this fixture, so the destructor has to reset the workspace
    // while the list still exists. Returning true reports the page as opened.
    platform::appkit::Workspace::shared().setOpenHandler([this](const auto& url) {
        opened.push_back(url.absoluteString());
        return true;
    });
    AppInfo::resetInstalledCache();
    signOut();
}

SettingsTabsTest::~SettingsTabsTest() {
    signOut();
    // Work set off by signing out runs now, while the loop and the other members are still alive.
    loop.runUntilIdle();
    platform::appkit::Workspace::shared().resetForTesting();
    AppInfo::resetInstalledCache();
}

void SettingsTabsTest::signIn(std::optional<std::string> username, bool premium) {
    auto& account = AccountController::shared();
    account.isLoggedIn = true;
    account.isPremium = premium;
    account.username = std::move(username);
}

void SettingsTabsTest::signOut() {
    auto& account = AccountController::shared();
    account.isLoggedIn = false;
    account.isPremium = false;
    account.username = std::nullopt;
}

void SettingsTabsTest::install(const std::string& bundleID, const std::string& name, const std::string& icon) {
    const auto folder = home.root() / "Applications" / (bundleID + ".app");
    // With an empty name the bundle gets no CFBundleName at all, which is not the same as an empty
    // one.
    if (name.empty()) test_support::makeBundle(folder, {{"CFBundleIdentifier", bundleID}});
    else test_support::makeBundle(folder, {{"CFBundleIdentifier", bundleID}, {"CFBundleName", name}});
    const auto location = platform::foundation::URL::fileURL(folder, true);
    if (icon.empty()) platform::appkit::Workspace::shared().registerApplication(bundleID, location);
    else platform::appkit::Workspace::shared().registerApplication(bundleID, location, platform::appkit::Image::named(icon));
    // The list of installed applications is cached, so an application added after a first scan
    // would otherwise not be found.
    AppInfo::resetInstalledCache();
}

std::vector<std::string> SettingsTabsTest::eventNames() const {
    std::vector<std::string> names;
    // Gives the events as their raw text, such as shortcut_changed, in the order they were
    // recorded.
    for (const auto& event : tracker->events()) names.emplace_back(rawValue(event.event));
    return names;
}

platform::ui::EnvironmentValues SettingsTabsTest::recordingEnvironment() {
    platform::ui::EnvironmentValues environment;
    environment.openURL = [this](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    return environment;
}

}  // namespace Scribora::testing

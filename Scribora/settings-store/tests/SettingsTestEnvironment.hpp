/*
 * Sets up and takes down the process-wide state that the settings code reads, so that tests in one
 * process don't see each other's leavings. Tests reach the same defaults in two ways, typed
 * through store() and raw through suite(), and add applications with install. A derived fixture's
 * own setup runs after this constructor, and its cleanup before this destructor.
 */
#pragma once

#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace Scribora::testing {

namespace foundation = platform::foundation;

using test_support::makeBundle;
using test_support::writeFile;

// A fresh root folder, the main application's bundle, an empty shared suite,
// an empty workspace and the test loop: what every settings test runs on.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // Tests depend on these values: the short version is what a rating records, and a text key
        // absent from the second table comes back as the key itself.
        foundation::Bundle::setMain(makeBundle(home.root() / "Scribora.app",
                                               {{"CFBundleIdentifier", "com.scribora.desktop"},
                                                {"CFBundleName", "Scribora"},
                                                {"CFBundleShortVersionString", "2.4.1"},
                                                {"CFBundleVersion", "318"}},
                                               {{"AppNamesMessages", "Messages"},
                                                {"AppNamesNotes", "Notes"},
                                                {"AppNamesStickies", "Stickies"},
                                                {"lang_en_us", "English (US)"},
                                                {"lang_ca_es_valencia", "Catalan (Valencian)"},
                                                {"lang_nl", "Dutch"}}));
        SettingsStore::setSharedDefaults(foundation::UserDefaults(kAppGroupSuiteName));
        platform::appkit::Workspace::shared().resetForTesting();
        AppInfo::resetInstalledCache();
    }
    ~SettingsTest() override {
        AppInfo::resetInstalledCache();
        platform::appkit::Workspace::shared().resetForTesting();
        // The loop is drained while the test's bundle is still the main one, so that work left
        // over from the test doesn't run after it is taken away.
        loop.runUntilIdle();
        foundation::Bundle::setMain(std::nullopt);
    }

    SettingsStore& store() { return SettingsStore::shared(); }
    // What is set through this handle is what the store's getters read next, so a test can plant
    // values that no setter would write.
    foundation::UserDefaults suite() { return store().defaults(); }

    // Makes the workspace know an installed application of that identifier.
    void install(const std::string& bundleID, const std::string& name = "") {
        const auto folder = home.root() / "Applications" / (bundleID + ".app");
        foundation::PropertyValue::Dictionary info{{"CFBundleIdentifier", bundleID}};
        // An empty name leaves CFBundleName out, for an application with only an identifier.
        if (!name.empty()) info["CFBundleName"] = name;
        makeBundle(folder, info);
        platform::appkit::Workspace::shared().registerApplication(bundleID, foundation::URL::fileURL(folder, true));
    }

    // Declared before the loop, so it is built first and destroyed last; both exist by the time
    // the constructor body asks for home.root().
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
};

}  // namespace Scribora::testing

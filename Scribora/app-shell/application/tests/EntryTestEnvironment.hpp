#pragma once

// What the entry's tests run on: the application's bundle with its strings,
// a fresh root and shared suite, the test loop, an empty simulated desktop, the log captured,
// and the controllers the menu and the inspector address with nothing recorded.

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace Scribora::testing {

class EntryTest : public ::testing::Test {
protected:
    EntryTest() {
        const auto bundle = bundleFolder.path() / "Scribora.app";
        test_support::makeBundle(bundle, {{"CFBundleIdentifier", "com.scribora.desktop"},
                                          {"CFBundleName", "Scribora"},
                                          {"CFBundleShortVersionString", "3.1.0"}});
        std::filesystem::copy(std::filesystem::path(SCRIBORA_APP_RESOURCES), bundle,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(bundle));
        // The shared suite of this test's root.
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        reset();
    }
    ~EntryTest() override {
        reset();
        SettingsStore::setSharedDefaults(std::nullopt);
        platform::foundation::Bundle::setMain(std::nullopt);
    }

    static void reset() {
        platform::appkit::Application::shared().resetForTesting();
        platform::appkit::Workspace::shared().resetForTesting();
        platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
        SettingsController::shared().resetForTesting();
        EditorController::shared().resetForTesting();
    }

    test_support::TemporaryDirectory bundleFolder{"scribora-entry"};
    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
};

}  // namespace Scribora::testing

#pragma once

// What the settings tabs' tests run on: the application's bundle with its
// strings and assets, a fresh root and shared suite, the test loop, a
// recording tracker, nobody signed in, and the pages the browser was asked
// to open.

#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Scribora::testing {

class SettingsTabsTest : public ::testing::Test {
protected:
    SettingsTabsTest();
    ~SettingsTabsTest() override;

    static void signIn(std::optional<std::string> username, bool premium);
    static void signOut();
    // Installs the application where the workspace and the catalogue scan find it.
    // Its icon is the asset `icon` (none: no icon).
    void install(const std::string& bundleID, const std::string& name = {}, const std::string& icon = {});
    std::vector<std::string> eventNames() const;
    // A view environment whose openURL records the address as the workspace does.
    platform::ui::EnvironmentValues recordingEnvironment();

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    // Every page opened, through the workspace or a view's openURL.
    std::vector<std::string> opened;
};

}  // namespace Scribora::testing

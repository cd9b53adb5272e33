#pragma once

// What every focus-tracking test runs on: a fresh root with this
// application's bundle and an empty shared suite, the test loop, a recording
// tracker, an empty simulated desktop and workspace, trust granted, and the
// log captured.

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/EventRouting.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace Scribora::testing {

namespace desktop = platform::desktop;
using platform::accessibility::AXUIElement;
using desktop::NodeId;
using desktop::ProcessId;

inline constexpr const char* kOwnBundleID = "com.scribora.desktop";

class FocusTrackingTest : public ::testing::Test {
protected:
    FocusTrackingTest() {
        platform::foundation::Bundle::setMain(test_support::makeBundle(
            home.root() / "Scribora.app", {{"CFBundleIdentifier", kOwnBundleID}, {"CFBundleName", "Scribora"}}));
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        resetSystem();
    }
    ~FocusTrackingTest() override {
        resetSystem();
        loop.runUntilIdle();
        platform::foundation::Bundle::setMain(std::nullopt);
    }

    static void resetSystem() {
        platform::appkit::Application::shared().resetForTesting();
        platform::appkit::Workspace::shared().resetForTesting();
        platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
        platform::appkit::EventRouting::setRefusesGlobalMonitors(false);
        platform::appkit::Event::setMouseLocation({});
        platform::appkit::Event::setPressedMouseButtons(0);
        platform::accessibility::ProcessTrust::setTrusted(true);
        platform::accessibility::ProcessTrust::resetPromptCount();
        desktop::EventTaps::resetForTesting();
    }

    ProcessId loadFile(std::string_view file) {
        return desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / std::string(file));
    }
    ProcessId loadApp(const nlohmann::json& fixture) { return desktop::loadFixture(simulated, fixture); }

    NodeId node(ProcessId pid, std::string_view name) const {
        const auto found = simulated.find(pid, name);
        EXPECT_TRUE(found) << name;
        return found.value_or(0);
    }
    AXUIElement named(ProcessId pid, std::string_view name) const { return AXUIElement::forNode(node(pid, name)); }

    std::size_t logLines(std::string_view containing) const {
        const auto messages = logs.messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(containing) != std::string::npos;
        }));
    }

    // When the lines holding `containing` were logged, in the test loop's time.
    std::vector<platform::runtime::Duration> logTimes(std::string_view containing) const {
        std::vector<platform::runtime::Duration> times;
        for (const auto& entry : logs.entries()) {
            if (entry.message.find(containing) == std::string::npos) continue;
            times.push_back(std::chrono::duration_cast<platform::runtime::Duration>(
                entry.time - platform::runtime::VirtualClock::defaultWallStart()));
        }
        return times;
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
};

}  // namespace Scribora::testing

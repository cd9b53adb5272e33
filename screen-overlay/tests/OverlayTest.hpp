#pragma once

// What the overlay tests run on: the test loop, an empty simulated desktop,
// a fresh application object, the log captured, and the screens of a test
// (the primary one, one to its right and one above it).

#include "platform/appkit/Application.hpp"
#include "platform/appkit/EventRouting.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TestScreens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace ScreenOverlay::testing {

namespace appkit = platform::appkit;
namespace desktop = platform::desktop;
namespace ui = platform::ui;

using test_support::makeScreen;

inline const appkit::Screen kPrimary = makeScreen({0, 0, 1440, 900}, 1);
inline const appkit::Screen kRight = makeScreen({1440, 0, 1920, 1080}, 2);
inline const appkit::Screen kAbove = makeScreen({0, 900, 1440, 900}, 3);

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() { resetSystem(); }
    ~OverlayTest() override {
        resetSystem();
        loop.runUntilIdle();
    }

    static void resetSystem() {
        appkit::Application::shared().resetForTesting();
        appkit::Screen::setScreens(appkit::Screen::defaultScreens());
        appkit::EventRouting::setRefusesGlobalMonitors(false);
        appkit::Event::setMouseLocation({});
        appkit::Event::setPressedMouseButtons(0);
    }

    std::size_t logLines(std::string_view containing) const {
        const auto messages = logs.messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(containing) != std::string::npos;
        }));
    }

    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
};

}  // namespace ScreenOverlay::testing

#pragma once

#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace platform::ui {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) { *os << "(" << s.width << " x " << s.height << ")"; }
}  // namespace platform::ui

namespace platform::appkit::testing {

// Every test starts from a freshly launched, inactive application on the
// default display, with nothing scripted or recorded.
class AppKitTest : public ::testing::Test {
protected:
    AppKitTest() { reset(); }
    ~AppKitTest() override { reset(); }

    static void reset() {
        Application::shared().resetForTesting();
        Workspace::shared().resetForTesting();
        Alert::resetForTesting();
        FilePanel::resetForTesting();
        Screen::setScreens(Screen::defaultScreens());
    }

    runtime::TestLoop loop;
};

}  // namespace platform::appkit::testing

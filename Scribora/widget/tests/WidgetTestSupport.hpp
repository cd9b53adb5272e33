#pragma once

// What the widget's tests run on: the focus-tracking test's world (a fresh
// root and settings, the test loop, a recording tracker, the simulated
// desktop, trust granted, the log captured), the widget's own state and
// geometry, and a snapping controller made on demand so that a test can
// store a setting before it reads the settings.

#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetSnappingController.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "testing/TestScreens.hpp"

#include <optional>

namespace Scribora::testing {

namespace ui = platform::ui;
using platform::appkit::Screen;

using test_support::makeScreen;

inline constexpr ui::Rect kScreenFrame{0, 0, 1440, 900};

class WidgetTest : public FocusTrackingTest {
protected:
    WidgetTest() {
        Screen::setScreens({makeScreen(kScreenFrame, 1)});
        loop.runUntilIdle();
    }

    WidgetSnappingController& makeSnapping() { return snappingStorage.emplace(state, geometry); }
    void storeSetting(const char* key, platform::foundation::UserDefaults::Value value) {
        SettingsStore::shared().write(key, std::move(value));
    }
    std::optional<platform::foundation::PropertyValue::Dictionary> storedSnapIndexes() const {
        return SettingsStore::shared().defaults().dictionary(SettingsKey::floatingWidgetSnappedIndex);
    }
    // The number of events with this action the tracker got.
    std::size_t widgetEvents(const std::string& action) const {
        std::size_t count = 0;
        for (const auto& event : tracker->events()) {
            if (event.event != TrackerEvent::widget_interaction || !event.properties) continue;
            const auto found = event.properties->find("action");
            if (found != event.properties->end() && found->second == action) ++count;
        }
        return count;
    }

    WidgetState state;
    WidgetGeometryState geometry;
    std::optional<WidgetSnappingController> snappingStorage;
};

}  // namespace Scribora::testing

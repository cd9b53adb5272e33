#pragma once

// What the widget view's tests run on: the application's bundle with its
// strings and asset catalogue, a fresh root and shared suite, the test loop
// with its virtual clock, a recording tracker, scripted alerts and the log
// captured; nothing focused and the checker without proposals.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Scribora::testing {

class WidgetViewTest : public ::testing::Test {
protected:
    WidgetViewTest();
    ~WidgetViewTest() override;

    // A focus on an application of its own, with an element identifier.
    AXMonitor::Focus focusOn(const std::string& bundleID, const std::string& elementID = "field-1");
    std::vector<test_support::RecordingTracker::TrackedEvent> eventsNamed(const std::string& name) const;
    std::size_t logLines(const std::string& containing) const;

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
};

}  // namespace Scribora::testing

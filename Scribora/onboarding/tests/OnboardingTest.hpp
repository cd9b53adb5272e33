#pragma once

// What the onboarding's tests run on: the application's bundle with its
// strings and assets, a fresh root and shared suite, the test loop with its
// virtual clock, a recording tracker, a simulated desktop with the status
// item shown, and the log captured. The process starts untrusted.

#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Scribora::testing {

class OnboardingTest : public ::testing::Test {
protected:
    OnboardingTest();
    ~OnboardingTest() override;

    // Events sent since the last mark (the start of the test at first).
    std::vector<test_support::RecordingTracker::TrackedEvent> eventsNamed(const std::string& name) const;
    std::vector<std::string> eventNames() const;
    void markEvents();
    std::size_t logLines(const std::string& containing) const;
    // Loads a fixture of testing/fixtures/ax.
    platform::desktop::ProcessId load(const std::string& file);
    // System Settings, installed but not running: opening the pane's address
    // starts it there, or brings it to the front when it runs.
    void installSettings();
    void advance(double seconds);

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;

private:
    std::vector<test_support::RecordingTracker::TrackedEvent> eventsSinceMark() const;
    std::size_t eventsMark_ = 0;
};

}  // namespace Scribora::testing

#pragma once

// What the menu bar's tests run on: the application's bundle with its strings
// and asset catalogue, a fresh root and shared suite, the test loop with its
// virtual clock, a recording tracker, an empty simulated desktop and the log
// captured; the shared checker unpaused and unblocked.

#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>
#include <string>
#include <vector>


namespace Scribora::testing {

// Makes `identifier` the process's time zone for its lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& identifier);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::unique_ptr<icu::TimeZone> previous_;
};

// A wall time given in local time of `zone` ("2026-03-28 23:59:30").
platform::runtime::WallTime localTime(const std::string& zone, int year, int month, int day, int hour, int minute,
                                      int second);

// The dividers a host lays out (a menu's own are not).
inline std::size_t dividerCount(platform::ui::ViewHost& host) {
    std::size_t count = 0;
    for (const auto& element : host.elements()) count += element.kind == platform::ui::ViewKind::divider && !element.inMenu;
    return count;
}

class MenuBarTest : public ::testing::Test {
protected:
    MenuBarTest();
    ~MenuBarTest() override;

    std::vector<test_support::RecordingTracker::TrackedEvent> eventsNamed(const std::string& name) const;
    std::size_t logLines(const std::string& containing) const;

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
};

}  // namespace Scribora::testing

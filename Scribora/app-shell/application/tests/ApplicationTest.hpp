#pragma once

// What the delegate's tests run on: the application's bundle (version 1.3.0)
// with its strings and assets, a fresh root and shared suite, the test loop,
// a recording tracker, an empty simulated desktop and the log captured; the
// stand-ins of the subsystems this build lacks emptied.

#include "Scribora/app-shell/application/AppDelegate.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/FakeIdentityService.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Scribora::testing {

inline constexpr const char* kAppVersion = "1.3.0";

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest();
    ~ApplicationTest() override;

    // The process's loopback backend and identity service.
    static test_support::LoopbackServer& backend();
    static test_support::FakeIdentityService& identity();

    std::vector<test_support::RecordingTracker::TrackedEvent> eventsNamed(const std::string& name) const;
    std::vector<std::string> eventNames() const;
    std::size_t logLines(const std::string& containing) const;
    // The messages holding `containing`, in order.
    std::vector<std::string> messagesWith(const std::string& containing) const;

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    platform::desktop::Desktop simulated;
    platform::foundation::LogCapture logs;
};

}  // namespace Scribora::testing

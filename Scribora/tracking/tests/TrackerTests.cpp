/*
 * Checks the tracker's name conversions and its error reporting. The first test converts enum
 * values to text and back and gathers the names in one set, so a duplicate shows up as a lower
 * count. The second reports once with a recording tracker installed, lets its scope end, then
 * reads further reports from captured log entries. The order matters: the capture starts after the
 * recording tracker is gone.
 */
#include "Scribora/tracking/Tracker.hpp"

#include "platform/foundation/LogCapture.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace Scribora {
namespace {

TEST(TrackerEventTests, NamesAreSpelledAsTheServicesReceiveThem) {
    // Holds views, so the text behind each name has to outlive the set.
    std::set<std::string_view> names;
    // Values run from 0 up to and including the named enumerator; one added after it is covered
    // only once the bound moves.
    for (int i = 0; i <= static_cast<int>(TrackerEvent::sidebar_interaction); ++i) {
        const auto name = rawValue(static_cast<TrackerEvent>(i));
        EXPECT_EQ(trackerEventFromRawValue(name), static_cast<TrackerEvent>(i));
        names.insert(name);
    }
    for (int i = 0; i <= static_cast<int>(TrackerEventContext::toolbox); ++i) {
        const auto name = rawValue(static_cast<TrackerEventContext>(i));
        EXPECT_EQ(trackerEventContextFromRawValue(name), static_cast<TrackerEventContext>(i));
        names.insert(name);
    }
    // Both enums share the set: a name used twice, even across them, would lower this count.
    EXPECT_EQ(names.size(), 147u);
    EXPECT_FALSE(names.contains(""));
    EXPECT_EQ(rawValue(TrackerEvent::show_too_many_reqeust), "show_too_many_reqeust");
    EXPECT_EQ(rawValue(TrackerEventContext::accountTeaser), "accountTeaser");
    EXPECT_EQ(rawValue(TrackerEventType::experimentExposure), "[SR Experiment] Exposure");
    EXPECT_EQ(trackerEventFromRawValue("login success"), std::nullopt);
}

TEST(TrackerTests, InstalledTrackerReceivesReportsUntilRemoved) {
    {
        test_support::ScopedTracker tracker;
        reportAndLogErrorEvent("NoEmail", "IncompleteLoginParameters", {"Scribora/AccountController", "login()", 12});
        // ASSERT ends the test on a wrong count, so index 0 below is never read from an empty
        // list.
        ASSERT_EQ(tracker->errorReports().size(), 1u);
        EXPECT_EQ(tracker->errorReports()[0].summary, "IncompleteLoginParameters");
    }
    // The built-in tracker writes the report to the log only.
    platform::foundation::LogCapture logs;
    reportAndLogError("Write to file failed", std::runtime_error("disk full"),
                      {"Scribora/LogStorage", "showSaveSheet(content:)", 42});
    // The text form leads with the summary.
    reportAndLogErrorEvent("No e-mail given", "IncompleteLoginParameters", {"Scribora/AccountController", "login()", 12});
    ASSERT_EQ(logs.entries().size(), 2u);
    // Error form: the message, then source, line and function, then the exception's text.
    EXPECT_EQ(logs.entries()[0].message,
              "❌ Write to file failed\n\tScribora/LogStorage:42 showSaveSheet(content:)\n\tdisk full");
    EXPECT_EQ(logs.entries()[1].message,
              "❌ IncompleteLoginParameters\n\tNo e-mail given\n\tScribora/AccountController:12 login()");
    for (const auto& entry : logs.entries()) {
        EXPECT_EQ(entry.category, "Tracker");
        EXPECT_EQ(entry.level, platform::foundation::LogLevel::error);
    }
}

}  // namespace
}  // namespace Scribora

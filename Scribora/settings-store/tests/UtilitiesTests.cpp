#include "Scribora/settings-store/CollectionHelpers.hpp"
#include "Scribora/settings-store/Calendar.hpp"
#include "Scribora/settings-store/GeometryDescriptions.hpp"
#include "Scribora/settings-store/PerformanceTimer.hpp"
#include "Scribora/settings-store/ResourceState.hpp"
#include "Scribora/settings-store/TaskScheduler.hpp"
#include "Scribora/settings-store/TextExtensions.hpp"
#include "Scribora/settings-store/URLExtensions.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gmock/gmock.h>

namespace Scribora {
namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

// ---- task scheduler ----------------------------------------------------------

TEST(TaskSchedulerTests, SchedulingAgainReplacesThePendingAction) {
    runtime::TestLoop loop;
    TaskScheduler scheduler;
    std::vector<std::string> ran;
    scheduler.schedule(5, [&] { ran.push_back("first"); });
    loop.runUntilIdle();
    loop.advance(1s);
    scheduler.schedule(5, [&] { ran.push_back("second"); });
    loop.runUntilIdle();
    loop.advance(4999ms);
    EXPECT_TRUE(ran.empty());
    loop.advance(1ms);
    EXPECT_THAT(ran, ElementsAre("second"));
    loop.advance(10s);
    EXPECT_THAT(ran, ElementsAre("second"));
}

TEST(TaskSchedulerTests, CancelledActionNeverRunsAndIsLoggedOnce) {
    runtime::TestLoop loop;
    foundation::LogCapture logs;
    TaskScheduler scheduler;
    bool ran = false;
    scheduler.schedule(2, [&] { ran = true; });
    loop.runUntilIdle();
    scheduler.cancel();
    loop.runUntilIdle();
    loop.advance(5s);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(scheduler.task());
    EXPECT_TRUE(scheduler.task()->isCompleted());
    int lines = 0;
    for (const auto& entry : logs.entries()) {
        if (entry.message.starts_with("Task was cancelled or encountered an error: ")) {
            ++lines;
            EXPECT_EQ(entry.level, foundation::LogLevel::debug);
            EXPECT_EQ(entry.category, "TaskScheduler");
        }
    }
    EXPECT_EQ(lines, 1);
}

TEST(TaskSchedulerTests, ReleasingTheSchedulerDropsItsPendingAction) {
    runtime::TestLoop loop;
    bool ran = false;
    {
        TaskScheduler scheduler;
        scheduler.schedule(1, [&] { ran = true; });
        loop.runUntilIdle();
    }
    loop.runUntilIdle();
    loop.advance(2s);
    EXPECT_FALSE(ran);
}

TEST(TaskSchedulerTests, ZeroDelayRunsOnALaterTurnNotInsideSchedule) {
    runtime::TestLoop loop;
    TaskScheduler scheduler;
    bool ran = false;
    scheduler.schedule(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    loop.runUntilIdle();
    loop.advance(0ns);
    EXPECT_TRUE(ran);
}

TEST(TaskSchedulerTests, DelaysAreTruncatedToWholeNanosecondsAndOddOnesAreTamed) {
    runtime::TestLoop loop;
    TaskScheduler scheduler;
    bool ran = false;
    scheduler.schedule(0.0015, [&] { ran = true; });
    loop.runUntilIdle();
    loop.advance(1'499'999ns);
    EXPECT_FALSE(ran);
    loop.advance(1ns);
    EXPECT_TRUE(ran);

    ran = false;
    scheduler.schedule(-3, [&] { ran = true; });
    loop.runUntilIdle();
    loop.advance(0ns);
    EXPECT_TRUE(ran);
}

// ---- performance timer and loadable state -----------------------------------

TEST(PerformanceTimerTests, CountsWholeMillisecondsFromItsStart) {
    runtime::TestLoop loop;
    PerformanceTimer timer;
    loop.advance(999us);
    EXPECT_EQ(timer.elapsedMilliseconds(), 0u);
    loop.advance(std::chrono::nanoseconds(2'999'900 - 999'000));
    EXPECT_EQ(timer.elapsedMilliseconds(), 2u);
    loop.advance(1ms);
    EXPECT_EQ(timer.elapsedMilliseconds(), 3u);
    EXPECT_EQ(timer.endTime, loop.now());
}

TEST(ResourceStateTests, EqualityByCaseAndPayload) {
    using State = ResourceState<std::vector<int>>;
    EXPECT_EQ(State::loaded({1, 2}), State::loaded({1, 2}));
    EXPECT_NE(State::loaded({1, 2}), State::loaded({2, 1}));
    EXPECT_NE(State::loaded({}), State::empty());
    EXPECT_NE(State::empty(), State::loading());
    EXPECT_EQ(State::loading(), State::loading());
    EXPECT_THAT(*State::loaded({4}).data(), ElementsAre(4));
    EXPECT_EQ(State::empty().data(), nullptr);
}

// ---- text, URL and geometry --------------------------------------------------

TEST(TextExtensionsTests, DigitsAndScalars) {
    EXPECT_EQ(integerFromDigits(u"Page 3 of 12"), 312);
    EXPECT_EQ(integerFromDigits(u"abc"), std::nullopt);
    EXPECT_EQ(integerFromDigits(u"-5"), 5);
    EXPECT_EQ(integerFromDigits(u"\u0663"), std::nullopt);  // an Arabic-Indic three
    EXPECT_EQ(integerFromDigits(u"99999999999999999999"), std::nullopt);
    EXPECT_EQ(firstScalarValue(u"\U0001F600!"), U'\U0001F600');
    EXPECT_EQ(firstScalarValue(u""), std::nullopt);
}

TEST(TextExtensionsTests, EmojiAreCountedPerCharacter) {
    struct Case {
        std::u16string text;
        std::size_t count;
    };
    const Case cases[] = {
        {u"ok \U0001F44D\U0001F3FD \u2764\uFE0F \u2764 1", 2},
        {u"plain text # 1", 0},
        {u"1\uFE0F\u20E3", 1},                   // keycap
        {u"\U0001F1E9\U0001F1EA", 1},             // a flag
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},  // a family
        {u"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(emojiCount(c.text), c.count);
        EXPECT_EQ(containsEmoji(c.text), c.count > 0);
    }
}

TEST(URLExtensionsTests, QueryParameters) {
    const auto params = [](const char* text) { return queryParameters(*foundation::URL::parse(text)); };
    EXPECT_EQ(params("https://x.test/p?a=1&b&a=2"), (std::map<std::string, std::string>{{"a", "2"}}));
    EXPECT_EQ(params("https://x.test/p?a=1&a"), (std::map<std::string, std::string>{}));
    EXPECT_EQ(params("https://x.test/p"), std::nullopt);
    EXPECT_EQ(params("https://x.test/p?"), (std::map<std::string, std::string>{}));
    EXPECT_EQ(params("scribora-mac-extension://login?token=a%20b"),
              (std::map<std::string, std::string>{{"token", "a b"}}));
}

TEST(URLExtensionsTests, ContainsAnyPathComponent) {
    const auto url = [](const char* text) { return *foundation::URL::parse(text); };
    EXPECT_TRUE(containsAnyPathComponent(url("https://x.test/desktop/login/"), {"login"}));
    EXPECT_FALSE(containsAnyPathComponent(url("https://x.test/desktop/login-page"), {"login"}));
    EXPECT_TRUE(containsAnyPathComponent(url("https://x.test/a/b"), {"x", "b"}));
    EXPECT_FALSE(containsAnyPathComponent(url("https://x.test/a/b"), {}));
    EXPECT_FALSE(containsAnyPathComponent(url("https://x.test/a/Login"), {"login"}));
}

TEST(GeometryDescriptionsTests, OneDecimalAndStandardizedExtremes) {
    EXPECT_EQ(description(platform::ui::Point{12, 30.55}), "(12.0, 30.6)");
    EXPECT_EQ(description(platform::ui::Size{640, 480}), "(640.0, 480.0)");
    EXPECT_EQ(shortDescription(platform::ui::Rect{10, 20, 100, 50}),
              "(X: 10.0 \u2194\uFE0E 110.0 Y: 20.0 \u2194\uFE0E 70.0 S: 100.0\u00D750.0)");
    EXPECT_EQ(shortDescription(platform::ui::Rect{10, 20, -4, -6}),
              "(X: 6.0 \u2194\uFE0E 10.0 Y: 14.0 \u2194\uFE0E 20.0 S: -4.0\u00D7-6.0)");
}

// ---- lists and dates ----------------------------------------------------------

TEST(CollectionHelpersTests, FlattenedAndUniqued) {
    EXPECT_THAT(flattened(std::vector<std::vector<int>>{{1, 2}, {}, {3}}), ElementsAre(1, 2, 3));
    EXPECT_THAT(uniqued({"en", "de", "en", "EN"}), ElementsAre("en", "de", "EN"));
    EXPECT_TRUE(uniqued({}).empty());
}

TEST(CalendarTests, MidnightInTheCalendarsTimeZone) {
    using namespace std::chrono;
    const auto midnightUTC = sys_days{year{2026} / 3 / 14};
    const Calendar utc{"UTC"};
    const Calendar berlin{"Europe/Berlin"};
    struct Case {
        const Calendar& calendar;
        system_clock::time_point date;
        bool expected;
    };
    const Case cases[] = {
        {utc, midnightUTC, true},
        {utc, midnightUTC + 1s, false},
        {utc, midnightUTC + 500ms, true},  // whole seconds decide
        {berlin, midnightUTC, false},
        {berlin, midnightUTC - 1h, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.calendar.isMidnight(c.date), c.expected);
}

}  // namespace
}  // namespace Scribora

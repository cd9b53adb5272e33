/*
 * Checks pausing from the view model's choices through the shared checker to the cards and the
 * menu that show it. The fixture fixes the locale and the time zone, because the texts and the end
 * of the day depend on both. Tests set or advance a virtual clock, so ends can be compared exactly
 * and long pauses take no real time. The checker is shared by all tests, and the base fixture
 * unpauses it before and after each one.
 */
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MBCheckingPausedCardView.hpp"
#include "Scribora/menu-bar/MBPauseCheckingRowView.hpp"
#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/Calendar.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <unicode/locid.h>

#include <filesystem>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::runtime::WallTime;
using Case = CheckingPauseState::Case;

// The previous locale is saved by a member initialiser, which runs before the constructor body
// installs en_GB. The British locale gives 24-hour texts such as 12:05.
class PauseTest : public MenuBarTest {
protected:
    PauseTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_GB"), status);
    }
    ~PauseTest() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previousLocale, status);
    }

    // Puts the virtual clock at a local time of the pinned zone.
    void setLocalNow(int year, int month, int day, int hour, int minute, int second) {
        // Reads zone at the time of the call, so a test that assigns another zone also changes
        // what this local time means.
        loop.virtualClock().setWallNow(localTime(zone, year, month, day, hour, minute, second));
    }
    const Checker& checker() const { return Checker::shared(); }
    Case pauseCase() const { return checker().checkingPauseState->kind(); }

    icu::Locale previousLocale = icu::Locale::getDefault();
    // Must stay above pinned, which is initialised from it. A later assignment to zone does not
    // move the process's time zone.
    std::string zone = "Europe/Berlin";
    ScopedTimeZone pinned{zone};
    PauseCheckingViewModel model;
};

TEST_F(PauseTest, EachChoiceSetsItsPauseAndReportsItsOption) {
    AXMonitor::shared().focus = std::nullopt;  // whatever an earlier test left focused
    struct Row {
        PauseDuration duration;
        std::optional<double> seconds;
        const char* option;
    };
    // The rest-of-day choice is missing because its length depends on the time of day. It has
    // tests of its own below.
    const Row rows[] = {
        {PauseDuration::fiveMinutes, 300, "checking_paused_for_five_minutes"},
        {PauseDuration::tenMinutes, 600, "checking_paused_for_ten_minutes"},
        {PauseDuration::fifteenMinutes, 900, "checking_paused_for_fifteen_minutes"},
        {PauseDuration::thirtyMinutes, 1800, "checking_paused_for_thirty_minutes"},
        {PauseDuration::oneHour, 3600, "checking_paused_for_one_hour"},
        {PauseDuration::untilRestart, std::nullopt, "checking_paused_until_restart"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.option);
        // The virtual clock stands still between this reading and the pause, so the end can be
        // compared for equality: five minutes gives exactly now + 300 s.
        const WallTime now = platform::runtime::wallNow();
        model.pause(row.duration);
        if (row.seconds) {
            ASSERT_EQ(pauseCase(), Case::pausedUntil);
            EXPECT_EQ(model.pausedUntil(), now + std::chrono::seconds(static_cast<int>(*row.seconds)));
        } else {
            // No end means a pause that only another choice or a resume can lift, and the model
            // reports that as an empty end.
            EXPECT_EQ(pauseCase(), Case::pausedIndefinitely);
            EXPECT_EQ(model.pausedUntil(), std::nullopt);
        }
        const auto sent = eventsNamed("selected_pause_checking");
        ASSERT_FALSE(sent.empty());
        // Events pile up over the rows, so the last one belongs to the current choice.
        EXPECT_EQ(sent.back().context, TrackerEventContext::menu_bar_popover);
        EXPECT_EQ(sent.back().type, TrackerEventType::user);
        EXPECT_FALSE(sent.back().onlyOnce);
        EXPECT_EQ(sent.back().appID, std::nullopt);  // nothing is focused
        EXPECT_EQ(sent.back().properties, (Tracker::Properties{{"option", row.option}}));
    }
}

TEST_F(PauseTest, RestOfDayEndsOneSecondAfterTheNextLocalMidnight) {
    setLocalNow(2026, 6, 10, 23, 59, 30);
    model.pause(PauseDuration::restOfDay);
    // From 23:59:30 the pause lasts 31 seconds: 30 to midnight and one more.
    EXPECT_EQ(model.pausedUntil(), localTime(zone, 2026, 6, 11, 0, 0, 1));
    EXPECT_EQ(eventsNamed("selected_pause_checking").back().properties,
              (Tracker::Properties{{"option", "checking_paused_until_rest_of_day"}}));
}

TEST_F(PauseTest, RestOfDayOverAMidnightTheClockSkipsEndsAfterTheGap) {
    // In Santiago the clocks jump from 00:00 to 01:00 on 6 September 2026.
    zone = "America/Santiago";
    // Both steps are needed: zone feeds localTime, while this scope changes the process's default
    // zone. It ends with the test body and hands back the Berlin zone set by the fixture.
    ScopedTimeZone santiago(zone);
    setLocalNow(2026, 9, 5, 22, 0, 0);
    model.pause(PauseDuration::restOfDay);
    ASSERT_TRUE(model.pausedUntil());
    EXPECT_EQ(*model.pausedUntil(), localTime(zone, 2026, 9, 6, 1, 0, 1));
    // Two hours to the skipped midnight, none across the jump.
    EXPECT_EQ(*model.pausedUntil() - platform::runtime::wallNow(), 2h + 1s);
}

TEST_F(PauseTest, ANewChoiceReplacesThePendingEnd) {
    model.pause(PauseDuration::fiveMinutes);
    loop.advance(2min);
    model.pause(PauseDuration::oneHour);
    // Seven minutes after the start, the first end, due at five, has passed. The second pause
    // began at two minutes and runs until minute 62.
    loop.advance(5min);
    EXPECT_EQ(pauseCase(), Case::pausedUntil);  // the first end never runs
    // Now at 62 minutes less one second, the last moment at which the pause must still hold.
    loop.advance(55min - 1s);
    EXPECT_EQ(pauseCase(), Case::pausedUntil);
    loop.advance(1s);
    EXPECT_EQ(pauseCase(), Case::notPaused);

    model.pause(PauseDuration::tenMinutes);
    // A pause without an end must also cancel a pending one. Otherwise the ten-minute end would
    // resume checking within the hour advanced below.
    model.pause(PauseDuration::untilRestart);
    loop.advance(1h);
    EXPECT_EQ(pauseCase(), Case::pausedIndefinitely);
}

TEST_F(PauseTest, PausingEmptiesTheProposalsAndATimedEndResumesAndReSendsTheFocusChange) {
    auto& monitor = AXMonitor::shared();  // following the desktop before TextEdit comes
    loop.runUntilIdle();
    const auto textEdit =
        platform::desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / "textedit.json");
    // Gives the monitor time on the virtual clock to notice TextEdit before its focus is read.
    loop.advance(700ms);
    ASSERT_TRUE(monitor.focus.get());
    ASSERT_EQ(monitor.focus.get()->role, "AXTextArea");
    Checker::shared().status = CheckerStatus::done();
    model.pause(PauseDuration::fiveMinutes);
    EXPECT_TRUE(checker().correctionProposals->empty());

    // TextEdit moves its focus without a notice: only the re-sent focus change tells.
    simulated.focus(*simulated.find(textEdit, "fontSize"), false);
    // One millisecond before the end the monitor still holds the old text area, which shows that
    // the silent move has not been noticed by other means.
    loop.advance(300s - 1ms);
    EXPECT_EQ(pauseCase(), Case::pausedUntil);
    EXPECT_EQ(monitor.focus.get()->role, "AXTextArea");
    // Reaching the end resumes checking, and the re-sent focus change makes the monitor read the
    // focus again and find the text field.
    loop.advance(1ms);
    loop.runUntilIdle();
    EXPECT_EQ(pauseCase(), Case::notPaused);
    ASSERT_TRUE(monitor.focus.get());
    EXPECT_EQ(monitor.focus.get()->role, "AXTextField");
}

TEST_F(PauseTest, PausedCardTellsTheEnd) {
    struct Row {
        const char* name;
        std::optional<WallTime> end;
        std::string text;
    };
    // The rows probe the edge: up to one second past midnight reads as the rest of the day, which
    // covers the 00:00:01 that the rest-of-day choice sets. From two seconds on, the time is
    // shown.
    const Row rows[] = {
        {"until restart", std::nullopt, "Until I restart Scribora"},
        {"midnight", localTime(zone, 2026, 6, 11, 0, 0, 0) + 400ms, "For the rest of the day"},
        {"one second after midnight", localTime(zone, 2026, 6, 11, 0, 0, 1), "For the rest of the day"},
        {"two seconds after midnight", localTime(zone, 2026, 6, 11, 0, 0, 2), "Paused until 00:00"},
        {"noon", localTime(zone, 2026, 6, 11, 12, 5, 0), "Paused until 12:05"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MBCheckingPausedCardView::pauseEndText(row.end), row.text);
    }
    // The text form keeps the date as well.
    EXPECT_THAT(CheckingPauseState::pausedUntil(localTime(zone, 2026, 6, 11, 12, 5, 0)).description(),
                ::testing::AllOf(::testing::StartsWith("Paused until "), ::testing::HasSubstr("11"),
                                 ::testing::HasSubstr("12:05")));
}

TEST_F(PauseTest, ResumeFromTheCardEndsThePauseAndTheOldEndDoesNothing) {
    platform::ui::ViewHost host([this] { return platform::ui::View(MBCheckingPausedCardView{model}); }, {380, 60});
    // The host was built before the pause, so the card has to follow the model's state and not the
    // one it was created with.
    model.pause(PauseDuration::fiveMinutes);
    ASSERT_TRUE(host.find("MBCheckingPausedCardResume"));
    EXPECT_THAT(host.find("MBCheckingPausedCardEnd")->text, ::testing::StartsWith("Paused until "));

    int changes = 0;
    auto watching = Checker::shared().checkingPauseState.publisher().sink([&](const CheckingPauseState&) { ++changes; });
    // Subscribing may itself deliver the current state, so counting starts again before the tap.
    changes = 0;
    ASSERT_TRUE(host.find("MBCheckingPausedCardResume")->tap());
    EXPECT_EQ(pauseCase(), Case::notPaused);
    // Ten minutes go well past the original five-minute end, so an end that was still pending
    // would show up as a second change.
    loop.advance(10min);
    EXPECT_EQ(changes, 1);  // the cancelled end never sets the state again

    // Pauses through the checker, not the model, and without an end. After the update the card
    // must show this state as well.
    Checker::shared().setCheckingPaused(true, std::nullopt);
    host.update();
    EXPECT_EQ(host.find("MBCheckingPausedCardEnd")->text, "Until I restart Scribora");
}

TEST_F(PauseTest, PauseMenuListsItsChoicesInOrderAndEachPauses) {
    platform::ui::ViewHost host([this] { return platform::ui::View(MBPauseCheckingRowView{model, 20}); }, {356, 20});
    std::vector<std::string> titles;
    for (const auto& element : host.elements()) {
        // The menu's entries are part of the host's elements. Keeping only buttons inside the menu
        // leaves out the row's own label and any dividers.
        if (element.inMenu && element.kind == platform::ui::ViewKind::button) titles.push_back(element.text);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"For the rest of the day", "Until I restart Scribora", "For 5 minutes",
                                                "For 10 minutes", "For 15 minutes", "For 30 minutes", "For 1 hour"}));
    EXPECT_THAT(host.dump(), ::testing::HasSubstr("Menu (borderlessButton, indicator automatic, large)"));
    // A menu entry's identifier is the same string as the option reported to the tracker, so the
    // choice can be found by it. Fifteen minutes is a timed pause, hence pausedUntil.
    ASSERT_TRUE(host.activate(*host.find("checking_paused_for_fifteen_minutes")));
    EXPECT_EQ(pauseCase(), Case::pausedUntil);
    EXPECT_EQ(eventsNamed("selected_pause_checking").size(), 1u);
}

}  // namespace
}  // namespace Scribora::testing

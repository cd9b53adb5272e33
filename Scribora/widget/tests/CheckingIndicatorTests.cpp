/*
 * Tests the checking indicator in two halves. The model is fed statuses through the shared checker
 * and read back as a state and an accessibility label; the view is drawn from a model whose state
 * the tests write themselves, and is examined through the host's tree. Statuses take effect once
 * the main loop has run, and the ring's angle depends on the wall clock, so the order of
 * publishing, advancing and updating matters throughout.
 */
#include "Scribora/checking/Checker.hpp"
#include "Scribora/widget/WidgetButtonCheckingIndicator.hpp"
#include "Scribora/widget/tests/WidgetViewTest.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/TimelineView.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using Model = CheckingIndicatorViewModel;
using Style = Model::IndicationStyle;
using State = Model::CheckIndicatorState;

// The arguments are positional: counts(0, 0, 3) means three style proposals and nothing else.
ProposalCounts counts(int grammar, int recommendations = 0, int style = 0) {
    ProposalCounts c;
    c.grammar = grammar;
    c.recommendations = recommendations;
    c.style = style;
    return c;
}

// Leaving out the second argument means that nothing is paywalled.
CheckerStatus proposals(ProposalCounts available, ProposalCounts paywalled = {}) {
    return CheckerStatus::proposals(available, paywalled);
}

MXCore::TextFieldError engineError() {
    return MXCore::TextFieldError(MXCore::TextFieldError::Category::connectionError, "offline");
}

class CheckingIndicatorTest : public WidgetViewTest {
protected:
    // Publishes `status` and lets the model take it on the main loop.
    void publish(const CheckerStatus& status) {
        Checker::shared().status = status;
        loop.runUntilIdle();
    }
};

TEST_F(CheckingIndicatorTest, MapsTheCheckersStatusToWhatTheIndicatorShows) {
    struct Case {
        const char* name;
        std::vector<CheckerStatus> statuses;  // published in order; the last one decides
        State expected;
        const char* label;
    };
    // Grammar wins over recommendations: 2 and 1 give the grammar style with a count of 2, and the
    // remaining one only sets the flag for more. Paywalled proposals set that flag when nothing is
    // available, but not beside 2 available recommendations. A running check keeps the previous
    // style and count and changes the label, while done and error drop the count to 0. The cap at
    // 99 is in the label alone; the state still holds 100.
    const Case cases[] = {
        {"nothing available, 3 paywalled", {proposals({}, counts(0, 0, 3))}, {Style::brandIcon, 0, true, false}, "icon_logo"},
        {"grammar 2 and a recommendation", {proposals(counts(2, 1))}, {Style::grammar, 2, true, false}, "2 errors"},
        {"recommendations 2, 5 paywalled", {proposals(counts(0, 2), counts(5))}, {Style::recommendations, 2, false, false},
         "2 errors"},
        {"exactly one", {proposals(counts(1))}, {Style::grammar, 1, false, false}, "1 error"},
        {"a hundred", {proposals(counts(100))}, {Style::grammar, 100, false, false}, "99+ errors"},
        {"checking after grammar 3", {proposals(counts(3)), CheckerStatus::checking()}, {Style::grammar, 3, false, true},
         "Checking for errors"},
        {"sentences split after a recommendation", {proposals(counts(0, 1)), CheckerStatus::sentenceSplittingDone()},
         {Style::recommendations, 1, false, true}, "Checking for errors"},
        {"checking after done", {CheckerStatus::done(), CheckerStatus::checking()}, {Style::brandIcon, 0, false, true},
         "Checking for errors"},
        {"done after grammar", {proposals(counts(3)), CheckerStatus::done()}, {Style::brandIcon, 0, false, false}, "icon_logo"},
        {"error", {proposals(counts(3)), CheckerStatus::error(engineError())}, {Style::disabled, 0, false, false}, "icon_logo"},
        {"blocked", {CheckerStatus::blocked()}, {Style::disabled, 0, false, false}, "icon_logo"},
        {"disabled for the application", {CheckerStatus::appDisabled()}, {Style::disabled, 0, false, false}, "icon_logo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The checker is shared, so a case that ends in checking would otherwise hand that status
        // to the next model. The model is created after this reset and before the statuses of the
        // case.
        publish(CheckerStatus::done());
        auto model = Model::create();
        for (const auto& status : c.statuses) publish(status);
        EXPECT_EQ(model->uiState.get(), c.expected);
        EXPECT_EQ(Model::accessibilityLabel(model->uiState.get()), c.label);
    }
}

TEST_F(CheckingIndicatorTest, AFocusChangeStartsFromNothingAndShowsTheRunningCheck) {
    auto model = Model::create();
    publish(proposals(counts(3)));
    publish(CheckerStatus::checking());
    ASSERT_EQ(model->uiState.get(), (State{Style::grammar, 3, false, true}));

    // The checker's status stays at checking across the change, so the new field starts with a
    // count of 0 but with the running check shown.
    focusOn("com.apple.Notes", "other-field");
    EXPECT_EQ(model->uiState.get(), (State{Style::brandIcon, 0, false, true})) << "the count of the old field is gone";

    // The same focus again is no change of focus.
    publish(proposals(counts(2)));
    // Writes the focus back to itself, which publishes an equal value. A model that reset on every
    // publication would drop the count of 2 to 0.
    AXMonitor::shared().focus = AXMonitor::shared().focus.get();
    EXPECT_EQ(model->uiState.get().correctionsCount, 2);
}

TEST_F(CheckingIndicatorTest, AnEqualStatePublishesNothingAndAGoneModelIgnoresTheChecker) {
    auto model = Model::create();
    publish(proposals(counts(2)));
    int announcements = 0;
    auto watching = model->objectWillChange().sink([&](auto) { ++announcements; });
    publish(proposals(counts(2)));
    // counts(0) equals the default paywalled counts, so this status differs from the one before
    // only in how it is written.
    publish(proposals(counts(2), counts(0)));  // an equal status by value
    EXPECT_EQ(announcements, 0);
    publish(proposals(counts(4)));
    EXPECT_EQ(announcements, 1);

    // The weak pointer can expire only if no subscription owns the model. The publication at the
    // end then checks that a subscription left behind does not touch the destroyed object.
    std::weak_ptr<Model> weak = model;
    watching.cancel();
    model.reset();
    EXPECT_TRUE(weak.expired()) << "the subscriptions do not keep the model";
    publish(CheckerStatus::checking());
}

// The indicator with a model whose state the test sets.
struct ScriptedIndicator {
    std::shared_ptr<Model> model = std::make_shared<Model>();  // not subscribed: the test sets its state
    int clicks = 0, doubleClicks = 0;
    bool isEnabled = true;

    ui::View view() {
        // The factory returns the same model however often the view is rebuilt, so a state set by
        // the test survives. The click actions capture this, so the struct must outlive the host
        // that draws the view.
        return WidgetButtonCheckingIndicator{WidgetRounding::trailing, [this] { ++clicks; }, [this] { ++doubleClicks; },
                                             [m = model] { return m; }}
            .body()
            .disabled(!isEnabled);
    }
};

TEST_F(CheckingIndicatorTest, DrawsTheLogoTheCountOrInfinityAndGreysOutWhenDisabled) {
    ScriptedIndicator indicator;
    ui::ViewHost host([&] { return indicator.view(); }, {24, 24});
    struct Case {
        State state;
        const char* shownText;  // the count's text, visible
        bool logoVisible;
        bool grey;
        bool dot;
    };
    // The text shows digits up to 99 and the infinity sign above, as for 120. Grey goes with the
    // disabled style only, and the dot with the flag for more corrections.
    const Case cases[] = {
        {{Style::brandIcon, 0, false, false}, nullptr, true, false, false},
        {{Style::brandIcon, 0, true, false}, nullptr, true, false, true},
        {{Style::grammar, 3, true, false}, "3", false, false, true},
        {{Style::grammar, 99, false, false}, "99", false, false, false},
        {{Style::grammar, 120, false, false}, "∞", false, false, false},
        {{Style::disabled, 0, false, false}, nullptr, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Model::accessibilityLabel(c.state) + (c.state.hasMoreCorrections ? " with the dot" : ""));
        indicator.model->uiState = c.state;
        host.update();
        const std::string tree = host.dump();
        ui::Query images;
        images.kind = ui::ViewKind::image;
        auto logo = host.find(images);
        ASSERT_TRUE(logo);
        // The logo and the dot stay in the tree in every case, so their hidden flag is checked
        // rather than their absence.
        EXPECT_EQ(!logo->isHidden, c.logoVisible);
        if (c.shownText) {
            auto count = host.findText(c.shownText);
            ASSERT_TRUE(count);
            EXPECT_FALSE(count->isHidden);
        } else {
            // With no count to show, the text is a single space that is hidden as well.
            EXPECT_TRUE(host.findText(" ")->isHidden) << "no count below one";
        }
        EXPECT_EQ(tree.find(".grayscale(1)") != std::string::npos, c.grey);
        EXPECT_EQ(tree.find("icon_widget_logo") != std::string::npos, true);
        auto dot = host.find("CheckingIndicatorMoreCorrections");
        ASSERT_TRUE(dot);
        EXPECT_EQ(!dot->isHidden, c.dot);
        EXPECT_EQ(host.find("CheckingIndicator")->label, Model::accessibilityLabel(c.state));
    }
    // The logo at half strength only when disabled.
    indicator.model->uiState = State{Style::disabled, 0, false, false};
    EXPECT_NE(host.dump().find("opacity(0.5)"), std::string::npos);
}

TEST_F(CheckingIndicatorTest, ClicksAndDoubleClicksRunTheirActionsOnlyWhileEnabled) {
    ScriptedIndicator indicator;
    ui::ViewHost host([&] { return indicator.view(); }, {24, 24});
    EXPECT_TRUE(host.click({12, 12}));
    EXPECT_TRUE(host.click({2, 22}, 2)) << "the whole square takes the double click";
    // The double click ran its own action only; it did not add to the single clicks.
    EXPECT_EQ(indicator.clicks, 1);
    EXPECT_EQ(indicator.doubleClicks, 1);

    indicator.isEnabled = false;
    // isEnabled is a plain bool that the host cannot observe, so the host has to be told to
    // rebuild the view.
    host.invalidate();
    host.click({12, 12});
    host.click({12, 12}, 2);
    EXPECT_EQ(indicator.clicks, 1);
    EXPECT_EQ(indicator.doubleClicks, 1);
}

// The angle the ring was drawn at, read from the gradient in the tree.
double drawnRingAngle(ui::ViewHost& host) {
    const std::string tree = host.dump();
    const std::string marker = "angularGradient(from ";
    const auto at = tree.find(marker);
    // -1 lies outside the range of angles and so marks a tree without a gradient. Otherwise strtod
    // reads the number after the marker and stops at the first character that does not belong to
    // it.
    if (at == std::string::npos) return -1;
    return std::strtod(tree.c_str() + at + marker.size(), nullptr);
}

TEST_F(CheckingIndicatorTest, TheRingTurnsOnceEveryPointSixSecondsOfTheClock) {
    struct Case { double seconds, degrees; };
    // One turn takes 0.6 s, so 0.15 s is a quarter of it, or 90 degrees. 787.35 s is 1312 whole
    // turns (787.2 s) and 0.15 s more, which gives 90 again.
    for (const Case& c : {Case{0, 0}, Case{0.15, 90}, Case{0.3, 180}, Case{0.45, 270}, Case{0.6, 0}, Case{787.35, 90}})
        EXPECT_NEAR(checkingRingAngle(c.seconds), c.degrees, 1e-6) << c.seconds;

    ScriptedIndicator indicator;
    indicator.model->uiState = State{Style::brandIcon, 0, false, true};
    ui::ViewHost host([&] { return indicator.view(); }, {24, 24});
    auto expectedNow = [] {
        return checkingRingAngle(ui::timeIntervalSinceReferenceDate(platform::runtime::wallNow()));
    };
    host.update();
    const double first = drawnRingAngle(host);
    EXPECT_NEAR(first, expectedNow(), 0.01);
    loop.advance(150ms);
    host.update();
    // Redrawn about 30 times a second: at most one frame (20 degrees) behind the clock, never ahead.
    const double behind = std::fmod(expectedNow() - drawnRingAngle(host) + 360, 360);
    // Adding 360 before fmod keeps the difference positive across the wrap: now 10 and drawn 350
    // gives 20. A ring 1 degree ahead would come out as 359 and fail.
    EXPECT_LE(behind, 20.5);
    // 150 ms is a turn of 90 degrees; less one late frame of about 20 that leaves some 70, so 60
    // is a bound with a margin.
    EXPECT_GT(std::fmod(drawnRingAngle(host) - first + 360, 360), 60) << "it turned on its own";

    // Not checking: the ring is hidden and stands still.
    indicator.model->uiState = State{Style::grammar, 2, false, false};
    host.update();
    const double paused = drawnRingAngle(host);
    EXPECT_TRUE(host.find("CheckingIndicatorRing")->isHidden);
    // A ring still running would turn by 120 degrees in 200 ms.
    loop.advance(200ms);
    host.update();
    EXPECT_EQ(drawnRingAngle(host), paused);
}

}  // namespace
}  // namespace Scribora::testing

// The views every tool card shows its status with: the loading skeleton, the
// reveal of a result, the notices, and the content view that picks one.

#include "SelectionToolsTestEnvironment.hpp"
#include "Scribora/selection-tools/AnimatedResultsView.hpp"
#include "Scribora/selection-tools/CharacterLimitPremiumPromoView.hpp"
#include "Scribora/selection-tools/CoreToolResultView.hpp"
#include "Scribora/selection-tools/SkeletonLoadingView.hpp"
#include "Scribora/selection-tools/ToolBoxErrorView.hpp"
#include "Scribora/selection-tools/ToolCardContentView.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

namespace Scribora {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Base of the tests here. Time is virtual: animations and appearance actions move on only when a
// test runs or advances the loop, so offsets can be checked to the millisecond. The tracker
// records events from the moment it is built, and a test reads them back in the order they were
// sent.
class ToolCardViewTest : public ::testing::Test {
protected:
    // The workspace is shared by the whole process and remembers the URLs it was asked to open.
    // Without this reset, the promotion test's count of two opened pages would depend on which
    // tests ran before it.
    ToolCardViewTest() { platform::appkit::Workspace::shared().resetForTesting(); }

    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;

    // Gives the raw names in the order recorded, so a test can check number and sequence in one
    // comparison.
    std::vector<std::string> trackedEventNames() const {
        std::vector<std::string> names;
        for (const auto& e : tracker->events()) names.emplace_back(rawValue(e.event));
        return names;
    }
};

// Where the offset inside the first mask of a dump stands now.
double toolCardMaskOffset(const std::string& dump, bool horizontal = false) {
    std::smatch match;
    // Group 1 is the horizontal offset and group 2 the vertical one. The text between "mask: " and
    // the offset may not cross a line break, which ties the offset to the mask's own line.
    // Building the regex once keeps repeated calls cheap.
    static const std::regex offset(R"(mask: [^\n]*\.offset\((-?[0-9.e+-]+),(-?[0-9.e+-]+)\))");
    // NaN equals nothing and is neither above nor below any number, so a dump without a mask
    // offset fails the caller's comparison instead of passing as 0.
    if (!std::regex_search(dump, match, offset)) return std::nan("");
    return std::stod(match[horizontal ? 1 : 2]);
}

// Keeps the order in which the host lists the shapes. The skeleton test depends on it: the back
// layer's bars come first, top to bottom, then the front layer's in the same order.
std::vector<ui::Rect> toolCardShapeFrames(ui::ViewHost& host) {
    std::vector<ui::Rect> frames;
    for (const auto& e : host.findAll(ui::Query::byKind(ui::ViewKind::shape))) frames.push_back(e.frame);
    return frames;
}

// The widths follow from the 300-point host: 300 less 8 on both sides gives 284, and a shortened
// last bar is 100. The pitch is the bar's height plus the gap, 6 + 10 = 16 or 89 + 10 = 99. With a
// single element the first bar is also the last, so it is the short one.
TEST_F(ToolCardViewTest, TheSkeletonDrawsItsBarsTwiceAndSweepsItsBandOverTheFrontLayerEveryThreeSeconds) {
    struct Case {
        const char* name;
        SkeletonLoadingView view;
        std::vector<double> widths;  // of each bar, the back layer's
        double height, pitch;
    };
    const std::vector<Case> cases{
        {"defaults", {}, {284, 284, 284, 284, 100}, 6, 16},
        {"a single short bar", {.elements = 1}, {100}, 6, 16},
        {"the assistant's", {3, 89, 16, false, true}, {284, 284, 284}, 89, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewHost host([&] { return c.view.body(); }, {300, 400});
        // Lets the appearance run, which starts the sweep. The offsets below are counted from this
        // moment.
        loop.runUntilIdle();
        auto frames = toolCardShapeFrames(host);
        // Fatal on purpose: the loop below indexes up to twice the number of widths, so a shorter
        // list would be read past its end.
        ASSERT_EQ(frames.size(), 2 * c.widths.size()) << "a back and a front layer of bars";
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            EXPECT_EQ(frames[i].width, c.widths[i]) << i;
            EXPECT_EQ(frames[i].height, c.height) << i;
            EXPECT_EQ(frames[i].x, 8) << "8 points from the leading edge";
            if (i > 0) {
                EXPECT_EQ(frames[i].y - frames[i - 1].y, c.pitch) << "10 points between bars";
            }
            // With n bars, bar i of the front layer stands at index n + i. Equal frames matter
            // because the mask shows the front layer in place of the same bar behind it.
            EXPECT_EQ(frames[i], frames[c.widths.size() + i]) << "the front layer lies on the back one";
        }
        const std::string dump = host.dump();
        EXPECT_THAT(dump, HasSubstr("foreground(asset(color-bgnd-paper))"));
        EXPECT_THAT(dump, HasSubstr(".mask"));
        EXPECT_THAT(dump, HasSubstr(".animation(easeIn(3s, repeatForever"));

        // The band runs from one side of the view to the other, and starts again.
        const double extent = c.view.animateHorizontally ? 300 : 400;
        // The band travels from minus one extent to plus one extent, the extent being the host's
        // width or height along the sweep: -400 to 400 for a vertical sweep here. Halfway in time
        // a linear sweep would stand at 0, so a value still below 0 shows the ease-in.
        EXPECT_DOUBLE_EQ(toolCardMaskOffset(host.dump(), c.view.animateHorizontally), -extent);
        loop.advance(1500ms);
        const double middle = toolCardMaskOffset(host.dump(), c.view.animateHorizontally);
        EXPECT_GT(middle, -extent);
        EXPECT_LT(middle, 0) << "ease-in: slow at the start";
        // At 3 s in total the offset is back at its start, so the sweep restarts and does not run
        // backwards.
        loop.advance(1500ms);
        EXPECT_DOUBLE_EQ(toolCardMaskOffset(host.dump(), c.view.animateHorizontally), -extent) << "the next sweep";
        // One millisecond short of the next restart. At the full 3 s the offset would already have
        // jumped back to minus one extent, so the far end can only be seen just before it, within
        // a tolerance of 1.
        loop.advance(2999ms);
        EXPECT_NEAR(toolCardMaskOffset(host.dump(), c.view.animateHorizontally), extent, 1);
    }
}

TEST_F(ToolCardViewTest, TheSkeletonShowsTheSecondColourInsideTheBandOnly) {
    ui::ViewHost host([] { return SkeletonLoadingView{.elements = 20}.body(); }, {300, 400});
    loop.runUntilIdle();
    loop.advance(2500ms);  // the band's middle well inside the view
    // No time passes between this dump and the rendering below, so the offset belongs to the very
    // frame whose pixels are compared.
    const double bandTop = toolCardMaskOffset(host.dump());
    auto bitmap = host.render();
    // The column x = 150 crosses the full-width bars, which reach from 8 to 292.
    const auto at = [&](double y) { return bitmap.at(150, int(y)); };
    // On the first bar (y 12 to 18), above the band, only the back colour shows.
    const auto back = at(15);
    const int bandMiddleBar = int(bandTop + 200 - 12) / 16;  // the bar nearest the band's middle
    const auto front = at(12 + 16 * bandMiddleBar + 3);
    EXPECT_NE(back.r, front.r) << "the band tints the bars it passes";
}

// The reveal: the cover hangs above the view, is pulled down over one second
// with an ease-in curve, and does so again when the view is shown anew.
TEST_F(ToolCardViewTest, AnimatedResultsRevealTheirContentOverOneSecondEachTimeTheyAppear) {
    // The host is 200 high and the soft edge 80, so the cover starts at -(200 + 80) = -280 and
    // ends at 0. At progress p it stands at -280 * (1 - p). Captured by reference, the flag takes
    // the view out and puts it back on the same host.
    bool shown = true;
    ui::ViewHost host([&] {
        return shown ? AnimatedResultsView{ui::View(ui::Color::red()), 80}.body() : ui::EmptyView();
    }, {300, 200});
    // Reads the alpha in the middle column: 0 where the cover has not arrived, 255 where its solid
    // part lies.
    const auto opaqueAt = [&](int y) { return int(host.render().at(150, y).a); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        loop.runUntilIdle();
        EXPECT_DOUBLE_EQ(toolCardMaskOffset(host.dump()), -280) << "hidden at 0 s";
        EXPECT_EQ(opaqueAt(10), 0);
        loop.advance(500ms);
        const double half = toolCardMaskOffset(host.dump());
        EXPECT_NEAR(half, -280 * (1 - ui::Animation::easeIn(1).progress(500ms)), 0.5);
        EXPECT_EQ(opaqueAt(1), 255) << "the top is uncovered first";
        EXPECT_EQ(opaqueAt(199), 0);
        loop.advance(500ms);
        EXPECT_DOUBLE_EQ(toolCardMaskOffset(host.dump()), 0) << "fully shown at 1 s";
        EXPECT_EQ(opaqueAt(199), 255) << "the soft edge lies below the view";
        // The update while the view is absent is needed. With both flips before a single update,
        // the host would see no change, the view would never leave, and the second round would
        // start fully shown instead of at -280. The second update leaves it newly shown for the
        // next round.
        shown = false;
        host.invalidate();
        host.update();
        shown = true;
        host.invalidate();
        host.update();
    }
}

// Without the diff the suggestion is shown as it is, tab included. With it, the text is put
// together from the suggestion's words, each followed by one space: the tab becomes a space, a
// space trails the last word, and the replaced "has" does not appear.
TEST_F(ToolCardViewTest, AResultShowsTheSuggestionOrTheWordsItAddsAndScrollsWhenLong) {
    struct Case {
        bool showDiff;
        std::string input, suggestion, shown;
    };
    for (const auto& c : std::vector<Case>{
             {false, "I has a cat.", "I have\ta cat.", "I have\ta cat."},
             {true, "I has a cat.", "I have\ta cat.", "I have a cat. "},
         }) {
        ui::ViewHost host([&] { return CoreToolResultView{c.input, c.suggestion, c.showDiff}.body(); }, {300, 200});
        loop.runUntilIdle();
        EXPECT_EQ(host.find(ui::Query::byIdentifier("CoreToolResultText"))->text, c.shown);
        EXPECT_THAT(host.dump(), HasSubstr("(Open Sans 14 regular)"));
    }
    // 80 sentences of 32 characters make 2560, far more than fits into 300 by 200 points.
    std::string longText;
    for (int i = 0; i < 80; ++i) longText += "A sentence that the tool wrote. ";
    ui::ViewHost host([&] { return CoreToolResultView{"x", longText, false}.body(); }, {300, 200});
    loop.advance(1s);
    auto scroll = host.find(ui::Query::byKind(ui::ViewKind::scrollView));
    ASSERT_TRUE(scroll);
    // The text keeps its full height inside the scroll view, so a frame taller than the host means
    // there is something to scroll to.
    EXPECT_GT(host.find(ui::Query::byIdentifier("CoreToolResultText"))->frame.height, 200) << "it scrolls";
}

// The app identifier is optional and is passed on to the click event unchanged, absent or not.
// Both it and the flag are captured by reference, so a change takes effect once the host is
// invalidated and builds the body again.
TEST_F(ToolCardViewTest, ThePromotionCountsEachAppearanceAndItsClickOpensThePremiumPage) {
    std::optional<std::string> app;
    bool shown = true;
    ui::ViewHost host([&] {
        return shown ? CharacterLimitPremiumPromoView{"Too long", "Upgrade for more.", app}.body() : ui::EmptyView();
    }, {300, 200});
    // The three updates see the view shown, absent and shown again. That makes two appearances and
    // so two teaser events; an event for every build of the body could not be told apart without
    // the step in between.
    host.update();
    shown = false;
    host.invalidate();
    host.update();
    shown = true;
    host.invalidate();
    host.update();
    EXPECT_THAT(trackedEventNames(), ElementsAre("shown_premium_teaser", "shown_premium_teaser"));

    for (const auto& bundle : std::vector<std::optional<std::string>>{std::nullopt, "com.apple.mail"}) {
        app = bundle;
        // Needed so that the button's action carries the new identifier; a body built earlier
        // would still report the old one.
        host.invalidate();
        ASSERT_TRUE(host.find(ui::Query::byIdentifier("upgrade"))->tap());
        const auto last = tracker->events().back();
        EXPECT_EQ(last.event, TrackerEvent::clicked_go_premium_button);
        EXPECT_EQ(last.context, TrackerEventContext::three_beam);
        EXPECT_EQ(last.type, TrackerEventType::system);
        EXPECT_EQ(last.appID, bundle);
    }
    EXPECT_EQ(host.find(ui::Query::byIdentifier("upgrade"))->text, "Upgrade to Premium");
    // Each of the two taps opens one page, and the constructor's reset makes this the whole list.
    const auto opened = platform::appkit::Workspace::shared().openedURLs();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back().absoluteString(), AppConstants::premiumURL().absoluteString());
}

// The content view's one view per status, what it says, and what runs when it is shown.
TEST_F(ToolCardViewTest, TheContentShowsOneViewPerStatusAndRunsItsActionWhenShown) {
    // One row per status. A null text skips the text check, and results and limits are the number
    // of calls expected to the first and the second callback.
    struct Case {
        CoreToolStatus status;
        const char* view;
        const char* text;  // a text the view shows
        int results, limits;
        std::vector<std::string> events;
    };
    // A result calls the first callback once, and both absolute limits call the second. The free
    // user's limit calls neither and sends a teaser event instead. Two different language codes
    // lead to the same text, so the notice does not depend on the code.
    const std::vector<Case> cases{
        {CoreToolStatus::proposal("a", "b"), "CoreToolResultView", "b", 1, 0, {}},
        {CoreToolStatus::unsupportedLanguage("xx"), "ToolBoxErrorView", "Language not supported", 0, 0, {}},
        {CoreToolStatus::unsupportedLanguage("fr"), "ToolBoxErrorView", "Language not supported", 0, 0, {}},
        {CoreToolStatus::error(), "ToolBoxErrorView", "Something went wrong", 0, 0, {}},
        {CoreToolStatus::tooManyRequests(), "TooManyRequestsView", "Take a short break", 0, 0, {"show_too_many_reqeust"}},
        // The generic teaser: no mode, so the default texts.
        {CoreToolStatus::premiumTeaser(), "PremiumTeaserView", "Write your way", 0, 0, {"shown_premium_teaser"}},
        {CoreToolStatus::freeUserCharactersLimitReached(), "CharacterLimitPremiumPromoView", "Your selection is too long", 0, 0,
         {"shown_premium_teaser"}},
        {CoreToolStatus::premiumCharactersLimitReached(), "ToolBoxErrorView", nullptr, 0, 1, {}},
        {CoreToolStatus::aiToolsCharactersLimitReached(), "ToolBoxErrorView", nullptr, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.description());
        // A tracker of its own keeps each row's events apart from those of the rows before, so the
        // list can be compared whole.
        test_support::ScopedTracker caseTracker;
        int results = 0, limits = 0;
        ui::ViewHost host([&] {
            return ToolCardContentView{c.status, false, [&] { ++results; }, [&] { ++limits; }}.body();
        }, {300, 200});
        // The callbacks and events belong to the appearance, so the loop has to run before they
        // are counted.
        loop.runUntilIdle();
        EXPECT_TRUE(host.find(ui::Query::byIdentifier(c.view))) << host.dump();
        if (c.text) {
            EXPECT_TRUE(host.find(ui::Query::byText(c.text))) << c.text;
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(limits, c.limits);
        std::vector<std::string> events;
        for (const auto& e : caseTracker->events()) events.emplace_back(rawValue(e.event));
        EXPECT_EQ(events, c.events);
        if (!caseTracker->events().empty()) {
            EXPECT_EQ(caseTracker->events().front().appID, std::nullopt);
        }
    }
    // Five bars in two layers give the 10 shapes, and the width of 100 is the shortened last bar.
    ui::ViewHost loading([] { return ToolCardContentView{CoreToolStatus::loading(), true, nullptr, nullptr}.body(); }, {300, 200});
    EXPECT_EQ(loading.findAll(ui::Query::byKind(ui::ViewKind::shape)).size(), 10u) << "the default skeleton";
    EXPECT_THAT(loading.dump(), HasSubstr("width: 100"));
}

// An action runs when its view is inserted, not when the status changes. Statuses that map to the
// same view keep it in place, so only a move to another kind of view and back runs the action
// again.
TEST_F(ToolCardViewTest, AChangeOfKindRunsTheInsertedViewsActionButTheTwoAbsoluteLimitsShareOneNotice) {
    CoreToolStatus status = CoreToolStatus::loading();
    int results = 0, limits = 0;
    ui::ViewHost host([&] {
        return ToolCardContentView{status, true, [&] { ++results; }, [&] { ++limits; }}.body();
    }, {300, 200});
    // Applies one status at a time and lets the loop finish, so that every step is a separate
    // update. Without that, several changes could fold into one and the views between them would
    // never be inserted.
    const auto show = [&](CoreToolStatus next) {
        status = std::move(next);
        host.invalidate();
        loop.runUntilIdle();
    };
    loop.runUntilIdle();
    show(CoreToolStatus::proposal("a b", "a c"));
    show(CoreToolStatus::proposal("a b", "a d"));
    EXPECT_EQ(results, 1) << "a new result in the shown view is no new appearance";
    show(CoreToolStatus::premiumCharactersLimitReached());
    show(CoreToolStatus::aiToolsCharactersLimitReached());
    EXPECT_EQ(limits, 1);
    show(CoreToolStatus::tooManyRequests());
    // The error in between removes the rate-limit notice, so the second one is a new insertion and
    // sends its event again.
    show(CoreToolStatus::error());
    show(CoreToolStatus::tooManyRequests());
    EXPECT_THAT(trackedEventNames(), ElementsAre("show_too_many_reqeust", "show_too_many_reqeust"));
    show(CoreToolStatus::proposal("a b", "a d"));
    EXPECT_EQ(results, 2);

    // Absent callbacks are skipped.
    ui::ViewHost bare([] { return ToolCardContentView{CoreToolStatus::proposal("a", "b"), false, nullptr, nullptr}.body(); },
                      {300, 200});
    // The appearance is where a callback would be called, so the null ones are put to the test
    // only once the loop has run.
    loop.runUntilIdle();
    EXPECT_TRUE(bare.find(ui::Query::byIdentifier("CoreToolResultView")));
}

}  // namespace
}  // namespace Scribora

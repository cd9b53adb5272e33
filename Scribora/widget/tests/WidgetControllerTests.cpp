/*
 * Runs the widget controller against simulated monitors and a simulated desktop. The tests change
 * the focus, the settings or the checker's status and then read the outcome from the window's
 * visibility and frame, the shared widget state and geometry, the tracked events and the log.
 * Visibility and placement at a focus change are checked after a pass of the main loop, whereas
 * the offer to paraphrase and direct position updates are checked at once. The last test needs no
 * controller and covers the choice of the screen for an editor.
 */
#include "Scribora/widget/WidgetEditorScreen.hpp"
#include "Scribora/widget/tests/WidgetControllerTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;

TEST_F(WidgetControllerTest, VisibilityIsDecidedAtTheNextPassWithOneEventPerRealChange) {
    controller.setupSubscriptions();
    const std::string excluded = *AppInfo::excludedBundleIDs().begin();
    // Sets everything that decides visibility to a value that allows the widget, so that each case
    // below breaks just one condition and the previous case leaves nothing behind.
    const auto allClear = [&] {
        accessibility.focus = supportedFocus();
        accessibility.axPermissions = true;
        accessibility.isIgnoredAppFocused = false;
        handler.isDraggingWindow = false;
        SettingsStore::shared().setShowFloatingWidget(true);
        SettingsStore::shared().setBlockedAppInfos(std::nullopt);
        checker.checkingPauseState = CheckingPauseState::notPaused();
    };
    const auto withFocus = [&](std::function<void(AXMonitor::Focus&)> change) {
        // `change` is copied because it is a parameter of the outer lambda and is gone by the time
        // the case runs.
        return [&, change] {
            auto focus = supportedFocus();
            change(focus);
            accessibility.focus = focus;
        };
    };
    // A pause whose date is an hour in the past still hides the widget: the passing of the date
    // alone does not lift it.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"no focus", [&] { accessibility.focus = std::nullopt; }},
        // Blocking refreshes the active application, which publishes the focus again.
        {"blocked",
         [&] {
             SettingsStore::shared().setAppBlocked("com.example.Editor", true);
             accessibility.focus = supportedFocus();
         }},
        {"excluded", withFocus([&](AXMonitor::Focus& f) { f.app.appInfo = AppInfo(excluded); })},
        {"paused until a past date",
         [&] { checker.checkingPauseState = CheckingPauseState::pausedUntil(platform::runtime::wallNow() - 1h); }},
        {"paused indefinitely", [&] { checker.checkingPauseState = CheckingPauseState::pausedIndefinitely(); }},
        {"no permission", [&] { accessibility.axPermissions = false; }},
        {"setting off", [&] { SettingsStore::shared().setShowFloatingWidget(false); }},
        {"ignored application", [&] { accessibility.isIgnoredAppFocused = true; }},
        {"window dragged", [&] { handler.isDraggingWindow = true; }},
        {"no checking support", withFocus([](AXMonitor::Focus& f) { f.supportsChecking = false; })},
        {"active plug-in", withFocus([](AXMonitor::Focus& f) { f.hasActivePlugin = true; })},
    };

    // The first pass finds no reason to show the widget. It must not report a hiding either, since
    // nothing was visible before.
    loop.runUntilIdle();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(widgetEvents("hidden-widget"), 0u);  // it was never shown
    std::size_t shown = 0, hidden = 0;
    for (const auto& c : cases) {
        // This writes seven values, yet the counter below may rise by one only, so the writes have
        // to be gathered into a single decision.
        allClear();
        loop.runUntilIdle();
        ASSERT_TRUE(window.isVisible()) << c.name;
        EXPECT_EQ(widgetEvents("shown-widget"), ++shown) << c.name;
        c.change();
        // Still visible right after the change, which proves that the decision is put off and not
        // made inside the write.
        EXPECT_TRUE(window.isVisible()) << c.name << ": decided at the next pass";
        loop.runUntilIdle();
        EXPECT_FALSE(window.isVisible()) << c.name;
        EXPECT_EQ(widgetEvents("hidden-widget"), ++hidden) << c.name;
        // The same result again changes nothing.
        c.change();
        // Publishing the unchanged permission forces another decision even where repeating the
        // case's change publishes nothing new.
        accessibility.axPermissions = accessibility.axPermissions.get();
        loop.runUntilIdle();
        EXPECT_EQ(widgetEvents("hidden-widget"), hidden) << c.name;
        EXPECT_EQ(widgetEvents("shown-widget"), shown) << c.name;
    }
    const auto events = tracker->events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().context, TrackerEventContext::floating_widget);
    EXPECT_EQ(events.front().type, TrackerEventType::system);
    EXPECT_EQ(events.front().appID, "com.example.Editor");
}

TEST_F(WidgetControllerTest, SetUpClearsTheDebugOutlineAndPutsTheWidgetOnTheAppsCornerAtEachFocus) {
    state.showDebugBounds = true;
    controller.setupSubscriptions();
    EXPECT_FALSE(state.showDebugBounds.get());

    // The focuses used here carry no element to measure, so the frames of the screen and the
    // editor are set by hand.
    geometry.screenFrame = kScreenFrame;
    geometry.editorFrame = ui::Rect{200, 300, 400, 100};
    snappingStorage->setSnapIndexForApp({{"com.example.A", 0}});
    accessibility.focus = supportedFocus("com.example.A");
    loop.runUntilIdle();
    EXPECT_EQ(state.focusedAppBundleID.get(), "com.example.A");
    // The editor's top left corner is (200, 400). The window's right edge is 96 + 112 = 208, which
    // puts the view inside its 8 pt inset flush with 200, and its lower edge at 392 is 8 below the
    // editor's top.
    EXPECT_EQ(window.frame(), (ui::Rect{96, 392, 112, 40}));
    EXPECT_EQ(geometry.widgetFrame.get(), window.frame());
    EXPECT_EQ(state.snapTargetIndex.get(), 0);
    EXPECT_FALSE(window.lastFrameChange()->animated);

    accessibility.focus = supportedFocus("com.example.B");
    loop.runUntilIdle();
    // com.example.B has no stored index and lands on 3. The window is centred on the editor's
    // right edge, 544 + 56 = 600, with its lower edge 8 below the editor's bottom at 300.
    EXPECT_EQ(window.frame(), (ui::Rect{544, 292, 112, 40}));
    EXPECT_EQ(state.snapTargetIndex.get(), 3);

    // Losing the focus clears the application's identifier but leaves the window where it was.
    accessibility.focus = std::nullopt;
    loop.runUntilIdle();
    EXPECT_EQ(state.focusedAppBundleID.get(), "");
    EXPECT_EQ(window.frame(), (ui::Rect{544, 292, 112, 40}));
}

TEST_F(WidgetControllerTest, ParaphrasingIsOfferedForASelectionInOrNearASentenceOfAFinishedCheck) {
    const ProcessId pid = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Editor",
      "windows": [{"frame": [0, 0, 600, 400], "children": [{"role": "AXScrollArea", "frame": [0, 0, 600, 400],
        "children": [{"id": "field", "role": "AXTextArea", "frame": [0, 0, 580, 400],
                      "value": "First one. Then the second sentence.", "selectedRange": [2, 3], "focused": true},
                     {"role": "AXScrollBar", "frame": [580, 0, 20, 400]}]}]}]})"));
    const auto field = named(pid, "field");
    checker.parsedTree =
        ParsedTree({TextPart(field, simulated.text(node(pid, "field")), std::nullopt, 0, 0, std::nullopt,
                             TextPartType::block, {})},
                   {});
    auto focus = supportedFocus();
    focus.element = field;
    accessibility.focus = focus;
    controller.setupSubscriptions();
    const auto english = SupportedLanguageVariant::fromVariantCode("en-US");
    // The ranges are a start and a length and match the field's text: "First one." takes 0 to 10,
    // and the second sentence starts at 11, after the space, and is 25 long.
    const std::vector<SentenceRangeRef> sentences{SentenceRange::make({0, 10}), SentenceRange::make({11, 25})};

    // Proposals and finished sentence splitting count as well as done; checking and blocked do
    // not. The only sentence {0, 10} ends at 10, so a selection starting at 14 is 4 away and still
    // near enough, while one at 15 is 5 away and too far.
    const struct {
        const char* name;
        std::vector<SentenceRangeRef> sentences;
        CheckerStatus status;
        std::optional<SupportedLanguageVariant> language;
        std::optional<std::pair<std::int64_t, std::int64_t>> selection;  // none: no focused element
        bool expected;
    } cases[] = {
        {"done, selection in a sentence", sentences, CheckerStatus::done(), english, {{2, 3}}, true},
        {"proposals", sentences, CheckerStatus::proposals({}, {}), english, {{2, 3}}, true},
        {"sentence splitting done", sentences, CheckerStatus::sentenceSplittingDone(), english, {{2, 3}}, true},
        {"no sentences", {}, CheckerStatus::done(), english, {{2, 3}}, false},
        {"no language", sentences, CheckerStatus::done(), std::nullopt, {{2, 3}}, false},
        {"checking", sentences, CheckerStatus::checking(), english, {{2, 3}}, false},
        {"blocked", sentences, CheckerStatus::blocked(), english, {{2, 3}}, false},
        {"no selection", sentences, CheckerStatus::done(), english, std::nullopt, false},
        {"selection 4 after the only sentence", {SentenceRange::make({0, 10})}, CheckerStatus::done(), english,
         {{14, 2}}, true},
        {"selection 5 after the only sentence", {SentenceRange::make({0, 10})}, CheckerStatus::done(), english,
         {{15, 2}}, false},
    };
    for (const auto& c : cases) {
        auto caseFocus = supportedFocus();
        if (c.selection) {
            caseFocus.element = field;
            // The selection is changed before the focus is published, so that whatever the
            // publication sets off already finds the new range.
            simulated.setSelectedRange(node(pid, "field"), {c.selection->first, c.selection->second});
        }
        accessibility.focus = caseFocus;
        checker.language = c.language;
        checker.status = c.status;
        // The ranges last, announced once: the new ones count, not the stored ones.
        checker.sentenceRanges.set(c.sentences);
        // No pass of the main loop comes before this check, so the answer has to be there as soon
        // as the ranges are set.
        EXPECT_EQ(state.isParaphrasingAvailable.get(), c.expected) << c.name;
    }
}

TEST_F(WidgetControllerTest, APositionUpdateThatCannotMeasureTheEditorLeavesTheWidget) {
    const ProcessId pid = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Editor",
      "windows": [{"frame": [100, 100, 600, 400], "children": [
        {"id": "scroll", "role": "AXScrollArea", "frame": [100, 100, 600, 400], "children": [
          {"id": "field", "role": "AXTextArea", "frame": [100, 100, 580, 400], "value": "text", "focused": true},
          {"role": "AXScrollBar", "frame": [680, 100, 20, 400]}]}]},
        {"frame": [2000, 100, 400, 300], "children": [
          {"id": "offscreen", "role": "AXScrollArea", "frame": [2000, 100, 400, 300], "children": [
            {"id": "far", "role": "AXTextArea", "frame": [2000, 100, 380, 300], "value": ""},
            {"role": "AXScrollBar", "frame": [2380, 100, 20, 300]}]}]}]})"));
    // A field alone in the only window of its application has no editor around it.
    const ProcessId lonePid = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Lone",
      "windows": [{"frame": [100, 600, 200, 60], "children": [
        {"id": "lone", "role": "AXTextField", "frame": [100, 620, 100, 20], "value": ""}]}]})"));
    // No name gives a focus without an element. "lone" is looked up in the second application, the
    // other names in the first.
    const auto focusOn = [&](std::optional<std::string_view> name) {
        auto focus = supportedFocus();
        if (name) focus.element = named(*name == "lone" ? lonePid : pid, *name);
        return focus;
    };
    const ui::Rect before{10, 10, 112, 40};
    // A recognisable frame, so that any move of the window by a failed update shows up.
    window.setFrame(before);

    // Measured: the scroll area's frame, flipped into screen coordinates.
    controller.updateWidgetPosition(focusOn("field"), {});
    // Accessibility frames count down from the top: on a screen 900 pt high, y becomes 900 - 100 -
    // 400 = 400. The width of 600 is the scroll area's, not the 580 of the field.
    EXPECT_EQ(geometry.editorFrame.get(), (ui::Rect{100, 400, 600, 400}));
    EXPECT_EQ(geometry.screenFrame.get(), kScreenFrame);
    // Both are emptied so that the cases below notice any write, even one that would repeat the
    // measured values.
    geometry.editorFrame = ui::Rect{};
    geometry.screenFrame = ui::Rect{};

    // From here on the scroll area's size cannot be read, so the same field that was measured
    // above now fails.
    simulated.injectFault(node(pid, "scroll"), "AXSize", {platform::desktop::FaultKind::cannotComplete, std::nullopt});
    const struct {
        const char* name;
        std::optional<std::string_view> element;
        bool logsError;
    } cases[] = {
        {"no focused element", std::nullopt, false},
        {"no editor element", "lone", false},
        {"no readable frame", "field", false},
        {"on no screen", "far", true},
    };
    for (const auto& c : cases) {
        // The log keeps its earlier lines, so the count is taken before each update and only the
        // difference matters. An editor that was measured but lies on no screen logs an error; the
        // other failures stay quiet.
        const auto errors = logLines("could not find screen for focus element");
        controller.updateWidgetPosition(focusOn(c.element), {});
        EXPECT_EQ(geometry.editorFrame.get(), ui::Rect{}) << c.name;
        EXPECT_EQ(geometry.screenFrame.get(), ui::Rect{}) << c.name;
        EXPECT_EQ(window.frame(), before) << c.name;
        EXPECT_EQ(logLines("could not find screen for focus element"), errors + (c.logsError ? 1 : 0)) << c.name;
    }
}

TEST(WidgetEditorScreenTest, TheEditorsTopEdgeCountsOnAScreensTopButNotOnItsBottom) {
    // The screens are stacked with y growing upwards: the primary covers 0 to 900 and the other
    // 900 to 1800, so y = 900 belongs to both edges.
    const auto primary = makeScreen({0, 0, 1440, 900}, 1);
    const auto above = makeScreen({0, 900, 1440, 900}, 2);
    // What counts is the middle of the editor's top edge. A top of 500 + 400 = 900 goes to the
    // primary and not to the screen above, 1400 + 400 = 1800 still goes to the upper one, and -300
    // + 300 = 0 goes to none. Sideways the left edge is included: -100 + 200 / 2 = 0 finds the
    // primary, while 1500 + 100 = 1600 is past 1440.
    const struct {
        const char* name;
        ui::Rect editor;
        std::optional<std::uint32_t> screen;
    } cases[] = {
        {"flush with the primary's top", {100, 500, 600, 400}, 1},
        {"flush with the top of the one above", {100, 1400, 600, 400}, 2},
        {"its top on the primary's bottom edge", {100, -300, 600, 300}, std::nullopt},
        {"right of every screen", {1500, 100, 200, 100}, std::nullopt},
        {"its top's middle on a left edge", {-100, 100, 200, 100}, 1},
    };
    for (const auto& c : cases) {
        const auto found = screenShowingEditor(c.editor, {primary, above});
        // Comparing optional display numbers lets one check cover both a wrong screen and an
        // unexpected match.
        EXPECT_EQ(found ? std::optional(found->displayNumber) : std::nullopt, c.screen) << c.name;
    }
}

}  // namespace
}  // namespace Scribora::testing

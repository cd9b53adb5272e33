// The AI cursor following the user's selection in the simulated desktop,
// beside the bare accessibility reads it makes (the selected range, the last
// character's bounds and the parsed selection):
// - FramesAfterSelectionChange: the selection moved to another sentence and
//   the selection monitor published it; the display frame after it runs the
//   eligibility and the position, the frame after that the provider's
//   visibility and the content choice that follow the cursor's change. At
//   100 and 10,000 characters, the selection in the middle of the text.
// - IdleSecond: nothing changes for a second: sixty frames and the selection
//   monitor's ten polls, each of which publishes the same range again and so
//   re-runs the eligibility and the position; beside ten times the bare reads.
#include "Scribora/app-shell/application/FocusProviders.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/selection-tools/AICursor.hpp"
#include "Scribora/selection-tools/AICursorContentProvider.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "screen-overlay/DisplayLinkTimer.hpp"
#include "screen-overlay/SelectionMonitor.hpp"
#include "testing/TemporaryHome.hpp"
#include "TimedBesideBareWork.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>

namespace {

using namespace Scribora;
using platform::accessibility::AXUIElement;
using platform::foundation::TextRange;

constexpr const char* kCursorBenchApp = "com.example.Editor";
constexpr std::u16string_view kCursorBenchSentence = u"The quick brown fox jumps over the lazy dog. ";

struct CursorScene {
    explicit CursorScene(std::size_t length) {
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        SettingsStore::shared().setHasAICursorEnabled(true);
        SettingsStore::shared().setServerType("cloud");
        platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
        std::u16string text;
        while (text.size() < length) text += kCursorBenchSentence;
        text.resize(length);
        // Tall enough that every line lies inside the editor's frame.
        const double height = 16.0 * (static_cast<double>(length) / 40 + 2);
        pid = platform::desktop::loadFixture(simulated, nlohmann::json{
            {"bundleIdentifier", kCursorBenchApp},
            {"windows", {{{"id", "window"}, {"frame", {80, 60, 640, height + 80}}, {"children", {
                {{"id", "editor"}, {"role", "AXTextArea"}, {"frame", {100, 100, 480, height}},
                 {"value", platform::foundation::toUtf8(text)}, {"focused", true}},
                {{"id", "title"}, {"role", "AXStaticText"}, {"value", "Draft"}}}}}}}});
        editor = AXUIElement::forNode(*simulated.find(pid, "editor"));
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(kCursorBenchApp);
        focus.element = editor;
        focus.role = "AXTextArea";
        focus.supportsChecking = true;
        AXMonitor::shared().focus.set(focus);

        // What a check of the text leaves: one part, its sentences, English.
        auto& checker = Checker::shared();
        checker.parsedTree = ContentParser::ParsedTree(
            {ContentParser::TextPart(editor, text, std::nullopt, 0, 0, std::nullopt, ContentParser::TextPartType::block, {})},
            {});
        std::vector<SentenceRangeRef> sentences;
        const auto sentenceLength = static_cast<std::int64_t>(kCursorBenchSentence.size());
        for (std::int64_t at = 0; at < static_cast<std::int64_t>(length); at += sentenceLength)
            sentences.push_back(SentenceRange::make({at, std::min<std::int64_t>(sentenceLength, static_cast<std::int64_t>(length) - at)}));
        checker.sentenceRanges = sentences;
        checker.language = SupportedLanguageVariant(SupportedLanguageVariant::en_us);

        // The middle sentence and the one after it, without their blank.
        const std::int64_t middle = static_cast<std::int64_t>(sentences.size() / 2) * sentenceLength;
        selections[0] = {middle, sentenceLength - 1};
        selections[1] = {middle + sentenceLength, sentenceLength - 1};
        if (selections[1].end() > static_cast<std::int64_t>(length)) selections[1] = {0, sentenceLength - 1};

        selection.focusProvider = selectionFocusProvider(AXMonitor::shared());
        selection.start();
        cursor = std::make_unique<AICursor>(cursorTimer, selection);
        // Its parts subscribe when first read, as the views read them.
        cursor->content();
        cursor->position();
        frames(2);
        select(0);
        frames(2);
        if (!cursor->content().activeProvider() || !cursor->position().selectionLastCharacterFrame()) {
            std::cerr << "the AI cursor is not shown in the bench's scene\n";
            std::abort();
        }
    }
    ~CursorScene() {
        cursor.reset();
        AXMonitor::shared().focus.set(std::nullopt);
        auto& checker = Checker::shared();
        checker.parsedTree.reset();
        checker.sentenceRanges = std::vector<SentenceRangeRef>{};
        checker.language = std::nullopt;
        loop.runUntilIdle();
        SettingsStore::setSharedDefaults(std::nullopt);
    }

    // The user's selection in the editor, published by one poll of the monitor.
    void select(int which) {
        simulated.setSelectedRange(*simulated.find(pid, "editor"), selections[which]);
        selection.poll();
        loop.runUntilIdle();
    }
    void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            cursorTimer.tick();
            loop.runUntilIdle();
        }
    }
    // What the cursor reads of the application for one evaluation.
    void bareReads(int which) const {
        benchmark::DoNotOptimize(AccessibilityExtensions::selectedTextRange(editor));
        benchmark::DoNotOptimize(AccessibilityExtensions::boundsForRange(editor, {selections[which].end() - 1, 1}));
        benchmark::DoNotOptimize(UserSelectionHelper::shared().calculateCurrentParsedSelection());
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    platform::desktop::Desktop simulated;
    // The cursor's frames and the monitor's polls tick apart, so that a
    // selection change is published exactly when the bench makes it.
    ScreenOverlay::DisplayLinkTimer cursorTimer;
    ScreenOverlay::DisplayLinkTimer pollTimer;
    ScreenOverlay::SelectionMonitor selection{pollTimer};
    std::unique_ptr<AICursor> cursor;
    platform::desktop::ProcessId pid = 0;
    AXUIElement editor = AXUIElement::systemWide();
    TextRange selections[2];
};

// Accessibility requests per iteration, ours and the bare reads'.
struct RequestCounts {
    std::uint64_t ours = 0, bare = 0;
    void report(benchmark::State& state) const {
        const auto iterations = static_cast<double>(state.iterations());
        state.counters["ax_requests"] = static_cast<double>(ours) / iterations;
        state.counters["bare_ax_requests"] = static_cast<double>(bare) / iterations;
    }
};

void FramesAfterSelectionChange(benchmark::State& state) {
    CursorScene scene(static_cast<std::size_t>(state.range(0)));
    RequestCounts requests;
    int which = 0;
    bench_support::timeBesideBareWork(
        state, [&] { scene.select(which = 1 - which); },
        [&] {
            const auto before = scene.simulated.requestCount();
            scene.frames(2);
            requests.ours += scene.simulated.requestCount() - before;
        },
        [&] {
            const auto before = scene.simulated.requestCount();
            scene.bareReads(which);
            requests.bare += scene.simulated.requestCount() - before;
        });
    requests.report(state);
}
BENCHMARK(FramesAfterSelectionChange)->Arg(100)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void IdleSecond(benchmark::State& state) {
    CursorScene scene(static_cast<std::size_t>(state.range(0)));
    RequestCounts requests;
    bench_support::timeBesideBareWork(
        state,
        [&] {
            const auto before = scene.simulated.requestCount();
            for (int frame = 0; frame < ScreenOverlay::DisplayLinkTimer::kFramesPerSecond; ++frame) {
                scene.pollTimer.tick();
                scene.cursorTimer.tick();
                scene.loop.runUntilIdle();
            }
            requests.ours += scene.simulated.requestCount() - before;
        },
        [&] {
            const auto before = scene.simulated.requestCount();
            for (int poll = 0; poll < static_cast<int>(ScreenOverlay::SelectionMonitor::kPollsPerSecond); ++poll)
                scene.bareReads(0);
            requests.bare += scene.simulated.requestCount() - before;
        });
    requests.report(state);
}
BENCHMARK(IdleSecond)->Arg(100)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

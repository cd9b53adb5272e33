// Cutting a replacement into typed chunks: our cut at grapheme-cluster
// boundaries beside the bare cut every 20 UTF-16 units that it replaces, on a
// 140-character text with emoji, and the ratio of the two. The web-runtime
// keyboard selection of a 2,000-character range in a simulated editor beside
// the same number of raw Shift+Right events posted to it.

#include "Scribora/focus-tracking/ElectronTextReplacer.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/ComposedEditorFixture.hpp"
#include "testing/TemporaryHome.hpp"

#include "bench/TimedBesideBareWork.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {


// Each pass adds 51 UTF-16 units, so the loop stops after three passes with 153. The first emoji
// fills units 18 to 21, so a plain cut at 20 parts the thumb from its skin tone.
std::u16string replacementText() {
    std::u16string text;
    while (text.size() < 150) text += u"Dear team, thanks 👍🏽 for 🇩🇪 the 👨‍👩‍👧 help. ";
    return text;
}

// The chunks are views into the caller's text, which must outlive them. 153 units give seven
// chunks of 20 and a last one of 13, since substr stops at the end; an empty text gives none.
std::vector<std::u16string_view> bareChunks(std::u16string_view text) {
    std::vector<std::u16string_view> chunks;
    for (std::size_t start = 0; start < text.size(); start += 20) chunks.push_back(text.substr(start, 20));
    return chunks;
}

void CutTypingChunks(benchmark::State& state) {
    const std::u16string text = replacementText();
    bench_support::timeBesideBareWork(
        state, [&] { benchmark::DoNotOptimize(Scribora::typingChunks(text)); },
        [&] { benchmark::DoNotOptimize(bareChunks(text)); });
}
BENCHMARK(CutTypingChunks)->UseManualTime()->Unit(benchmark::kMicrosecond);

namespace desktop = platform::desktop;
using namespace std::chrono_literals;

constexpr std::size_t kSelectedCharacters = 2000;

// An emoji, then words: a range the replacer selects by keyboard.
std::u16string selectedText() {
    // The emoji is one cluster and each pass adds six, so 334 passes reach 2,005 and the prefix
    // trims that to 2,000. The emoji takes two UTF-16 units, so the result is 2,001 units long.
    std::u16string text = u"😀";
    while (platform::foundation::graphemeCount(text) < kSelectedCharacters) text += u" words";
    return std::u16string(platform::foundation::graphemePrefix(text, kSelectedCharacters));
}

struct KeyboardSelectionScene {
    KeyboardSelectionScene() {
        // The members declared below are initialized before this body runs, so the desktop and the
        // text are ready for the fixture.
        pid = desktop::loadFixture(simulated,
                                   test_support::composedEditorFixture("com.hnc.Discord", u"Before " + text + u" after."));
        field = *simulated.find(pid, "field");
    }
    void prepare() {
        desktop::EventPosting::resetForTesting();
        // Each iteration starts from a caret at the very beginning, not from the range the
        // previous one left selected.
        simulated.setSelectedRange(field, {0, 0});
    }
    void select() {
        // The range counts UTF-16 units: "Before " takes 7, so it starts at the emoji. The task is
        // driven by stepping the loop's clock, and its result is read once it has completed.
        auto selecting = replacer.selectText("com.hnc.Discord", platform::accessibility::AXUIElement::forNode(field),
                                             {7, static_cast<std::int64_t>(text.size())}, text, false);
        while (!selecting.isCompleted()) loop.advance(10ms);
        benchmark::DoNotOptimize(selecting.result().matchesExpectedText);
    }
    void rawKeys() {
        simulated.setSelectedRange(field, {7, 0});
        const auto source = desktop::CGEventSourceCreate(desktop::CGEventSourceStateID::privateState);
        // One press for each character, not for each UTF-16 unit: the emoji is crossed by a single
        // press.
        for (std::size_t press = 0; press < kSelectedCharacters; ++press) {
            const auto down = desktop::CGEventCreateKeyboardEvent(source, 124, true);
            desktop::CGEventSetFlags(down, desktop::kCGEventFlagMaskShift);
            desktop::CGEventPost(desktop::CGEventTapLocation::hidEventTap, down);
            desktop::CGEventPost(desktop::CGEventTapLocation::hidEventTap,
                                 desktop::CGEventCreateKeyboardEvent(source, 124, false));
        }
        // This is part of the timed bare work, so whatever the posted events queue on the loop is
        // paid for here and not in the next iteration.
        loop.runUntilIdle();
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    desktop::Desktop simulated;
    Scribora::ElectronTextReplacer replacer;
    const std::u16string text = selectedText();
    desktop::ProcessId pid = 0;
    desktop::NodeId field = 0;
};

void WebRuntimeKeyboardSelection(benchmark::State& state) {
    KeyboardSelectionScene scene;
    bench_support::timeBesideBareWork(
        state, [&] { scene.prepare(); }, [&] { scene.select(); }, [&] { scene.rawKeys(); });
}
BENCHMARK(WebRuntimeKeyboardSelection)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

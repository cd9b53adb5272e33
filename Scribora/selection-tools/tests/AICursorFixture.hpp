#pragma once

// The AI cursor on the virtual clock: the checked editor of the tool-card
// tests, the selection monitor polling it as at start-up, and a cursor of the
// test's own that follows the shared monitors, checker and card.

#include "ToolCardFixture.hpp"

#include "Scribora/selection-tools/AICursor.hpp"
#include "screen-overlay/DisplayLinkTimer.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace Scribora::testing {

inline constexpr auto kDisplayFrame = std::chrono::nanoseconds(16'666'667);
// Sentences at 0..27, 28..50 and 51..67.
inline constexpr const char16_t* kCursorText = u"The first sentence is here. Second one follows it. A third one ends.";

class AICursorTest : public ToolCardTest {
protected:
    AICursorTest();
    ~AICursorTest() override;

    void frames(int count = 1);
    // Long enough for a poll of the selection monitor and the frames after it.
    void settleCursor();
    void select(std::int64_t location, std::int64_t length);
    // Loads another application from its fixture (JSON text), focuses its
    // element `editor` and lets the first check end; answers its process.
    platform::desktop::ProcessId focusApplication(const std::string& fixture, std::string_view editor);
    bool isShown();
    // How many captured log messages contain `text`.
    std::size_t logLines(const std::string& text) const;

    ScreenOverlay::DisplayLinkTimer timer;
    ScreenOverlay::SelectionMonitor selection{timer};
    std::unique_ptr<AICursor> cursor;
};

}  // namespace Scribora::testing

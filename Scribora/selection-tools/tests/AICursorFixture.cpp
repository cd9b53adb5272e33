/*
 * Drives an AI cursor through simulated selections on the virtual clock, so that a test acts and
 * then reads a settled result. The constructor starts the selection monitor and checks the editor
 * before it builds the cursor, and a selection made later runs the clock long enough for the
 * cursor to follow. The destructor puts the shared state back for the next test.
 */
#include "AICursorFixture.hpp"

#include "Scribora/app-shell/application/FocusProviders.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorPositionState.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/desktop/Fixture.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

namespace Scribora::testing {

using namespace std::chrono_literals;

AICursorTest::AICursorTest() {
    selection.focusProvider = selectionFocusProvider(AXMonitor::shared());
    selection.start();
    checkEditor(kCursorText);
    cursor = std::make_unique<AICursor>(timer, selection);
    cursor->content();
    settleCursor();
}

AICursorTest::~AICursorTest() {
    // The cursor goes first, so that it cannot react while the shared flags below are put back.
    cursor.reset();
    auto& userEvents = UserEventHandler::shared();
    userEvents.isScrolling = false;
    userEvents.isDraggingWindow = false;
    AXMonitor::shared().isIgnoredAppFocused = false;
    platform::appkit::Event::setPressedMouseButtons(0);
    loop.runUntilIdle();
}

void AICursorTest::frames(int count) {
    for (int i = 0; i < count; ++i) loop.advance(kDisplayFrame);
}

void AICursorTest::settleCursor() {
    loop.advance(150ms);
    frames(2);
}

void AICursorTest::select(std::int64_t location, std::int64_t length) {
    simulated.setSelectedRange(node("editor"), {location, length});
    settleCursor();
}

platform::desktop::ProcessId AICursorTest::focusApplication(const std::string& fixture, std::string_view editor) {
    const auto app = platform::desktop::loadFixture(simulated, nlohmann::json::parse(fixture));
    simulated.focus(simulated.find(app, editor).value_or(0));
    loop.advance(1s);
    loop.runUntilIdle();
    return app;
}

std::size_t AICursorTest::logLines(const std::string& text) const {
    std::size_t count = 0;
    // The comparison adds 0 or 1, so a message holding the text twice still counts once.
    for (const auto& message : logs.messages()) count += message.find(text) != std::string::npos;
    return count;
}

bool AICursorTest::isShown() {
    // A caret has no last-character frame, so it does not count as shown even under a visible
    // provider.
    const auto& active = cursor->content().activeProvider();
    return active && active->isVisible() && cursor->position().selectionLastCharacterFrame();
}

}  // namespace Scribora::testing

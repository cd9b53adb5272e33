/*
 * Scrolls another application's editor by putting its caret at the wanted text. A match is
 * resolved to its text part, its parsed range is converted to the element's own range, and the
 * move is skipped when that range already lies inside the editor's frame. The last step sets an
 * empty selection, nudges some editors with arrow keys, waits, and then has the underline
 * positions recalculated. Each stage checks the focused application first and gives up with a log
 * entry when there is none.
 */
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/runtime/Sleep.hpp"

#include <array>
#include <chrono>
#include <sstream>
#include <string_view>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using namespace std::chrono_literals;
using AXRect = platform::accessibility::Rect;

namespace {

// Editors that redraw their scroll position only after a key moves the caret.
constexpr std::array<std::string_view, 3> kArrowNudgeApps{"com.coteditor.CotEditor", "com.apple.Notes",
                                                          "com.literatureandlatte.scrivener3"};

// Shared edges count as inside, but a range that sticks out on one side does not: a line half
// below the frame still causes a scroll.
bool contains(const AXRect& outer, const AXRect& inner) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

std::string shortForm(const AXRect& rect) {
    std::ostringstream text;
    text << rect;
    return text.str();
}

}  // namespace

MatchNavigationHelper& MatchNavigationHelper::shared() {
    // Allocated once and not deleted, so no destructor runs at exit while other code may still
    // hold the reference.
    static MatchNavigationHelper* const helper =
        new MatchNavigationHelper(Checker::shared(), AXMonitor::shared(), KeyInputManager::shared());
    return *helper;
}

MatchNavigationHelper::MatchNavigationHelper(Checker& checker, AXMonitor& axMonitor, KeyInputManager& keyInputManager)
    : log_(appLogger("MatchNavigationHelper")), checker_(checker), axMonitor_(axMonitor),
      keyInputManager_(keyInputManager) {}

platform::runtime::Task<void> MatchNavigationHelper::scrollToMatch(MXCore::TextError match, bool evenIfVisible) {
    constexpr const char* method = "scrollToMatch(_:evenIfVisible:)";
    if (!axMonitor_.focus.get()) {
        log_.error("%s > no active app", method);
        co_return;
    }
    // The match carries offsets into the parsed text, which mean nothing to the element until a
    // text part translates them.
    auto textPart = checker_.textPartForCoreProposal(match);
    if (!textPart) {
        log_.error("🐕🦺 %s > no text part found for match %s", method, match.description);
        co_return;
    }
    co_await scrollToParsedTextLocation(match.start, match.length, std::move(textPart), evenIfVisible);
}

platform::runtime::Task<void> MatchNavigationHelper::scrollToParsedTextLocation(
    std::int64_t location, std::int64_t length, std::optional<ContentParser::TextPart> textPart, bool evenIfVisible) {
    constexpr const char* method = "scrollToParsedTextLocation(_:length:in:evenIfVisible:)";
    if (!axMonitor_.focus.get()) {
        log_.error("🐕🦺 %s > no active app", method);
        co_return;
    }
    // A copy, so the name stays valid whatever happens to the focus afterwards.
    const std::string bundleID = axMonitor_.focus.get()->app.appInfo.bundleID;
    if (!textPart && checker_.parsedTree) {
        auto parts = textPartsForParsedRange({location, length}, checker_.parsedTree->allTextParts()).parts;
        // A range that spans several parts is represented by the first, since the caret can go to
        // just one element.
        if (!parts.empty()) textPart = parts.front();
    }
    if (!textPart) {
        log_.error("🐕🦺 %s > no text parts", method);
        co_return;
    }
    // From here on offsets count in the element's own text; passing the parsed ones to the
    // accessibility calls would point at the wrong place wherever the two texts differ.
    const NSRange elementRange = textPart->elementRangeForParsedRange({location, length});
    if (!evenIfVisible) {
        const auto bounds = ax::boundsForRange(textPart->element, {elementRange.location, elementRange.length});
        // A bound of a point or less is the answer of an editor that does not
        // know where the text lies: it says nothing about visibility.
        if (bounds && bounds->width() > 1.0 && bounds->height() > 1.0) {
            const auto editor = editorElement(bundleID, textPart->element);
            const auto frame = editor ? ax::frame(*editor) : std::nullopt;
            // Skipping needs proof of visibility: when the bounds, the editor or its frame is
            // unknown, the scroll goes ahead.
            if (frame && contains(*frame, *bounds)) {
                log_.info("🐕🦺 %s > location is already visible > no scroll needed\n\tLocation bounds: %s\n\tContainer "
                          "bounds: %s",
                          method, shortForm(*bounds), shortForm(*frame));
                co_return;
            }
        }
    }
    log_.info("🐕🦺 %s > scrolling view to position: %ld", method, elementRange.location);
    // The length matters just for the visibility test; the caret goes to the start of the range.
    co_await scrollToElementLocation(elementRange.location, textPart->element);
}

platform::runtime::Task<void> MatchNavigationHelper::scrollToElementLocation(std::int64_t location,
                                                                              ContentParser::AXUIElement element) {
    constexpr const char* method = "scrollToElementLocation(_:in:)";
    if (!axMonitor_.focus.get()) {
        log_.error("%s > no active app", method);
        co_return;
    }
    const std::string bundleID = axMonitor_.focus.get()->app.appInfo.bundleID;
    // Mail is addressed through text markers, the others through the plain range attribute. Length
    // 0 makes a caret instead of a selection, so the arrow keys and later typing do not act on
    // selected text.
    if (bundleID == "com.apple.mail") ax::setSelectedTextMarkerRange(element, location, 0);
    else ax::setSelectedTextRange(element, {location, 0});

    if (std::find(kArrowNudgeApps.begin(), kArrowNudgeApps.end(), bundleID) != kArrowNudgeApps.end()) {
        // One press each way gives the editor its caret movement; awaiting both calls puts a 10 ms
        // settle after each press.
        co_await keyInputManager_.moveCursor(1);
        co_await keyInputManager_.moveCursor(-1);
    }
    // Gives the application time to scroll before positions are measured. A cancelled wait is
    // swallowed, so the underlines are still recalculated rather than left at their old places.
    try {
        co_await platform::runtime::sleep(200ms);
    } catch (const platform::runtime::CancellationError&) {
    }
    // The underlines follow the scrolled text.
    auto recalculating = CheckerTasks::shared().recalculateProposalPositions(bundleID);
    co_await recalculating;
}

}  // namespace Scribora

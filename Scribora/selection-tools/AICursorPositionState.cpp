/*
 * Finds the rectangle of the last selected character through the accessibility interface. On a
 * marked frame updateGeometry() reads the focused element's selection, corrects it with the parsed
 * selection, has getLastCharacterBounds() measure it and checks the result against the editor's
 * frame. Each way out goes through setFrame(), so a failed step clears the old rectangle instead
 * of leaving the cursor at a stale place.
 */
#include "Scribora/selection-tools/AICursorPositionState.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/selection-tools/AICursorThrottle.hpp"
#include "Scribora/settings-store/GeometryDescriptions.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "screen-overlay/ScreenOverlay.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace Scribora {

namespace {

namespace AX = AccessibilityExtensions;

constexpr const char* kMail = "com.apple.mail";
constexpr const char* kSlack = "com.tinyspeck.slackmacgap";
// Their text lies in parts of their own elements, and the rectangles they
// report start below the glyphs' tops.
constexpr std::array<std::string_view, 6> kWebRuntimeApps{"md.obsidian",        "org.whispersystems.signal-desktop",
                                                          "com.tinyspeck.slackmacgap", "com.microsoft.teams",
                                                          "com.hnc.Discord",     "notion.id"};
constexpr double kWebRuntimeExtraHeight = 4.0;
constexpr double kMailShiftLeft = 2.0;

// Changes the type alone; origin and axis direction stay as accessibility reports them.
platform::ui::Rect asUiRect(const platform::accessibility::Rect& rect) {
    return {rect.minX(), rect.minY(), rect.width(), rect.height()};
}

}  // namespace

// Keeps a reference to the publisher, which must therefore outlive this object; the owning cursor
// passes its own.
AICursorPositionState::AICursorPositionState(
    const platform::reactive::PassthroughSubject<platform::reactive::Unit>& objectVillChange,
    ScreenOverlay::DisplayLinkTimer& timer, ScreenOverlay::SelectionMonitor& selection)
    : objectVillChange_(objectVillChange),
      log_("✨🍭 AI Cursor", "AICursorPositionState"),
      throttle_(std::make_shared<EventThrottle>()) {
    EventThrottle::scheduleOnDisplayLink(throttle_, [this] { updateGeometry(); }, timer);
    auto& userEvents = UserEventHandler::shared();
    // Duplicates are kept on purpose of position: a scroll or window move can shift the character
    // while the selected range stays equal.
    recordTicks(throttle_,
                {asTrigger(selection.range.publisher()),
                 AXMonitor::shared().windowMoved.publisher(), asTrigger(userEvents.isDraggingWindow.publisher()),
                 asTrigger(userEvents.isScrolling.publisher())},
                subscriptions_);
}

AICursorPositionState::~AICursorPositionState() = default;

// Announces before storing, and just for a real difference; clearing a frame that is already none
// sends nothing.
void AICursorPositionState::setFrame(std::optional<CoordinateSystem::CSMRect> frame) {
    if (frame != frame_) objectVillChange_.send({});
    frame_ = std::move(frame);
}

void AICursorPositionState::updateGeometry() {
    const auto& focus = AXMonitor::shared().focus.get();
    const auto role = focus && focus->element ? AX::role(*focus->element) : std::nullopt;
    if (!role) {
        setFrame(std::nullopt);
        log_.debug("App is not supported, no selection");
        return;
    }
    // A local copy, because getLastCharacterBounds() may replace it with the element of the
    // selection's end part.
    AXUIElement element = *focus->element;
    // Static text and web areas give their selection through text markers, other roles through the
    // plain selected range.
    const bool usesTextMarkers = *role == AX::AXRoles::staticText || *role == AX::AXRoles::webArea;
    std::optional<CFRange> range = usesTextMarkers ? AX::selectedTextMarkerRangeAsRange(element) : AX::selectedTextRange(element);
    if (!range || range->length < 1) {
        // A caret without a selection shows no cursor, in a blank editor or not.
        setFrame(std::nullopt);
        return;
    }
    const auto parsed = UserSelectionHelper::shared().calculateCurrentParsedSelection();
    if (!parsed) {
        setFrame(std::nullopt);
        return;
    }
    const std::string& bundleID = focus->app.appInfo.bundleID;
    if (bundleID == kSlack && parsed->lengthAdjustment != 0) {
        // The start stays and the length changes: {10, 6} with an adjustment of -2 becomes {10,
        // 4}. With -7 the sum is -1, which the lower limit turns into 0, and the frame is cleared
        // below.
        const CFRange adjusted{range->location, std::max<std::int64_t>(0, range->length + parsed->lengthAdjustment)};
        log_.info("🍭🤪 %s > parsed selection has length adjustment\n  changing range from %{public}s\n  to %{public}s",
                  "updateGeometry()", ContentParser::rangeDescription(*range), ContentParser::rangeDescription(adjusted));
        range = adjusted;
        // Adjusted to nothing, the last character would be the one before the selection.
        if (range->length < 1) {
            setFrame(std::nullopt);
            return;
        }
    }
    const auto bounds = getLastCharacterBounds(element, *range, bundleID, parsed->endTextPart);
    if (!bounds) {
        setFrame(std::nullopt);
        return;
    }
    // Starts from the element as the measurement left it. The character's top-left corner must lie
    // inside the editor, so a selection end scrolled out of view shows no cursor. An editor
    // without a readable frame clears it too; where no editor element is found the test is
    // skipped.
    if (const auto editor = editorElement(bundleID, element)) {
        const auto editorFrame = AX::frame(*editor);
        if (!editorFrame || !asUiRect(*editorFrame).contains({bounds->minX(), bounds->minY()})) {
            setFrame(std::nullopt);
            return;
        }
    }
    // The rectangle is stored with the coordinate system it belongs to, which lets each overlay
    // screen convert it into its own.
    setFrame(CoordinateSystem::CSMRect(asUiRect(*bounds), ScreenOverlay::ScreenOverlay::shared().primaryScreen().coordinateSystemTopDown));
}

// Expects a range of at least one character, which updateGeometry() has checked. Both reference
// arguments are changed for the listed web runtime applications, so a caller must not go on using
// them as the focused element and its selection.
std::optional<AICursorPositionState::Rect> AICursorPositionState::getLastCharacterBounds(
    AXUIElement& element, CFRange& elementSelectionRange, const std::string& activeApp,
    const ContentParser::TextPart& selectionEndTextPart) const {
    const bool isWebRuntime = std::find(kWebRuntimeApps.begin(), kWebRuntimeApps.end(), activeApp) != kWebRuntimeApps.end();
    if (isWebRuntime) {
        element = selectionEndTextPart.element;
        // Makes the start relative to the end part: with a selection at {120, 5} and a part
        // starting at 100, the range becomes {20, 5} and the last index 24.
        elementSelectionRange.location -= selectionEndTextPart.elementRange.location;
    }
    const std::int64_t lastIndex = elementSelectionRange.location + elementSelectionRange.length - 1;
    std::optional<Rect> bounds;
    const bool isMail = activeApp == kMail;
    if (isMail) {
        // A selection ending in a line break is measured at the break itself.
        const auto selected = AX::selectedTextViaTextMarkers(element);
        const std::int64_t length = selected && !selected->empty() && selected->back() == u'\n' ? 0 : 1;
        bounds = AX::boundsForTextMarkerLocation(element, lastIndex, length);
    } else {
        bounds = AX::boundsForRange(element, {lastIndex, 1});
    }
    if (!bounds) return std::nullopt;
    // The width stays, so the right edge, where the cursor is drawn, moves left as well.
    if (isMail) bounds->origin.x -= kMailShiftLeft;
    if (isWebRuntime) {
        // Raises the top and keeps the bottom: y 100 with height 16 becomes y 96 with height 20,
        // both ending at 116.
        bounds->origin.y -= kWebRuntimeExtraHeight;
        bounds->size.height += kWebRuntimeExtraHeight;
    }
    log_.debug("%s > frame: %s", "getLastCharacterBounds(element:elementSelectionRange:activeApp:selectionEndTextPart:)",
               shortDescription(asUiRect(*bounds)));
    return bounds;
}

}  // namespace Scribora

#pragma once

// Where the user's selection ends on screen: the rectangle of its last
// character, recomputed on the next display frame after the selection, a
// window move or a scroll or drag gesture. Announces each real change of the
// rectangle on the owning cursor's change publisher. Main thread only.

#include "ContentParser/TextPart.hpp"
#include "coordinate-system/CoordinateSystem.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/AXValue.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/TextRange.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Subject.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ScreenOverlay {
class DisplayLinkTimer;
class SelectionMonitor;
}  // namespace ScreenOverlay

namespace Scribora {

class EventThrottle;

class AICursorPositionState {
public:
    using AXUIElement = platform::accessibility::AXUIElement;
    using Rect = platform::accessibility::Rect;
    using CFRange = platform::foundation::TextRange;

    AICursorPositionState(const platform::reactive::PassthroughSubject<platform::reactive::Unit>& objectVillChange,
                          ScreenOverlay::DisplayLinkTimer& timer, ScreenOverlay::SelectionMonitor& selection);
    ~AICursorPositionState();
    AICursorPositionState(const AICursorPositionState&) = delete;
    AICursorPositionState& operator=(const AICursorPositionState&) = delete;

    // In the primary screen's top-down system; none while no position is known.
    const std::optional<CoordinateSystem::CSMRect>& selectionLastCharacterFrame() const { return frame_; }

    // The throttle's work.
    void updateGeometry();

    // The last selected character's screen rectangle (accessibility
    // coordinates), or none. `element` and `range` may be replaced by the
    // end part's element and a range relative to it.
    std::optional<Rect> getLastCharacterBounds(AXUIElement& element, CFRange& elementSelectionRange,
                                               const std::string& activeApp,
                                               const ContentParser::TextPart& selectionEndTextPart) const;

private:
    void setFrame(std::optional<CoordinateSystem::CSMRect> frame);

    const platform::reactive::PassthroughSubject<platform::reactive::Unit>& objectVillChange_;
    platform::foundation::Logger log_;
    std::optional<CoordinateSystem::CSMRect> frame_;
    std::shared_ptr<EventThrottle> throttle_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora

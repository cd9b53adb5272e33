/*
 * Keeps weak references to the areas that views report and answers which of them take the mouse.
 * Reports and removals both prune expired entries and may call the change handler, while the
 * queries skip whatever has expired since.
 */
#include "screen-overlay/InteractiveAreas.hpp"

#include <algorithm>

namespace ScreenOverlay {

void InteractiveAreas::report(const std::shared_ptr<Area>& area, platform::ui::Rect frame, bool isActive) {
    std::erase_if(areas_, [](const std::weak_ptr<Area>& known) { return known.expired(); });
    const bool known = std::any_of(areas_.begin(), areas_.end(),
                                   [&](const std::weak_ptr<Area>& other) { return other.lock() == area; });
    if (!known) areas_.push_back(area);
    // Compared before the fields are overwritten; a first report counts as a change even if it
    // equals the area's defaults.
    const bool changed = !known || area->frame != frame || area->isActive != isActive;
    area->frame = frame;
    area->isActive = isActive;
    // Called once the new values are stored, because the handler may query the areas straight
    // away.
    if (changed && changed_) changed_();
}

bool InteractiveAreas::containsActive(platform::ui::Point point) const {
    return std::any_of(areas_.begin(), areas_.end(), [point](const std::weak_ptr<Area>& weak) {
        const auto area = weak.lock();
        return area && area->isActive && area->frame.contains(point);
    });
}

// No area is named: expired ones are dropped, and the handler runs even if none were.
void InteractiveAreas::areaRemoved() {
    std::erase_if(areas_, [](const std::weak_ptr<Area>& known) { return known.expired(); });
    if (changed_) changed_();
}

std::vector<platform::ui::Rect> InteractiveAreas::activeFrames() const {
    std::vector<platform::ui::Rect> frames;
    for (const auto& weak : areas_) {
        if (const auto area = weak.lock(); area && area->isActive) frames.push_back(area->frame);
    }
    return frames;
}

}  // namespace ScreenOverlay

#pragma once

// The parts of an overlay window that take the mouse: views report their
// laid-out frames here (in the window's content coordinates, top-left origin)
// and whether they are active now. An area lives as long as the view that
// reported it keeps its place in the window's content. Main thread only.

#include "platform/ui/Geometry.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ScreenOverlay {

class InteractiveAreas {
public:
    struct Area {
        platform::ui::Rect frame;
        bool isActive = false;
    };

    // Registers the area on its first report; tells the change handler when
    // its frame or activity changed.
    void report(const std::shared_ptr<Area>& area, platform::ui::Rect frame, bool isActive);
    // Whether a point of the content lies in an active area.
    bool containsActive(platform::ui::Point point) const;
    std::vector<platform::ui::Rect> activeFrames() const;
    // A reporting view left the content (its area goes with it).
    void areaRemoved();

    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    std::vector<std::weak_ptr<Area>> areas_;
    std::function<void()> changed_;
};

}  // namespace ScreenOverlay

#pragma once

// The floating widget's flags and small values: the focused application, the
// drag, the snap points and the chosen corner. Written by the widget's
// controller, window and snapping; read by its views, the proposal card
// (which sides with the widget's corner) and the debug settings. Every
// assignment publishes, also of an equal value. Main thread only.

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"

#include <cstdint>
#include <string>

namespace Scribora {

class WidgetState : public platform::reactive::ObservableObject {
public:
    // The corners of the editor the widget snaps to.
    static constexpr std::int64_t kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3;

    // Created on first use and kept until the process ends.
    static WidgetState& shared();
    WidgetState();
    WidgetState(const WidgetState&) = delete;
    WidgetState& operator=(const WidgetState&) = delete;

    // Empty while nothing is focused.
    platform::reactive::Published<std::string> focusedAppBundleID{*this, std::string()};
    platform::reactive::Published<bool> isParaphrasingAvailable{*this, false};
    platform::reactive::Published<bool> isDraggingWidgetWindow{*this, false};
    platform::reactive::Published<bool> showSnappingPoints{*this, false};
    // The next programmatic move of the widget window is animated.
    platform::reactive::Published<bool> animateSnapping{*this, true};
    // 0 top left, 1 top right, 2 bottom left, 3 bottom right of the editor.
    platform::reactive::Published<std::int64_t> snapTargetIndex{*this, kBottomRight};
    // Outlines the snapping window's area (a debug aid).
    platform::reactive::Published<bool> showDebugBounds{*this, false};

private:
    platform::foundation::Logger log_;
};

}  // namespace Scribora

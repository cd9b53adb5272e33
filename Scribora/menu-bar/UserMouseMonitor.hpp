#pragma once

// The position of the user's latest click, in the coordinates of the display
// that holds the focused element: the click events of the user event handler
// are moved to top-left-origin coordinates of the primary screen and then
// through the focused display's conversion, when there is one. None until the
// first click, never reset; every click publishes. Main thread only.

#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "platform/reactive/Published.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <optional>

namespace Scribora {

class UserMouseMonitor : public platform::reactive::ObservableObject {
public:
    static UserMouseMonitor& shared();
    UserMouseMonitor(UserEventHandler& handler, ScreenOverlay::FocusElementGeometry& geometry);

    platform::reactive::CancellableSet subscriptions;
    platform::reactive::Published<std::optional<platform::ui::Point>> onMouseClick{*this, std::nullopt};

    // Where a click lies for the focused display's overlay (or, without one,
    // in top-left-origin coordinates of the primary screen).
    static platform::ui::Point clickLocation(
        const platform::appkit::Event& event,
        const std::optional<ScreenOverlay::FocusElementGeometry::DisplayGeometry>& focusDisplayGeometry);

private:
    ScreenOverlay::FocusElementGeometry& geometry_;
};

}  // namespace Scribora

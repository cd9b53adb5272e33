#pragma once

// What an overlay window hands down to the content it hosts: the screen it
// covers and the areas its content reports as taking the mouse.

#include "platform/ui/View.hpp"
#include "screen-overlay/InteractiveAreas.hpp"
#include "screen-overlay/ScreenInfo.hpp"

#include <memory>

namespace ScreenOverlay {

inline const platform::ui::EnvironmentKey<ScreenInfo> overlayScreenKey{"overlayScreen", ScreenInfo{}};
inline const platform::ui::EnvironmentKey<std::shared_ptr<InteractiveAreas>> overlayInteractiveAreasKey{
    "overlayInteractiveAreas", nullptr};

// Reports the view's laid-out frame to the overlay window that hosts it, as
// an area that takes mouse events while `isVisible` is true. Outside an
// overlay window the view is unchanged.
platform::ui::View reportsFrameToOverlay(const platform::ui::View& view, bool isVisible);

}  // namespace ScreenOverlay

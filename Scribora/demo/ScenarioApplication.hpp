#pragma once

// The application's parts a scenario plays against, started as the
// application's start-up starts them: the backend hosts, the assets and
// strings, the user-event monitor and its handler, the accessibility
// monitor, the checker following the focus, the overlay over the focused
// editor with its underline hit testing, the card panel and the menu bar's
// status item with its popover. The main bundle (strings, assets, engine)
// must be installed first. Main thread only; one at a time.

#include "Scribora/overlay-views/OverlayWindowController.hpp"

#include <memory>

namespace Scribora {

class ScenarioApplication {
public:
    ScenarioApplication();
    ~ScenarioApplication();
    ScenarioApplication(const ScenarioApplication&) = delete;
    ScenarioApplication& operator=(const ScenarioApplication&) = delete;

    OverlayWindowController& overlay() { return *overlay_; }

private:
    std::unique_ptr<OverlayWindowController> overlay_;
};

}  // namespace Scribora

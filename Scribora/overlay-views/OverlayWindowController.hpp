#pragma once

// The underline windows: one click-through overlay window per screen, the
// one of the display that holds the focused editor showing the overlay's
// root view and the others nothing. The windows are made again when the
// screens or the focused display change (a focus that moves it included), so
// that an editor window dragged to another screen takes its underlines along. It also owns the
// pointer's hit testing over the underlines. Main thread only.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/ScreenConfigurationMonitor.hpp"
#include "Scribora/overlay-views/HighlightGeometry.hpp"
#include "Scribora/overlay-views/UnderlineHitTester.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/OverlayWindow.hpp"
#include "screen-overlay/OverlayWindowSet.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace Scribora {

class OverlayWindowController {
public:
    // The parts it shows and follows; the shared ones by default.
    struct Sources {
        ScreenConfigurationMonitor& screens;
        AXMonitor& accessibility;
        ScreenOverlay::FocusElementGeometry& focusGeometry;
        UserEventHandler& userEvents;
        ProposalCardState& cardState;
        UnderlinesGeometry& underlines;
        HighlightGeometry& highlights;
        static Sources shared();
    };

    explicit OverlayWindowController(platform::foundation::Logger logger);
    OverlayWindowController(platform::foundation::Logger logger, Sources sources);
    OverlayWindowController(const OverlayWindowController&) = delete;
    OverlayWindowController& operator=(const OverlayWindowController&) = delete;

    // One overlay window per current screen, made anew.
    void updateWindowsAndScreens();
    // Follows the screens, the focus and the focused display on the main run
    // loop, and starts the hit testing of the underlines.
    void startObserving();

    const std::vector<std::shared_ptr<ScreenOverlay::OverlayWindow>>& windows() const { return windows_.windows(); }
    const std::vector<ScreenOverlay::ScreenInfo>& screens() const { return windows_.screens(); }
    // The window of a screen, by its display number.
    std::shared_ptr<ScreenOverlay::OverlayWindow> window(std::uint32_t displayNumber) const;
    // The screen whose window shows the root view; none without a focused display.
    const std::optional<ScreenOverlay::ScreenInfo>& focusedScreen() const { return focusedScreen_; }
    UnderlineHitTester* hitTester() const { return hitTester_.get(); }

private:
    std::shared_ptr<ScreenOverlay::OverlayWindow> makeWindow(const ScreenOverlay::ScreenInfo& screen) const;

    platform::foundation::Logger log_;
    Sources sources_;
    ScreenOverlay::OverlayWindowSet<ScreenOverlay::OverlayWindow> windows_;
    std::optional<ScreenOverlay::ScreenInfo> focusedScreen_;
    std::unique_ptr<UnderlineHitTester> hitTester_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora

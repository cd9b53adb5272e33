#pragma once

// The overlay over other applications: one OverlayWindow per screen hosting
// every content builder, rebuilt when the screens change, and the focus
// geometry that follows the editor. Mouse-move monitors (global while events
// pass through, local while a window takes them) let a window take the mouse
// only while the pointer lies in an active area of its content. Main thread only.

#include "platform/appkit/Event.hpp"
#include "platform/ui/View.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/OverlayWindow.hpp"
#include "screen-overlay/OverlayWindowSet.hpp"
#include "screen-overlay/ScreenConfigurationMonitor.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ScreenOverlay {

class ScreenOverlay {
public:
    using ContentBuilder = std::function<platform::ui::View()>;

    static ScreenOverlay& shared();
    ScreenOverlay(ScreenConfigurationMonitor& screens, FocusElementGeometry& geometry);
    ~ScreenOverlay();
    ScreenOverlay(const ScreenOverlay&) = delete;
    ScreenOverlay& operator=(const ScreenOverlay&) = delete;

    // The first screen; without any screen the zero screen at the origin.
    ScreenInfo primaryScreen() const;
    std::vector<ScreenInfo> screens() const;

    // Shows the builders' content over every screen under the product's name,
    // has the focus geometry follow the provider's editor, and installs the
    // mouse monitors. A second call replaces the content and the provider.
    void start(const std::string& productName, FocusElementGeometry::EditorElementProvider editorElementProvider,
               std::vector<ContentBuilder> builders);
    bool isStarted() const { return started_; }

    const std::vector<std::shared_ptr<OverlayWindow>>& windows() const { return windows_.windows(); }

private:
    void installMouseMonitors();
    void removeMouseMonitors();
    void followPointer();
    platform::ui::View content() const;

    ScreenConfigurationMonitor& screens_;
    FocusElementGeometry& geometry_;
    std::string productName_;
    std::vector<ContentBuilder> builders_;
    bool started_ = false;
    OverlayWindowSet<OverlayWindow> windows_;
    std::optional<platform::appkit::EventMonitorToken> globalMonitor_;
    std::optional<platform::appkit::EventMonitorToken> localMonitor_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ScreenOverlay

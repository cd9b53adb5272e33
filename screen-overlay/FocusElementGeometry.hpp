#pragma once

// Where the focused editor stands: at every display-link frame the editor
// element is asked of the provider and its frame read; the screen holding
// the largest share of that frame is the focused display. Its geometry and
// the editor's bounds in that display's overlay window are published, each
// only when it changed. Main thread only.

#include "platform/accessibility/AXUIElement.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/reactive/Published.hpp"
#include "screen-overlay/DisplayLinkTimer.hpp"
#include "screen-overlay/ScreenConfigurationMonitor.hpp"
#include "screen-overlay/ScreenInfo.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace ScreenOverlay {

class FocusElementGeometry : public platform::reactive::ObservableObject,
                             public virtual platform::appkit::WeakReferenceable {
public:
    // Maps a top-down global point (accessibility coordinates) into the
    // content of one screen's overlay window.
    struct ConversionContext {
        double scale = 1;
        double offsetX = 0;
        double offsetY = 0;

        platform::ui::Point convert(platform::ui::Point point) const {
            return {(point.x + offsetX) * scale, (point.y + offsetY) * scale};
        }
        platform::ui::Rect convert(const platform::ui::Rect& rect) const {
            const auto origin = convert(rect.origin());
            return {origin.x, origin.y, rect.width * scale, rect.height * scale};
        }
        friend bool operator==(const ConversionContext&, const ConversionContext&) = default;
    };

    struct DisplayGeometry {
        ScreenInfo screen;
        ConversionContext conversion;

        // The screen's geometry: offsets are minus its top-left corner in
        // top-down global coordinates (`primaryHeight` is the primary
        // screen's height).
        static DisplayGeometry of(const ScreenInfo& screen, double primaryHeight);
        friend bool operator==(const DisplayGeometry&, const DisplayGeometry&) = default;
    };

    using EditorElementProvider = std::function<std::optional<platform::accessibility::AXUIElement>()>;

    static FocusElementGeometry& shared();
    FocusElementGeometry(DisplayLinkTimer& timer, ScreenConfigurationMonitor& screens);

    // Follows the provider's editor at every frame from now on (a later call
    // replaces the provider).
    void start(EditorElementProvider provider);
    // One frame's work.
    void update();

    platform::reactive::Published<std::optional<DisplayGeometry>> focusDisplayGeometry{*this, std::nullopt};
    platform::reactive::Published<platform::ui::Rect> editorBounds{*this, platform::ui::Rect{}};

    // The screen holding the largest share of a top-down global rectangle;
    // none when no screen shares any of it.
    static std::optional<ScreenInfo> screenHolding(const platform::ui::Rect& topDownFrame,
                                                   const std::vector<ScreenInfo>& screens);

private:
    void publish(std::optional<DisplayGeometry> geometry, platform::ui::Rect bounds);

    DisplayLinkTimer& timer_;
    ScreenConfigurationMonitor& screens_;
    EditorElementProvider provider_;
    bool started_ = false;
};

}  // namespace ScreenOverlay

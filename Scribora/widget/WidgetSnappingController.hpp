#pragma once

// The four snap points of the floating widget around the focused editor, the
// one nearest to the widget while it is dragged, and the corner each
// application keeps. The widget jumps to the stored corner when the editor
// moves or the focus changes, and glides to the chosen one at the end of a
// drag; both by a move request in the shared geometry. Rectangles are in the
// window system's screen coordinates. Main thread only.

#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/foundation/Logger.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Scribora {

class WidgetSnappingWindow;

class WidgetSnappingController {
public:
    using Rect = platform::ui::Rect;
    using Size = platform::ui::Size;
    using SnapRects = std::array<Rect, 4>;
    using SnapIndexForApp = std::map<std::string, std::int64_t>;

    // The widget's size every caller lays the points out for.
    static constexpr Size kWidgetSize{96, 24};

    // Created on first use, with its window, and kept until the process ends.
    static WidgetSnappingController& shared();
    // Reads the stored corners once; a stored value of another form is ignored.
    WidgetSnappingController(WidgetState& state, WidgetGeometryState& geometry);
    ~WidgetSnappingController();
    WidgetSnappingController(const WidgetSnappingController&) = delete;
    WidgetSnappingController& operator=(const WidgetSnappingController&) = delete;

    // The window origins of the four corners (top left, top right, bottom
    // left, bottom right) for a widget of `widgetSize`, each rectangle
    // (w + 16) x (h + 16).
    static SnapRects widgetSnapRects(Size widgetSize, Rect editorFrame);
    // The rectangles for the standard widget, each moved into the stored
    // screen frame on its own axes.
    SnapRects clampedSnapRects(Rect editorFrame) const;

    // Every new widget frame: the nearest snap point becomes the target; a tie
    // keeps the current one.
    void updateSnapTarget(Rect draggedFrame);
    // The release after a drag: stores the target for the focused application
    // and glides the widget there.
    void finishSnapping();
    // A new editor frame or focus: the widget jumps to the application's corner.
    void restoreSnapPosition(Rect editorFrame);
    void hideSnappingPoints();
    // Stores the editor frame and lays the snapping window around it.
    void updateEditorFrame(Rect editorFrame);

    const SnapIndexForApp& snapIndexForApp() const { return snapIndexForApp_; }
    // Writes the whole dictionary to the settings, also when unchanged.
    void setSnapIndexForApp(SnapIndexForApp snapIndexForApp);

    WidgetState& widgetState() const { return state_; }
    WidgetGeometryState& widgetGeometry() const { return geometry_; }
    WidgetSnappingWindow& snappingWindow() const { return *snappingWindow_; }

private:
    // The stored corner of an application; 3 without one or for an index
    // outside 0 to 3.
    std::int64_t storedIndex(const std::string& bundleID) const;

    platform::foundation::Logger log_;
    WidgetState& state_;
    WidgetGeometryState& geometry_;
    std::unique_ptr<WidgetSnappingWindow> snappingWindow_;
    SnapIndexForApp snapIndexForApp_;
};

}  // namespace Scribora

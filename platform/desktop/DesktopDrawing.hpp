#pragma once

// A picture of the simulated desktop: the other applications' windows back
// to front (frame, title bar, and the text of their text elements in the
// character cells of their layout, cut at the scroll area that shows it),
// and over them this application's visible windows at their screen places,
// lowest level first. For previews and for tests that look at what the
// user would see.

#include "platform/appkit/Window.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/ui/Render.hpp"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::desktop {

class DesktopCanvas {
public:
    // A canvas showing `region` of the global screen (top-left origin) at
    // `scale` pixels per point, filled with the desktop's background.
    DesktopCanvas(Rect region, double scale = 1);
    // A canvas drawing into `cr`, whose origin is the region's top-left
    // corner in points (an image drawn by code, for instance); `scale` is
    // the context's pixels per point.
    DesktopCanvas(cairo_t* cr, Rect region, double scale);
    ~DesktopCanvas();
    DesktopCanvas(const DesktopCanvas&) = delete;
    DesktopCanvas& operator=(const DesktopCanvas&) = delete;

    // Every visible window of the simulated applications, the frontmost application's last.
    void drawApplications(const Desktop& desktop);
    // The system's menu bar: a strip along the top of the primary screen,
    // under the status items' windows.
    void drawMenuBar();
    // This application's windows that are on screen and host views, lowest
    // level first (the application's on-screen order within a level).
    void drawOwnWindows();
    // One of this application's windows, drawn where it stands on screen:
    // hosted views as they render, plain views (a status item's button) by
    // their layers' fills and their images.
    void drawWindow(appkit::Window& window);

    // The canvas's own pixels (empty for a canvas on another context).
    ui::Bitmap bitmap() const;
    bool writePNG(const std::string& path) const;

private:
    void drawApplicationWindow(const Desktop& desktop, const Node& window);
    void drawElement(const Desktop& desktop, const Node& node, const Rect& clip);
    void drawText(const Desktop& desktop, const Node& node, const Rect& clip);
    // A switch of the accessibility trust, on or off.
    void drawSwitch(const Rect& frame, bool on);
    // A plain view and its subviews; `place` is its frame on the canvas (top-down).
    void drawPlainView(appkit::View& view, const Rect& place);
    // A titled window's title bar and toolbar band: what lies behind them
    // (a fill, or the title-bar view's own subviews), then over the content
    // the three buttons, the title unless hidden, and the toolbar's items.
    // `frame` is the window's frame on the canvas (top-down).
    void drawTitleBarBackground(appkit::Window& window, const Rect& frame);
    void drawTitleBarControls(appkit::Window& window, const Rect& frame);
    // The window's content view in its place on the canvas (top-down).
    void drawWindowContent(appkit::Window& window, const Rect& place);

    Rect region_;
    double scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace platform::desktop

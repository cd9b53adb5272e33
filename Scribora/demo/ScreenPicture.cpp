/*
 * Paints a desktop back to front on one canvas, so that later layers cover earlier ones.
 */
#include "Scribora/demo/ScreenPicture.hpp"

#include "platform/appkit/Screen.hpp"
#include "platform/desktop/DesktopDrawing.hpp"

namespace Scribora {

platform::ui::Bitmap drawScreen(const platform::desktop::Desktop& desktop, double scale) {
    const auto screens = platform::appkit::Screen::screens();
    // With no screen the canvas falls back to 1440 by 900. Of a real screen's frame only the size
    // is used; the origin becomes 0, 0.
    const platform::ui::Rect primary = screens.empty() ? platform::ui::Rect{0, 0, 1440, 900} : screens.front().frame;
    platform::desktop::DesktopCanvas canvas({0, 0, primary.width, primary.height}, scale);
    canvas.drawApplications(desktop);
    canvas.drawMenuBar();
    canvas.drawOwnWindows();
    return canvas.bitmap();
}

}  // namespace Scribora

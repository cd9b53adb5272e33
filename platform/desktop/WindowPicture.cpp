#include "platform/desktop/WindowPicture.hpp"

#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/desktop/DesktopDrawing.hpp"
#include "platform/ui/ImageDrawing.hpp"

#include <cairo.h>

namespace platform::desktop {

ui::ImageAsset windowPicture(appkit::Window& window) {
    ui::ImageAsset picture;
    picture.size = window.frame().size();
    picture.drawingHandler = [&window](ui::DrawingContext& context, ui::Rect bounds) {
        const auto screens = appkit::Screen::screens();
        const double primaryHeight = screens.empty() ? 0 : screens.front().frame.height;
        const auto frame = window.frame();
        // Drawn at the pixels per point of the render.
        double scale = 1, unused = 0;
        cairo_user_to_device_distance(context.cairoContext(), &scale, &unused);
        // The region's top-left corner is the window's, in the desktop's top-down coordinates.
        DesktopCanvas canvas(context.cairoContext(),
                             {frame.x - bounds.x, primaryHeight - frame.maxY() - bounds.y, bounds.width, bounds.height},
                             scale);
        canvas.drawWindow(window);
        return true;
    };
    return picture;
}

}  // namespace platform::desktop

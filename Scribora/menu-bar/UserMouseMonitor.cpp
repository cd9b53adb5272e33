#include "Scribora/menu-bar/UserMouseMonitor.hpp"

#include "platform/appkit/Window.hpp"

namespace Scribora {

using platform::ui::Point;

UserMouseMonitor& UserMouseMonitor::shared() {
    static auto* instance = new UserMouseMonitor(UserEventHandler::shared(), ScreenOverlay::FocusElementGeometry::shared());
    return *instance;
}

UserMouseMonitor::UserMouseMonitor(UserEventHandler& handler, ScreenOverlay::FocusElementGeometry& geometry)
    : geometry_(geometry) {
    // The subscription ends with the monitor, so it never outlives it.
    handler.onClickEvent
        .sink([this](const ScreenEvent& click) {
            onMouseClick.set(clickLocation(click.event, geometry_.focusDisplayGeometry.get()));
        })
        .store(subscriptions);
}

Point UserMouseMonitor::clickLocation(
    const platform::appkit::Event& event,
    const std::optional<ScreenOverlay::FocusElementGeometry::DisplayGeometry>& focusDisplayGeometry) {
    Point point = event.locationInWindow;
    // Events of the global monitor carry no window: they are in screen coordinates already.
    if (event.window) {
        const auto frame = event.window->frame();
        point = {point.x + frame.x, point.y + frame.y};
    }
    const auto screens = platform::appkit::Screen::screens();
    if (!screens.empty()) point.y = screens.front().frame.height - point.y;
    if (focusDisplayGeometry) point = focusDisplayGeometry->conversion.convert(point);
    return point;
}

}  // namespace Scribora

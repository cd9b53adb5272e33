/*
 * Holds the simulated displays in one registry, created on first use, from which the static
 * queries hand out copies. setScreens() replaces the list and announces it twice: to subscribers
 * of the publisher, then through the default notification centre. The rectangle helpers at the end
 * decide which display holds() a given area.
 */
#include "platform/appkit/Screen.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Subject.hpp"

#include <algorithm>

namespace platform::appkit {

namespace {

struct ScreenRegistry {
    std::vector<Screen> screens = Screen::defaultScreens();
    reactive::PassthroughSubject<reactive::Unit> changed;
};

ScreenRegistry& registry() {
    static ScreenRegistry instance;
    return instance;
}

}  // namespace

std::vector<Screen> Screen::defaultScreens() {
    Screen primary;
    primary.frame = {0, 0, 1440, 900};
    // With the origin at the bottom left, the smaller height leaves out the strip from y 875 to
    // 900 at the top.
    primary.visibleFrame = {0, 0, 1440, 875};
    primary.displayNumber = 1;
    return {primary};
}

std::vector<Screen> Screen::screens() { return registry().screens; }

std::optional<Screen> Screen::main() {
    if (auto* key = Application::shared().keyWindow()) {
        if (auto screen = key->screen()) return screen;
    }
    const auto& all = registry().screens;
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<Screen> Screen::holding(const Rect& rect) {
    for (const auto& screen : registry().screens) {
        if (intersects(screen.frame, rect)) return screen;
    }
    return std::nullopt;
}

void Screen::setScreens(std::vector<Screen> screens) {
    auto& reg = registry();
    // Setting an equal arrangement announces nothing. A new one is stored before the
    // announcements, so observers that call screens() read the new list.
    if (reg.screens == screens) return;
    reg.screens = std::move(screens);
    reg.changed.send(reactive::Unit{});
    foundation::NotificationCenter::defaultCenter().post(notifications::kApplicationDidChangeScreenParameters,
                                                         &Application::shared());
}

reactive::Publisher<reactive::Unit> Screen::screenParametersDidChange() { return registry().changed.publisher(); }

Rect intersection(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.minX(), b.minX());
    const double y0 = std::max(a.minY(), b.minY());
    const double x1 = std::min(a.maxX(), b.maxX());
    const double y1 = std::min(a.maxY(), b.maxY());
    // Touching edges give x1 == x0 and so an empty result. {0, 0, 10, 10} and {5, 5, 10, 10} give
    // {5, 5, 5, 5}.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool intersects(const Rect& a, const Rect& b) { return !intersection(a, b).isEmpty(); }

}  // namespace platform::appkit

#include "platform/appkit/Event.hpp"

namespace platform::appkit {

namespace {
ui::Point& pointer() {
    static ui::Point location;
    return location;
}
}  // namespace

ui::Point Event::mouseLocation() { return pointer(); }

void Event::setMouseLocation(ui::Point location) { pointer() = location; }

}  // namespace platform::appkit

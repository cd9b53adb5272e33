/*
 * Builds the window list from the desktop's own state, as JSON. The free function takes the
 * current desktop and reduces the options to one flag; windowList then walks the applications
 * front to back and appends the entries added by hand. The list, the extra entries and the
 * availability flag share the desktop's mutex.
 */
#include "platform/desktop/WindowServer.hpp"

#include "platform/desktop/Desktop.hpp"
#include "platform/foundation/Text.hpp"

namespace platform::desktop {

// Only the on-screen bit changes the result.
std::optional<nlohmann::json> CGWindowListCopyWindowInfo(CGWindowListOption options, CGWindowID) {
    return Desktop::current().windowList((options & kCGWindowListOptionOnScreenOnly) != 0);
}

std::optional<nlohmann::json> Desktop::windowList(bool onScreenOnly) const {
    std::lock_guard lock(mutex_);
    // Unavailable gives nullopt, which callers can tell from an empty array.
    if (!windowListAvailable_) return std::nullopt;
    nlohmann::json list = nlohmann::json::array();
    for (const ProcessId pid : frontToBack()) {
        const Application& application = applications_.at(pid);
        for (const NodeId id : application.windows) {
            const Node& window = nodes_.at(id);
            const AttributeValue* minimized = window.attribute("AXMinimized");
            // A window whose AXMinimized is missing or not a boolean counts as on screen.
            const bool onScreen = !(minimized && minimized->get<bool>() && *minimized->get<bool>());
            if (onScreenOnly && !onScreen) continue;
            const Rect frame = window.frame.value_or(Rect{});
            const AttributeValue* title = window.attribute("AXTitle");
            nlohmann::json entry = {
                {"kCGWindowOwnerName", application.name},
                {"kCGWindowOwnerPID", application.pid},
                {"kCGWindowLayer", window.layer},
                {"kCGWindowNumber", *window.windowNumber},
                {"kCGWindowBounds",
                 {{"X", frame.minX()}, {"Y", frame.minY()}, {"Width", frame.width()}, {"Height", frame.height()}}},
                {"kCGWindowIsOnscreen", onScreen},
                {"kCGWindowAlpha", 1.0},
                {"kCGWindowStoreType", 1},
                {"kCGWindowSharingState", 1},
                {"kCGWindowMemoryUsage", 2176},
            };
            // Without a title text the key is left out, not set to an empty string.
            if (title && title->text()) entry["kCGWindowName"] = foundation::toUtf8(*title->text());
            list.push_back(std::move(entry));
        }
    }
    // Added entries come last and unchanged, and the on-screen filter does not apply to them.
    for (const auto& entry : extraWindowEntries_) list.push_back(entry);
    return list;
}

void Desktop::addWindowListEntry(nlohmann::json entry) {
    std::lock_guard lock(mutex_);
    extraWindowEntries_.push_back(std::move(entry));
}

void Desktop::setWindowListAvailable(bool available) {
    std::lock_guard lock(mutex_);
    windowListAvailable_ = available;
}

}  // namespace platform::desktop

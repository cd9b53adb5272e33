// The user's input: posted mouse, key and scroll events reach this
// application's local monitors and windows, or the simulated application under
// the pointer and every global monitor.

#include "platform/desktop/Desktop.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/EventRouting.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/PrivacyAccess.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/services/KeyboardShortcuts.hpp"

namespace platform::desktop {

using appkit::EventType;

namespace {

// The left button's bit in the mask that Event::pressedMouseButtons holds. It is set and cleared
// on its own, so other bits survive: a mask of 2 becomes 3 on press and 2 again on release.
constexpr std::uint64_t kLeftButton = 1;

// Global screen points (top-left origin) to the window system's (bottom-left
// origin of the primary screen) and back.
double primaryHeight() {
    // The first screen counts as the primary one. With no screens the height is 0, so the
    // conversions below only negate y.
    const auto screens = appkit::Screen::screens();
    return screens.empty() ? 0 : screens.front().frame.height;
}
// The flip is its own inverse. On a screen 900 points high, y 100 from the top becomes 800 from
// the bottom, and 800 converts back to 100.
ui::Point toScreen(Point point) { return {point.x, primaryHeight() - point.y}; }
Point fromScreen(ui::Point point) { return {point.x, primaryHeight() - point.y}; }

// Decides how post() routes an event: these types go by the pointer's place, all others by which
// application is active. A mouse type left out here would travel like a key. Entered and exited
// are absent because trackPointerWindow sends them to windows directly.
bool isMouseEvent(EventType type) {
    return type == EventType::leftMouseDown || type == EventType::leftMouseUp || type == EventType::mouseMoved ||
           type == EventType::leftMouseDragged || type == EventType::scrollWheel;
}

// Left and top edges belong to the frame, right and bottom edges do not. Of two windows spanning x
// 0 to 100 and 100 to 200, a point at x 100 hits only the second.
bool contains(const Rect& frame, Point point) {
    return point.x >= frame.minX() && point.x < frame.maxX() && point.y >= frame.minY() && point.y < frame.maxY();
}

}  // namespace

// The frontmost application first, the rest in launch order. Takes no lock itself, so the caller
// holds mutex_.
std::vector<ProcessId> Desktop::frontToBack() const {
    std::vector<ProcessId> order;
    if (frontmost_) order.push_back(*frontmost_);
    for (const ProcessId pid : launchOrder_) {
        // With nothing frontmost, an empty optional differs from every pid, so all launched
        // applications are listed.
        if (pid != frontmost_) order.push_back(pid);
    }
    return order;
}

std::optional<ProcessId> Desktop::applicationAt(Point point) const {
    std::lock_guard lock(mutex_);
    // The first hit wins, so the order of frontToBack() decides between applications whose windows
    // overlap.
    for (const ProcessId pid : frontToBack()) {
        const auto app = workspaceApps_.find(pid);
        // Hidden applications and minimized windows keep their frames, so they must be skipped
        // here or they would catch clicks meant for what lies behind them.
        if (app != workspaceApps_.end() && app->second->isHidden()) continue;
        for (const NodeId id : applications_.at(pid).windows) {
            const Node& window = nodes_.at(id);
            const AttributeValue* minimized = window.attribute("AXMinimized");
            if (minimized && minimized->get<bool>() && *minimized->get<bool>()) continue;
            if (window.frame && contains(*window.frame, point)) return pid;
        }
    }
    return std::nullopt;
}

// Callers set the shared mouse location first, since the pointer is read from there and not from
// the event. The result says either that this application took the event, or which simulated
// application did, if any.
Desktop::InputRecipient Desktop::post(appkit::Event event) {
    event.timestamp = runtime::now();
    const ui::Point pointer = appkit::Event::mouseLocation();
    auto& application = appkit::Application::shared();
    // Runs before the event itself is delivered, so a window hears that the pointer entered before
    // it gets the click or move that brought it there.
    if (isMouseEvent(event.type)) trackPointerWindow(application.windowAt(pointer), event);
    if (isMouseEvent(event.type)) {
        // Drags and the release go to the window the left button went down
        // on, wherever the pointer is by then, as the window server does.
        appkit::Window* window = nullptr;
        const bool continuesPress = event.type == EventType::leftMouseDragged || event.type == EventType::leftMouseUp;
        if (continuesPress && leftButtonWindow_) window = leftButtonWindow_.get();
        if (!window) window = application.windowAt(pointer);
        // Remembered on each press, also when it is null, so a press outside this application's
        // windows forgets any earlier one.
        if (event.type == EventType::leftMouseDown) leftButtonWindow_ = window;
        // Cleared before delivery; the release still reaches the window through the local
        // variable.
        if (event.type == EventType::leftMouseUp) leftButtonWindow_ = nullptr;
        if (window) {
            // Window coordinates: from the window's bottom-left corner.
            event.locationInWindow = {pointer.x - window->frame().x, pointer.y - window->frame().y};
            event.screenLocation = pointer;
            event.window = window;
            // The monitors run first and may close the window. The weak reference then yields null
            // and the event is dropped instead of being sent to a dead object.
            appkit::WeakRef<appkit::Window> target(window);
            appkit::EventRouting::deliverToLocalMonitors(event, [target](const appkit::Event& passed) {
                if (auto* live = target.get()) live->sendEvent(passed);
            });
            // Returning here keeps events for this application's own windows from the global
            // monitors and the simulated applications, even if a local monitor swallowed them.
            return {true, std::nullopt};
        }
    } else if (application.isActive()) {
        // What the local monitors pass on: a main-menu key equivalent, else the key window.
        appkit::EventRouting::deliverToLocalMonitors(
            event, [](const appkit::Event& passed) { appkit::Application::shared().sendEvent(passed); });
        return {true, std::nullopt};
    }
    // No window of this application is involved, so the location stays in screen coordinates.
    event.locationInWindow = pointer;
    const auto recipient = isMouseEvent(event.type) ? applicationAt(fromScreen(pointer)) : frontmostApplication();
    // Scrolling, the trust switch and text selection are all applied before the global monitors
    // hear of the event, so a monitor that reads the desktop sees the result. Keys change no text
    // here; applyKeyDown does that.
    if (event.type == EventType::scrollWheel && recipient) {
        scrollContent(*recipient, fromScreen(pointer), event.scrollingDeltaX, event.scrollingDeltaY);
    }
    if (event.type == EventType::leftMouseUp && recipient) {
        // Held over both calls because trustSwitchAt returns a pointer into the node table.
        std::lock_guard lock(mutex_);
        if (const Node* trustSwitch = trustSwitchAt(*recipient, fromScreen(pointer))) pressTrustSwitch(*trustSwitch);
    }
    if (isMouseEvent(event.type)) followTextDrag(event.type, recipient, fromScreen(pointer));
    appkit::EventRouting::deliverToGlobalMonitors(event);
    return {false, recipient};
}

void Desktop::trackPointerWindow(appkit::Window* under, const appkit::Event& event) {
    appkit::Window* previous = pointerWindow_.get();
    if (previous == under) return;
    // Updated before any crossing is sent, so an event posted by a handler with the pointer over
    // the same window does not repeat the crossing.
    pointerWindow_ = under;
    const ui::Point pointer = appkit::Event::mouseLocation();
    // Each window gets its own copy with the location measured from its own corner: a pointer at
    // (150, 300) is (50, 50) in a window at (100, 250).
    const auto crossing = [&](appkit::Window& window, EventType type) {
        appkit::Event crossed = event;
        crossed.type = type;
        crossed.locationInWindow = {pointer.x - window.frame().x, pointer.y - window.frame().y};
        crossed.screenLocation = pointer;
        window.sendEvent(crossed);
    };
    if (previous) crossing(*previous, EventType::mouseExited);
    // Read again instead of using `under`, because the handlers of the exit event may have changed
    // what pointerWindow_ holds.
    if (auto* entered = pointerWindow_.get()) crossing(*entered, EventType::mouseEntered);
}

// The caller holds mutex_ for as long as it uses the returned node. An element without a frame, or
// whose frame misses the point, cuts off its whole subtree.
const Node* Desktop::scrollAreaAt(ProcessId pid, Point point) const {
    const Node* found = nullptr;
    // Depth first: a scroll area inside another one is found after it.
    std::vector<NodeId> pending(applications_.at(pid).windows.rbegin(), applications_.at(pid).windows.rend());
    while (!pending.empty()) {
        const Node* node = findNode(pending.back());
        pending.pop_back();
        if (!node || !node->frame || !contains(*node->frame, point)) continue;
        if (node->role() == "AXScrollArea") found = node;
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return found;
}

const Node* Desktop::trustSwitchAt(ProcessId pid, Point point) const {
    std::vector<NodeId> pending(applications_.at(pid).windows.rbegin(), applications_.at(pid).windows.rend());
    while (!pending.empty()) {
        const Node* node = findNode(pending.back());
        pending.pop_back();
        if (!node || !node->frame || !contains(*node->frame, point)) continue;
        // Unlike the searches for scroll areas and text, this stops at the first match.
        if (node->trustSwitch) return node;
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return nullptr;
}

// The state is one global flag, and serveNode computes every switch's AXValue from it, so nothing
// is stored in the node.
void Desktop::pressTrustSwitch(const Node& node) {
    foundation::PrivacyAccess::setAccessibilityTrusted(!foundation::PrivacyAccess::isAccessibilityTrusted());
    announce("AXValueChanged", linkOf(node));
}

std::optional<NodeId> Desktop::textElementAt(ProcessId pid, Point point) const {
    std::optional<NodeId> found;
    std::vector<NodeId> pending(applications_.at(pid).windows.rbegin(), applications_.at(pid).windows.rend());
    while (!pending.empty()) {
        const NodeId id = pending.back();
        const Node* node = findNode(id);
        pending.pop_back();
        if (!node || !node->frame || !contains(*node->frame, point)) continue;
        // A later hit replaces an earlier one, so a text element nested in another wins over the
        // one around it.
        if (node->text()) found = id;
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return found;
}

// A press on a text element records the character index as anchor; each drag then selects from the
// anchor to the pointer, and the release ends the drag.
void Desktop::followTextDrag(EventType type, std::optional<ProcessId> recipient, Point at) {
    std::lock_guard lock(mutex_);
    if (type == EventType::leftMouseDown) {
        textDrag_.reset();
        if (!recipient) return;
        if (const auto node = textElementAt(*recipient, at)) textDrag_ = TextDrag{*node, layout(*node)->indexNearest(at)};
        return;
    }
    if (!textDrag_ || (type != EventType::leftMouseDragged && type != EventType::leftMouseUp)) return;
    // Copied because the release resets textDrag_ before the values are used.
    const TextDrag drag = *textDrag_;
    if (type == EventType::leftMouseUp) textDrag_.reset();
    // The element may have been removed since the press.
    if (!findNode(drag.node)) return;
    const std::int64_t to = layout(drag.node)->indexNearest(at);
    // A press released where it went down places nothing: clicks keep the caret as it was.
    if (type == EventType::leftMouseUp && to == drag.anchor) return;
    // Dragging backwards gives the same range as forwards: anchor 7 with the pointer at 3, or
    // anchor 3 with the pointer at 7, both select {3, 4}.
    setSelectedRange(drag.node, {std::min(drag.anchor, to), std::abs(to - drag.anchor)});
}

void Desktop::scrollContent(ProcessId pid, Point at, double dx, double dy) {
    std::lock_guard lock(mutex_);
    const Node* area = scrollAreaAt(pid, at);
    if (!area) return;
    // The area's scroll bars stay where they are.
    for (const NodeId child : area->children) {
        // The y axis points down here, so a positive dy moves the content down.
        const Node* content = findNode(child);
        if (content && content->role() != "AXScrollBar") offsetSubtree(child, dx, dy);
    }
}

namespace {

// Time, location and window are left unset; post() fills them in.
appkit::Event mouseEvent(EventType type, int clickCount) {
    appkit::Event event;
    event.type = type;
    event.clickCount = clickCount;
    return event;
}

appkit::Event keyEvent(EventType type, std::uint16_t keyCode, std::uint64_t flags, std::string characters) {
    appkit::Event event;
    event.type = type;
    event.keyCode = keyCode;
    event.modifierFlags = flags;
    event.characters = std::move(characters);
    return event;
}

}  // namespace

Desktop::InputRecipient Desktop::postMouseDown(Point at, int clickCount) {
    appkit::Event::setMouseLocation(toScreen(at));
    // The mask changes before delivery, so a handler that asks for the pressed buttons already
    // sees this one held, and on release already sees it up.
    appkit::Event::setPressedMouseButtons(appkit::Event::pressedMouseButtons() | kLeftButton);
    return post(mouseEvent(EventType::leftMouseDown, clickCount));
}

Desktop::InputRecipient Desktop::postMouseUp(Point at, int clickCount) {
    appkit::Event::setMouseLocation(toScreen(at));
    appkit::Event::setPressedMouseButtons(appkit::Event::pressedMouseButtons() & ~kLeftButton);
    return post(mouseEvent(EventType::leftMouseUp, clickCount));
}

Desktop::InputRecipient Desktop::postMouseMoved(Point to) {
    appkit::Event::setMouseLocation(toScreen(to));
    return post(mouseEvent(EventType::mouseMoved, 0));
}

Desktop::InputRecipient Desktop::postMouseDragged(Point to) {
    appkit::Event::setMouseLocation(toScreen(to));
    return post(mouseEvent(EventType::leftMouseDragged, 0));
}

Desktop::InputRecipient Desktop::postKeyDown(std::uint16_t keyCode, std::uint64_t modifierFlags,
                                             std::string characters) {
    // A combination registered as a global shortcut goes to its handlers only.
    if (services::KeyboardShortcuts::simulateKeyDown({keyCode, modifierFlags})) return {true, std::nullopt};
    return post(keyEvent(EventType::keyDown, keyCode, modifierFlags, std::move(characters)));
}

Desktop::InputRecipient Desktop::postKeyUp(std::uint16_t keyCode, std::uint64_t modifierFlags, std::string characters) {
    if (services::KeyboardShortcuts::simulateKeyUp({keyCode, modifierFlags})) return {true, std::nullopt};
    return post(keyEvent(EventType::keyUp, keyCode, modifierFlags, std::move(characters)));
}

Desktop::InputRecipient Desktop::postFlagsChanged(std::uint64_t modifierFlags) {
    // Modifier changes have no key code or characters and skip the shortcut lookup.
    return post(keyEvent(EventType::flagsChanged, 0, modifierFlags, {}));
}

Desktop::InputRecipient Desktop::postScrollWheel(double deltaX, double deltaY) {
    // Scrolls wherever the pointer was last put; this call does not move it.
    appkit::Event event = mouseEvent(EventType::scrollWheel, 0);
    event.scrollingDeltaX = deltaX;
    event.scrollingDeltaY = deltaY;
    return post(event);
}

}  // namespace platform::desktop

/*
 * Answers accessibility requests about this process's own application, windows and views straight
 * from the live appkit objects. A request carries a node number: 0 for the application, a window
 * number, or a number handed out to a view by ViewNumbers. Each request resolves that number
 * afresh through visibleWindow() or viewInTree(), so an element that was hidden or closed turns
 * invalid at once. The serve functions then read the attribute, and links to other elements are
 * built from the same numbering.
 */
#include "platform/accessibility/OwnApplicationTree.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Text.hpp"

#include <unordered_map>

namespace platform::accessibility::detail {

namespace {

using appkit::View;
using appkit::Window;
using desktop::Answer;
using desktop::AttributeValue;
using desktop::ElementLink;
using desktop::NodeId;
using desktop::Status;

// Windows are named by their window number; views by numbers from here on.
constexpr NodeId kFirstViewNode = NodeId{1} << 40;

// The numbers handed out to views, kept while the view lives.
struct ViewNumbers {
    // Weak references, so that numbering a view does not keep it alive.
    std::unordered_map<NodeId, appkit::WeakRef<View>> views;
    // Keyed by address, which may be reused after a view dies; a hit must therefore be confirmed
    // against views.
    std::unordered_map<const View*, NodeId> numbers;
    // Only ever grows, so a number is never given to a second view. The first view gets 2^40, the
    // next 2^40 + 1.
    NodeId next = kFirstViewNode;

    NodeId numberOf(View& view) {
        if (auto found = numbers.find(&view); found != numbers.end()) {
            // A view made where a gone one lived gets a number of its own.
            if (views[found->second].get() == &view) return found->second;
            // The address now belongs to a new view. Dropping the old number keeps references to
            // the gone view from resolving.
            views.erase(found->second);
        }
        const NodeId number = next++;
        numbers[&view] = number;
        views[number] = appkit::WeakRef<View>(&view);
        return number;
    }

    View* viewFor(NodeId number) const {
        const auto found = views.find(number);
        // Null both for a number that was never handed out and for a view that has since gone.
        return found == views.end() ? nullptr : found->second.get();
    }
};

ViewNumbers& viewNumbers() {
    // One table for the whole process: a number handed out in one answer has to resolve in later
    // requests.
    static ViewNumbers numbers;
    return numbers;
}

desktop::ProcessId ownPid() { return appkit::RunningApplication::current()->processIdentifier(); }

bool isElementView(const View& view) { return view.accessibility().isElement; }

// The element views under `view` (not itself): hidden views and what they
// hold are left out, and a view that is no element passes its own up.
void collectElementViews(const View& view, std::vector<View*>& into) {
    for (const auto& child : view.subviews()) {
        if (child->isHidden()) continue;
        // The walk stops at an element, whose own descendants appear as its children instead. If a
        // plain container holds a button and a hidden label, the container's parent lists just the
        // button.
        if (isElementView(*child)) into.push_back(child.get());
        else collectElementViews(*child, into);
    }
}

// The window's content view itself when it is an element, else its element views.
std::vector<View*> windowChildren(const Window& window) {
    std::vector<View*> children;
    View* content = window.contentView();
    // A hidden content view hides everything below it, so the window then has no children.
    if (!content || content->isHidden()) return children;
    if (isElementView(*content)) children.push_back(content);
    else collectElementViews(*content, children);
    return children;
}

// A view is in the tree while it is an element, none of its ancestors is
// hidden and its window is on screen.
bool isInTree(const View& view) {
    if (!isElementView(view)) return false;
    // The loop starts at the view itself, so its own hidden flag counts as well as those of its
    // ancestors.
    for (const View* v = &view; v; v = v->superview()) {
        if (v->isHidden()) return false;
    }
    const Window* window = view.window();
    // A view without a window is out of the tree. parentOf() and serveView() rely on this when
    // they use view.window() without a check.
    return window && window->isVisible();
}

// The view's nearest element ancestor, else its window.
ElementLink parentOf(const View& view) {
    for (View* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        // Non-element ancestors are skipped, which mirrors collectElementViews(): a child's parent
        // is the element that lists it.
        if (isElementView(*ancestor)) return {ownPid(), viewNumbers().numberOf(*ancestor)};
    }
    return {ownPid(), static_cast<NodeId>(view.window()->windowNumber())};
}

AttributeValue::List links(const std::vector<View*>& views) {
    AttributeValue::List list;
    for (View* view : views) list.push_back(ElementLink{ownPid(), viewNumbers().numberOf(*view)});
    return list;
}

// Screen coordinates (origin bottom left) in accessibility coordinates.
desktop::Rect toAccessibility(const ui::Rect& frame) {
    const auto screens = appkit::Screen::screens();
    const double primaryHeight = screens.empty() ? 0 : screens.front().frame.height;
    // The vertical axis is flipped against the height of the first screen, and the origin moves
    // from the bottom to the top edge. With a height of 900, a frame at y 100 that is 200 high
    // ends up at 900 - 100 - 200 = 600.
    return {frame.x, primaryHeight - frame.y - frame.height, frame.width, frame.height};
}

Answer text(const std::string& value) {
    // An empty string is reported as having no value rather than as an empty text.
    if (value.empty()) return Answer::error(Status::noValue);
    return Answer::of(foundation::toUtf16(value));
}

Answer frameAttribute(const ui::Rect& frame, std::string_view attribute) {
    const desktop::Rect converted = toAccessibility(frame);
    if (attribute == "AXPosition") return Answer::of(converted.origin);
    // Anything other than AXPosition is answered with the size, so callers must pass just
    // AXPosition or AXSize.
    return Answer::of(converted.size);
}

Answer serveApplication(std::string_view attribute) {
    const auto& application = appkit::Application::shared();
    if (attribute == "AXRole") return Answer::of(std::u16string(u"AXApplication"));
    if (attribute == "AXTitle") return text(appkit::RunningApplication::current()->localizedName().value_or(""));
    if (attribute == "AXIdentifier") return text(application.accessibilityIdentifier);
    // Both attributes give the same list of windows, in the order the application keeps them.
    if (attribute == "AXChildren" || attribute == "AXWindows") {
        AttributeValue::List windows;
        for (const Window* window : application.orderedWindows()) {
            windows.push_back(ElementLink{ownPid(), static_cast<NodeId>(window->windowNumber())});
        }
        return Answer::of(std::move(windows));
    }
    return Answer::error(Status::attributeUnsupported);
}

Answer serveWindow(const Window& window, std::string_view attribute) {
    if (attribute == "AXRole") return Answer::of(std::u16string(u"AXWindow"));
    if (attribute == "AXTitle") return text(window.title);
    if (attribute == "AXIdentifier") return text(window.accessibility().identifier);
    if (attribute == "AXPosition" || attribute == "AXSize") return frameAttribute(window.frame(), attribute);
    if (attribute == "AXChildren") return Answer::of(links(windowChildren(window)));
    // Node 0 with a process number stands for the application itself.
    if (attribute == "AXParent") return Answer::of(ElementLink{ownPid(), 0});
    return Answer::error(Status::attributeUnsupported);
}

Answer serveView(const View& view, std::string_view attribute) {
    const auto& accessibility = view.accessibility();
    if (attribute == "AXRole") {
        // The role follows from the view's class: status bar buttons are AXButton, every other
        // element view is AXGroup.
        const bool isButton = dynamic_cast<const appkit::StatusBarButton*>(&view) != nullptr;
        return Answer::of(std::u16string(isButton ? u"AXButton" : u"AXGroup"));
    }
    if (attribute == "AXIdentifier") return text(accessibility.identifier);
    if (attribute == "AXTitle") return text(accessibility.title);
    if (attribute == "AXDescription") return text(accessibility.label);
    // A value that is unset and one that is set but empty both end as noValue.
    if (attribute == "AXValue") return accessibility.value ? text(*accessibility.value) : Answer::error(Status::noValue);
    if (attribute == "AXPosition" || attribute == "AXSize") return frameAttribute(view.accessibilityFrame(), attribute);
    if (attribute == "AXChildren") {
        std::vector<View*> children;
        collectElementViews(view, children);
        return Answer::of(links(children));
    }
    if (attribute == "AXParent") return Answer::of(parentOf(view));
    if (attribute == "AXWindow") return Answer::of(ElementLink{ownPid(), static_cast<NodeId>(view.window()->windowNumber())});
    return Answer::error(Status::attributeUnsupported);
}

const Window* visibleWindow(NodeId node) {
    // This must come before the cast to int, which would cut off the high bits: the view number
    // 2^40 + 5 would become 5 and could name a window.
    if (node >= kFirstViewNode) return nullptr;
    const Window* window = appkit::Application::shared().window(static_cast<int>(node));
    return window && window->isVisible() ? window : nullptr;
}

const View* viewInTree(NodeId node) {
    const View* view = viewNumbers().viewFor(node);
    return view && isInTree(*view) ? view : nullptr;
}

}  // namespace

// Pid 0 belongs to the system-wide element, which is left to the desktop.
bool isOwnProcess(desktop::ProcessId pid) { return pid != 0 && pid == ownPid(); }

bool ownElementExists(const ElementLink& element) {
    return element.isApplication() || visibleWindow(element.node) || viewInTree(element.node);
}

Answer readOwn(const ElementLink& element, std::string_view attribute) {
    // The application goes first because its node 0 is neither a window nor a view number.
    if (element.isApplication()) return serveApplication(attribute);
    if (const Window* window = visibleWindow(element.node)) return serveWindow(*window, attribute);
    if (const View* view = viewInTree(element.node)) return serveView(*view, attribute);
    return Answer::error(Status::invalidElement);
}

desktop::Desktop::NamesAnswer ownAttributeNames(const ElementLink& element) {
    // These lists must be kept in step with the attributes the serve functions answer. A listed
    // attribute may still give noValue, such as an empty title.
    if (element.isApplication()) return {Status::success, {"AXRole", "AXTitle", "AXIdentifier", "AXChildren", "AXWindows"}};
    if (visibleWindow(element.node)) {
        return {Status::success, {"AXRole", "AXTitle", "AXIdentifier", "AXPosition", "AXSize", "AXChildren", "AXParent"}};
    }
    if (viewInTree(element.node)) {
        return {Status::success,
                {"AXRole", "AXIdentifier", "AXTitle", "AXDescription", "AXValue", "AXPosition", "AXSize", "AXChildren",
                 "AXParent", "AXWindow"}};
    }
    return {Status::invalidElement, {}};
}

Answer ownWindowNumber(const ElementLink& element) {
    if (const Window* window = visibleWindow(element.node)) return Answer::of(std::int64_t{window->windowNumber()});
    // A view reports the number of the window that holds it.
    if (const View* view = viewInTree(element.node)) return Answer::of(std::int64_t{view->window()->windowNumber()});
    // The application exists but has no single window, so it gets failure; other unresolved
    // elements are invalid.
    return Answer::error(element.isApplication() ? Status::failure : Status::invalidElement);
}

}  // namespace platform::accessibility::detail

#include "accessibility-extensions/ElementNavigation.hpp"

#include "accessibility-extensions/AXLog.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"

#include <algorithm>
#include <unordered_set>

namespace AccessibilityExtensions {

using platform::accessibility::AXError;
using platform::accessibility::AXUIElementSetAttributeValue;
using platform::accessibility::Value;

namespace {

using ElementSet = std::unordered_set<AXUIElement>;

// Elements on the way from the start of a downward walk to the current one:
// meeting one of them again means the tree loops back on itself.
class WalkPath {
public:
    bool enter(const AXUIElement& element) {
        if (!path_.insert(element).second) {
            logger().error("%s > tree loops back on itself at %{public}s", "walk", element.description());
            return false;
        }
        return true;
    }
    void leave(const AXUIElement& element) { path_.erase(element); }

private:
    ElementSet path_;
};

// Stops at the depth limit, or kMaximumWalkDepth levels below the start. A
// limit below the start depth is never reached, so it does not limit the walk.
bool atLimit(int depth, int startDepth, std::optional<int> maxDepth) {
    return (maxDepth && depth == *maxDepth) || depth - startDepth >= kMaximumWalkDepth;
}

std::optional<std::pair<AXUIElement, int>> firstDescendantOnPath(const AXUIElement& element,
                                                                 const ElementPredicate& where, int maxDepth,
                                                                 bool skipSelf, int depth, int startDepth,
                                                                 WalkPath& path) {
    if (!skipSelf && where(element)) return std::pair{element, depth};
    if (atLimit(depth, startDepth, maxDepth)) return std::nullopt;
    if (!path.enter(element)) return std::nullopt;
    const std::vector<AXUIElement> kids = children(element);
    std::optional<std::pair<AXUIElement, int>> result;
    for (const AXUIElement& child : kids) {
        if (where(child)) {
            result = std::pair{child, depth + 1};
            break;
        }
    }
    if (!result) {
        std::vector<std::pair<AXUIElement, int>> found;
        for (const AXUIElement& child : kids) {
            if (auto hit = firstDescendantOnPath(child, where, maxDepth, false, depth + 1, startDepth, path)) {
                found.push_back(*hit);
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        if (!found.empty()) result = found.front();
    }
    path.leave(element);
    return result;
}

void allDescendantsOnPath(const AXUIElement& element, std::string_view withRole, int maxDepth, int depth,
                          int startDepth, WalkPath& path, std::vector<AXUIElement>& result) {
    if (!path.enter(element)) return;
    if (hasRole(element, withRole)) result.push_back(element);
    if (!atLimit(depth, startDepth, maxDepth)) {
        for (const AXUIElement& child : children(element)) {
            allDescendantsOnPath(child, withRole, maxDepth, depth + 1, startDepth, path, result);
        }
    }
    path.leave(element);
}

void descendantsOnPath(const AXUIElement& element, int depth, int maxDepth, int startDepth, WalkPath& path,
                       std::vector<AXUIElement>& result) {
    if (!path.enter(element)) return;
    const std::vector<AXUIElement> kids = children(element);
    result.insert(result.end(), kids.begin(), kids.end());
    if (!atLimit(depth, startDepth, maxDepth)) {
        for (const AXUIElement& child : kids) descendantsOnPath(child, depth + 1, maxDepth, startDepth, path, result);
    }
    path.leave(element);
}

bool subtreeContains(const AXUIElement& element, const ElementPredicate& where, int depth, WalkPath& path) {
    if (where(element)) return true;
    if (depth >= kMaximumWalkDepth || !path.enter(element)) return false;
    bool found = false;
    for (const AXUIElement& child : children(element)) {
        if (subtreeContains(child, where, depth + 1, path)) {
            found = true;
            break;
        }
    }
    path.leave(element);
    return found;
}

void describeTree(const AXUIElement& element, int depth, WalkPath& path, std::string& text) {
    if (!path.enter(element)) return;
    text += std::string(static_cast<std::size_t>(depth) * 2, ' ') + " " + role(element).value_or("No role") + "\n";
    if (depth < kMaximumWalkDepth) {
        for (const AXUIElement& child : children(element)) describeTree(child, depth + 1, path, text);
    }
    path.leave(element);
}

}  // namespace

// ---- neighbours -------------------------------------------------------------------

std::optional<AXUIElement> parent(const AXUIElement& element) { return getAttribute<AXUIElement>(element, "AXParent"); }

std::vector<AXUIElement> children(const AXUIElement& element) {
    return getAttribute<std::vector<AXUIElement>>(element, "AXChildren").value_or(std::vector<AXUIElement>{});
}

bool hasChildren(const AXUIElement& element) { return !children(element).empty(); }

std::vector<AXUIElement> ancestors(const AXUIElement& element) {
    std::vector<AXUIElement> result;
    ElementSet seen{element};
    for (auto current = parent(element); current; current = parent(*current)) {
        if (!seen.insert(*current).second || result.size() >= static_cast<std::size_t>(kMaximumWalkDepth)) {
            logger().error("%s > tree loops back on itself at %{public}s", "ancestors", current->description());
            break;
        }
        result.push_back(*current);
    }
    return result;
}

std::string ancestorsHash(const AXUIElement& element) {
    // FNV-1a over the ancestors' platform hashes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const AXUIElement& ancestorElement : ancestors(element)) {
        std::uint64_t value = platform::accessibility::CFHash(ancestorElement);
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= (value >> (byte * 8)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    const auto signedHash = static_cast<std::int64_t>(hash);
    const std::uint64_t magnitude = signedHash < 0 ? 0 - hash : hash;
    return std::to_string(magnitude);
}

std::optional<AXUIElement> nextContentSibling(const AXUIElement& element) {
    return getAttribute<AXUIElement>(element, "AXNextContentSibling");
}

std::optional<AXUIElement> previousContentSibling(const AXUIElement& element) {
    return getAttribute<AXUIElement>(element, "AXPreviousContentSibling");
}

// ---- searches ---------------------------------------------------------------------

std::optional<AXUIElement> firstAncestor(const AXUIElement& element, const ElementPredicate& where,
                                         std::optional<int> maxDepth) {
    if (where(element)) return element;
    // A limit of 0 or less never equals a level: no limit.
    const int limit = maxDepth.value_or(0);
    ElementSet seen{element};
    int level = 1;
    for (auto current = parent(element); current; current = parent(*current), ++level) {
        if (!seen.insert(*current).second || level > kMaximumWalkDepth) {
            logger().error("%s > tree loops back on itself at %{public}s", "firstAncestor(where:)", current->description());
            return std::nullopt;
        }
        if (where(*current)) return current;
        if (limit > 0 && level >= limit) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<AXUIElement> ancestor(const AXUIElement& element, std::string_view withRole, std::optional<int> maxDepth) {
    return firstAncestor(element, [withRole](const AXUIElement& candidate) { return hasRole(candidate, withRole); },
                         maxDepth);
}

std::optional<AXUIElement> firstDescendant(const AXUIElement& element, std::string_view withRole) {
    const auto found = firstDescendant(
        element, [withRole](const AXUIElement& candidate) { return hasRole(candidate, withRole); }, 10, false, 0);
    return found ? std::optional(found->first) : std::nullopt;
}

std::optional<std::pair<AXUIElement, int>> firstDescendant(const AXUIElement& element, const ElementPredicate& where,
                                                           int maxDepth, bool skipSelf, int depth) {
    WalkPath path;
    return firstDescendantOnPath(element, where, maxDepth, skipSelf, depth, depth, path);
}

std::vector<AXUIElement> allDescendants(const AXUIElement& element, std::string_view withRole, int maxDepth, int depth) {
    WalkPath path;
    std::vector<AXUIElement> result;
    allDescendantsOnPath(element, withRole, maxDepth, depth, depth, path, result);
    return result;
}

std::vector<AXUIElement> descendants(const AXUIElement& element, int depth, int maxDepth) {
    WalkPath path;
    std::vector<AXUIElement> result;
    descendantsOnPath(element, depth, maxDepth, depth, path, result);
    return result;
}

std::optional<AXUIElement> childContaining(const AXUIElement& element, const ElementPredicate& where) {
    if (where(element)) return element;
    WalkPath path;
    path.enter(element);
    for (const AXUIElement& child : children(element)) {
        if (subtreeContains(child, where, 1, path)) return child;
    }
    return std::nullopt;
}

// ---- windows and focus --------------------------------------------------------------

std::optional<AXUIElement> window(const AXUIElement& element) {
    Value value;
    if (platform::accessibility::AXUIElementCopyAttributeValue(element, "AXWindow", value) != AXError::success) {
        return std::nullopt;
    }
    const auto* windowElement = value.get<AXUIElement>();
    return windowElement ? std::optional(*windowElement) : std::nullopt;
}

std::optional<std::vector<AXUIElement>> windows(const AXUIElement& element) {
    return getAttribute<std::vector<AXUIElement>>(element, "AXWindows");
}

std::optional<std::u16string> windowTitle(const AXUIElement& element) {
    const auto windowElement = window(element);
    return windowElement ? title(*windowElement) : std::nullopt;
}

std::optional<CGWindowID> cgWindowId(const AXUIElement& element) {
    CGWindowID number = 0;
    const AXError error = platform::accessibility::_AXUIElementGetWindow(element, number);
    if (error == AXError::success) return number;
    if (error == AXError::noValue) logger().debug("%s > no value", "cgWindowId()");
    else logger().error("%s > error: %{public}@", "cgWindowId()", AXErrorObject(error));
    return std::nullopt;
}

std::optional<CGWindowID> focusedWindowId(const AXUIElement& element) {
    const auto focused = getAttribute<AXUIElement>(element, "AXFocusedWindow");
    return focused ? cgWindowId(*focused) : std::nullopt;
}

bool belongsToWindow(const AXUIElement& element, const std::set<CGWindowID>& windowIds) {
    if (windowIds.empty()) return false;
    if (const auto own = cgWindowId(element)) return windowIds.count(*own) > 0;
    const auto windowElement = window(element);
    const auto number = windowElement ? cgWindowId(*windowElement) : std::nullopt;
    return number && windowIds.count(*number) > 0;
}

std::optional<AXUIElement> systemFocusedElement() {
    const AXUIElement systemWide = platform::accessibility::AXUIElementCreateSystemWide();
    const auto application = getAttribute<AXUIElement>(systemWide, "AXFocusedApplication");
    return application ? getAttribute<AXUIElement>(*application, "AXFocusedUIElement") : std::nullopt;
}

std::optional<AXUIElement> systemFocusedWindow() {
    const AXUIElement systemWide = platform::accessibility::AXUIElementCreateSystemWide();
    const auto application = getAttribute<AXUIElement>(systemWide, "AXFocusedApplication");
    return application ? getAttribute<AXUIElement>(*application, "AXFocusedWindow") : std::nullopt;
}

std::optional<CGWindowID> systemFocusedWindowId() {
    const auto focused = systemFocusedWindow();
    return focused ? cgWindowId(*focused) : std::nullopt;
}

// ---- process, focus and interface ---------------------------------------------------

std::optional<ProcessId> processIdentifier(const AXUIElement& element) {
    ProcessId pid = 0;
    const AXError error = platform::accessibility::AXUIElementGetPid(element, pid);
    if (error == AXError::success) return pid;
    if (error != AXError::noValue) logger().error("pid > error: %{public}@", AXErrorObject(error));
    return std::nullopt;
}

void makeFocused(const AXUIElement& element) {
    AXUIElementSetAttributeValue(element, "AXFocused", Value(true));
    AXUIElementSetAttributeValue(element, "AXSelected", Value(true));
    AXUIElementSetAttributeValue(element, "AXFocusedUIElement", Value(true));
    const auto parentElement = parent(element);
    const auto grandparent = parentElement ? parent(*parentElement) : std::nullopt;
    if (grandparent) AXUIElementSetAttributeValue(*grandparent, "AXFocusedUIElement", Value(element));
}

bool setEnhancedUserInterface(const AXUIElement& element, bool enabled) {
    return AXUIElementSetAttributeValue(element, "AXEnhancedUserInterface", Value(enabled)) == AXError::success;
}

// ---- debugging texts -----------------------------------------------------------------

std::string debugSummary(const AXUIElement& element) {
    const std::string roleText = role(element).value_or("<nil>");
    if (roleText == "AXApplication") return element.description() + " role:" + roleText;
    const std::vector<AXUIElement> chain = ancestors(element);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += role(*it).value_or("nil");
    }
    return element.description() + "\nrole:" + roleText + "\nat: " + path + "\ntext:" + "<private>";
}

std::string treeDescription(const AXUIElement& element) {
    WalkPath path;
    std::string text;
    describeTree(element, 0, path, text);
    return text;
}

}  // namespace AccessibilityExtensions

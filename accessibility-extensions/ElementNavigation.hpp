#pragma once

// Walks of another application's accessibility tree: up to ancestors, down to
// descendants (with depth limits), across to the window, plus the system-wide
// focus, an element's process and the setters that focus an element.
//
// Depth: the start element is at depth 0, its children (or parent) at 1. Every
// walk stops where the tree loops back on itself, and walks without a limit
// stop at kMaximumWalkDepth.

#include "platform/accessibility/AXUIElementAPI.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace AccessibilityExtensions {

using platform::accessibility::AXUIElement;
using platform::accessibility::CGWindowID;
using platform::accessibility::ProcessId;
using ElementPredicate = std::function<bool(const AXUIElement&)>;

inline constexpr int kMaximumWalkDepth = 256;

// ---- neighbours -------------------------------------------------------------------
std::optional<AXUIElement> parent(const AXUIElement& element);
std::vector<AXUIElement> children(const AXUIElement& element);
bool hasChildren(const AXUIElement& element);
// Parent first, up to the element without a parent.
std::vector<AXUIElement> ancestors(const AXUIElement& element);
// Identifies the element's place in the tree within one run of its application.
std::string ancestorsHash(const AXUIElement& element);
std::optional<AXUIElement> nextContentSibling(const AXUIElement& element);
std::optional<AXUIElement> previousContentSibling(const AXUIElement& element);

// ---- searches ---------------------------------------------------------------------
// The element itself or its nearest ancestor with the role; `maxDepth` 0 or
// less, or absent, does not limit the walk.
std::optional<AXUIElement> ancestor(const AXUIElement& element, std::string_view withRole,
                                    std::optional<int> maxDepth = std::nullopt);
std::optional<AXUIElement> firstAncestor(const AXUIElement& element, const ElementPredicate& where,
                                         std::optional<int> maxDepth = std::nullopt);
// The shallowest element with the role, the element itself included, down to depth 10.
std::optional<AXUIElement> firstDescendant(const AXUIElement& element, std::string_view withRole);
// The shallowest match (level order) within `maxDepth`, with its depth.
std::optional<std::pair<AXUIElement, int>> firstDescendant(const AXUIElement& element, const ElementPredicate& where,
                                                           int maxDepth, bool skipSelf = false, int depth = 0);
// Every element with the role within `maxDepth`, in depth-first pre-order.
std::vector<AXUIElement> allDescendants(const AXUIElement& element, std::string_view withRole, int maxDepth,
                                        int depth = 0);
std::vector<AXUIElement> descendants(const AXUIElement& element, int depth, int maxDepth);
// The element if it matches, else its first child in whose subtree something does.
std::optional<AXUIElement> childContaining(const AXUIElement& element, const ElementPredicate& where);

// ---- windows and focus --------------------------------------------------------------
// Direct: no log line.
std::optional<AXUIElement> window(const AXUIElement& element);
std::optional<std::vector<AXUIElement>> windows(const AXUIElement& element);
std::optional<std::u16string> windowTitle(const AXUIElement& element);
std::optional<CGWindowID> cgWindowId(const AXUIElement& element);
std::optional<CGWindowID> focusedWindowId(const AXUIElement& element);
bool belongsToWindow(const AXUIElement& element, const std::set<CGWindowID>& windowIds);
std::optional<AXUIElement> systemFocusedElement();
std::optional<AXUIElement> systemFocusedWindow();
std::optional<CGWindowID> systemFocusedWindowId();

// ---- process, focus and interface ---------------------------------------------------
std::optional<ProcessId> processIdentifier(const AXUIElement& element);
void makeFocused(const AXUIElement& element);
bool setEnhancedUserInterface(const AXUIElement& element, bool enabled);

// ---- debugging texts -----------------------------------------------------------------
// Role and path, never the text.
std::string debugSummary(const AXUIElement& element);
std::string treeDescription(const AXUIElement& element);

}  // namespace AccessibilityExtensions

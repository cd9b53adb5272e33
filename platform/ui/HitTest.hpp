#pragma once

// Which handlers a click at a point reaches, and which hover regions hold it.

#include "platform/ui/Tree.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui::tree {

struct ClickHandler {
    enum class Kind { tap, button, toggle, link, menu } kind;
    Node* node = nullptr;
    int layer = -1;  // the tap gesture's modifier; -1 for a control's own action
    int count = 1;
    bool enabled = true;
};

struct HitResult {
    Node* target = nullptr;              // the topmost node under the point
    std::vector<ClickHandler> handlers;  // innermost first
    std::optional<std::string> textLink;  // a link run of a text under the point
    const EnvironmentValues* textLinkEnv = nullptr;
};

HitResult hitTest(Node& root, Point point);

struct HoverRegion {
    std::string key;
    std::function<void(bool)> action;
};
std::vector<HoverRegion> hoverRegions(Node& root, Point point);

}  // namespace platform::ui::tree

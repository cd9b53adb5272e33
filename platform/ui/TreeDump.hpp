#pragma once

#include "platform/ui/Tree.hpp"

#include <string>

namespace platform::ui::tree {

// One line per node, indented by depth: what it is, its frame, its modifiers.
std::string dump(const Node& root);

}  // namespace platform::ui::tree

#pragma once

// A vertical, scrolling list of rows, each identified by its key so that a
// row keeps its state when others come or go. It fills the frame its parent
// gives, draws no background of its own, and starts its rows at the top.

#include "platform/ui/View.hpp"

#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

struct ListRow {
    std::string id;
    View content;
};

View List(std::vector<ListRow> rows);

}  // namespace platform::ui

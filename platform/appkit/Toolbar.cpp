/*
 * Fills a toolbar from its delegate and answers clicks on its items. Setting a delegate rebuilds
 * the items and the selectable identifiers together, and later clicks consult both.
 */
#include "platform/appkit/Toolbar.hpp"

#include <algorithm>

namespace platform::appkit {

void Toolbar::setDelegate(ToolbarDelegate* delegate) {
    delegate_ = delegate;
    items_.clear();
    selectable_.clear();
    if (!delegate) return;
    for (const auto& identifier : delegate->toolbarDefaultItemIdentifiers(*this))
        if (auto made = delegate->toolbarItem(*this, identifier)) items_.push_back(std::move(*made));
    selectable_ = delegate->toolbarSelectableItemIdentifiers(*this);
}

// The pointer leads into items_, so the next setDelegate invalidates it. With duplicate
// identifiers the first item wins.
const ToolbarItem* Toolbar::item(const std::string& identifier) const {
    for (const auto& candidate : items_)
        if (candidate.itemIdentifier == identifier) return &candidate;
    return nullptr;
}

// False means only that no such item exists; an item without an action still returns true.
bool Toolbar::clickItem(const std::string& identifier) {
    const auto* clicked = item(identifier);
    if (!clicked) return false;
    if (std::find(selectable_.begin(), selectable_.end(), identifier) != selectable_.end()) selected_ = identifier;
    // A copy: the action may rebuild the items.
    auto copy = *clicked;
    if (copy.action) copy.action(copy);
    return true;
}

}  // namespace platform::appkit

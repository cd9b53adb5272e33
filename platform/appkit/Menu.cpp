/*
 * Holds menus as a tree of shared items and finds an item by title, tag, path or key equivalent.
 * The finders answer the first match in menu order, or null; the pointer is not an owner and lasts
 * only as long as something holds the item. performItem joins the path search to
 * MenuItem::perform, which decides whether the action runs.
 */
#include "platform/appkit/Menu.hpp"

#include <algorithm>

namespace platform::appkit {

std::shared_ptr<MenuItem> MenuItem::separator() {
    auto item = std::make_shared<MenuItem>(std::string{});
    item->separator_ = true;
    item->isEnabled = false;
    return item;
}

bool MenuItem::perform() {
    if (!isEnabled || isHidden || separator_ || !action) return false;
    action(*this);
    return true;
}

std::shared_ptr<MenuItem> Menu::addItem(std::shared_ptr<MenuItem> item) {
    items_.push_back(item);
    return item;
}

std::shared_ptr<MenuItem> Menu::addItem(std::string title, std::function<void(MenuItem&)> action,
                                        std::string keyEquivalent) {
    return addItem(std::make_shared<MenuItem>(std::move(title), std::move(action), std::move(keyEquivalent)));
}

void Menu::insertItem(std::shared_ptr<MenuItem> item, std::size_t index) {
    // An index past the end appends: with 3 items, index 10 becomes 3.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), std::move(item));
}

void Menu::removeItem(const MenuItem& item) {
    // Compares addresses, so another item with the same title stays.
    std::erase_if(items_, [&](const auto& candidate) { return candidate.get() == &item; });
}

MenuItem* Menu::item(const std::string& title) const {
    for (const auto& candidate : items_)
        if (!candidate->isSeparatorItem() && candidate->title == title) return candidate.get();
    return nullptr;
}

MenuItem* Menu::item(int tag) const {
    // Separators are not skipped here and tags start at 0, so searching for 0 finds the first item
    // whose tag was left alone.
    for (const auto& candidate : items_)
        if (candidate->tag == tag) return candidate.get();
    return nullptr;
}

// Each title is searched in the submenu of the item before it. An empty path, or a title below an
// item without a submenu, gives null.
MenuItem* Menu::item(const std::vector<std::string>& path) const {
    const Menu* menu = this;
    MenuItem* found = nullptr;
    for (const auto& title : path) {
        if (!menu) return nullptr;
        found = menu->item(title);
        if (!found) return nullptr;
        menu = found->submenu.get();
    }
    return found;
}

// Goes depth first, trying an item before its submenu. Disabled and hidden items match too;
// perform() is what refuses them.
MenuItem* Menu::itemForKeyEquivalent(const std::string& key, std::uint64_t modifiers) const {
    for (const auto& candidate : items_) {
        if (!candidate->keyEquivalent.empty() && candidate->keyEquivalent == key &&
            candidate->keyEquivalentModifierMask == modifiers)
            return candidate.get();
        if (candidate->submenu)
            if (auto* inner = candidate->submenu->itemForKeyEquivalent(key, modifiers)) return inner;
    }
    return nullptr;
}

bool Menu::performItem(const std::vector<std::string>& path) {
    auto* found = item(path);
    return found && found->perform();
}

}  // namespace platform::appkit

#pragma once

// The one-line header of a tool card: a few items side by side as tabs, the
// selected one underlined, the one under the pointer highlighted, and the
// items that do not fit in a "More" menu sorted by title. The selection
// belongs to the owner; the view shows its items in the owner's order.

#include "platform/ui/View.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// What the header knows of one item.
struct HorizontalSelectorMenuItem {
    std::string identity;        // the item's own identity
    std::string itemID;          // the owner's key for it: rows and the selection bar go by this
    std::string localizedTitle;  // shown, and the menu's sort key
};

struct HorizontalSelectorMenu {
    int mainItemsCount = 3;
    double menuHeight = 32;
    std::vector<HorizontalSelectorMenuItem> items;
    // The selected element's identity and key; picking an item hands its index in `items`.
    std::string selectedIdentity;
    std::string selectedItemID;
    std::function<void(std::size_t index)> select;
    std::optional<std::string> icon;
    std::optional<std::string> emptyTitle;

    // Items, selection and picking from the owner's elements, read through
    // `identity` (the element's own), `itemID` (the owner's key) and `title`.
    template <class Item>
    static HorizontalSelectorMenu of(int mainItemsCount, double menuHeight, platform::ui::Binding<Item> selectedElement,
                                     const std::vector<Item>& elements,
                                     const std::function<std::string(const Item&)>& identity,
                                     const std::function<std::string(const Item&)>& itemID,
                                     const std::function<std::string(const Item&)>& title,
                                     std::optional<std::string> icon = std::nullopt,
                                     std::optional<std::string> emptyTitle = std::nullopt) {
        HorizontalSelectorMenu menu{mainItemsCount, menuHeight, {}, {}, {}, {}, std::move(icon), std::move(emptyTitle)};
        for (const auto& element : elements) menu.items.push_back({identity(element), itemID(element), title(element)});
        const Item selected = selectedElement.get();
        menu.selectedIdentity = identity(selected);
        menu.selectedItemID = itemID(selected);
        menu.select = [selectedElement, elements](std::size_t index) { selectedElement.set(elements.at(index)); };
        return menu;
    }

    // The items after the first `mainItemsCount`, when two or more: by title,
    // plain comparison (upper case first).
    std::vector<std::size_t> dropdownIndexes() const;

    platform::ui::View body() const;

};

}  // namespace Scribora

#pragma once

// A vertical menu of rows (icon, label, optional beta badge, optional
// accessory). Choosing a row replaces the whole menu by that row's detail
// view; the owner of the selection brings the menu back by clearing it.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

struct MenuWithDetailViews {
    using ViewBuilder = std::function<platform::ui::View()>;

    struct Item {
        // Stable identity of the row in the list.
        std::string id;
        ImageResource icon;
        // A key of the string table.
        std::string label;
        ViewBuilder labelAccessoryViewBuilder = [] { return platform::ui::EmptyView(); };
        bool isBeta = false;
        ViewBuilder detailViewBuilder = [] { return platform::ui::EmptyView(); };
        // Runs after the selection has been set.
        std::function<void()> onSelect = nullptr;
    };

    std::vector<Item> items;
    // The position of the chosen row; none while the menu is shown.
    platform::ui::Binding<std::optional<int>> selectedItemID;
    std::optional<double> menuWidth = std::nullopt;
    std::optional<double> detailsMaxHeight = std::nullopt;

    static constexpr double kRowPadding = 4;

    // The item whose detail view a selection shows; none for a selection
    // out of range, which shows the menu.
    static std::optional<std::size_t> detailIndex(std::optional<int> selection, std::size_t itemCount);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora

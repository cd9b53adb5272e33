#pragma once

// A compact pill, drawn by its owner, that morphs into a menu of rows when
// the pill content calls the open action it is given. The container measures
// the pill's natural size and springs between that capsule and the menu's
// rounded rectangle while the pill and the rows cross-fade. Choosing a row
// closes the menu and reports the item; nothing else closes it.

#include "expandable-panel/ExpandablePanelStyle.hpp"
#include "platform/foundation/Uuid.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ExpandablePanel {

struct PillMenuItem {
    PillMenuItem(std::string icon, std::string title, platform::ui::Color tint);

    const platform::foundation::Uuid id;  // fresh for every item
    const std::string icon;               // a system symbol
    const std::string title;              // shown as it is
    platform::ui::Color tint;             // the icon's colour
};

struct PillMenuView {
    using PillContentBuilder = std::function<platform::ui::View(std::function<void()> open)>;

    PillMenuView(std::vector<PillMenuItem> items, double menuWidth, std::function<void(const PillMenuItem&)> onSelect,
                 PillContentBuilder pillContentBuilder);

    std::vector<PillMenuItem> items;
    double menuWidth;  // the least width of the open menu
    std::function<void(const PillMenuItem&)> onSelect;
    PillContentBuilder pillContentBuilder;

    static constexpr double pillHeight = 36;
    static constexpr double rowHeight = 42;
    static constexpr double menuVertPad = 6;
    static platform::ui::Animation morphAnimation();

    // The open menu's height for `count` rows: the rows, a 1-point divider
    // between two, and the padding above and below.
    static double openHeight(std::size_t count);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace ExpandablePanel

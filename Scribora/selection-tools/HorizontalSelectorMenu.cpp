/*
 * Lays out a one-line selector: an optional icon, the first entries as buttons, and the rest in a
 * "More" menu sorted by title. Row and menu entries share one hover state and one decoration, and
 * a click passes the entry's index in the original list to select, whatever order is shown.
 * dropdownIndexes and body have to agree on the single leftover entry, which the first leaves out
 * and the second puts in the row.
 */
#include "Scribora/selection-tools/HorizontalSelectorMenu.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"

#include <algorithm>

namespace Scribora {

using namespace platform::ui;

namespace {

// Which element of `items` the pointer is over: -1 for the "More" label.
using HoveredIndex = std::optional<int>;
// Item indexes start at 0, so -1 cannot collide with one; an empty optional means the pointer is
// over nothing.
constexpr int kSelectorMoreIndex = -1;

Color selectorColor(const char* asset) { return Color::asset(asset); }

// The bar under a selected entry, the hover background and the hover
// handling that row items and menu entries share.
View selectorEntryDecoration(View entry, bool selected, int index, const Binding<HoveredIndex>& hovered) {
    // The bar is an overlay 2 points high and is drawn clear when not selected, so selecting an
    // entry changes neither its size nor the position of its neighbours.
    return entry.overlay(View(selected ? selectorColor("color-border-selected") : Color::clear()).frame(std::nullopt, 2),
                         Alignment::bottom())
        .background(hovered.get() == index ? selectorColor("color-brand-subtle") : Color::clear())
        .onHover([hovered, index](bool inside) {
            withAnimation([&] { hovered.set(inside ? HoveredIndex(index) : std::nullopt); });
        });
}

}  // namespace

// With five items and three in the row, the result is indexes 3 and 4 in title order. With four
// items one is left over, and the result is empty because body shows that one directly.
std::vector<std::size_t> HorizontalSelectorMenu::dropdownIndexes() const {
    // Clamped before the cast, since a negative count would become a huge unsigned number and hide
    // every item from the menu.
    const std::size_t shown = static_cast<std::size_t>(std::max(mainItemsCount, 0));
    std::vector<std::size_t> rest;
    for (std::size_t index = shown; index < items.size(); ++index) rest.push_back(index);
    if (rest.size() < 2) return {};
    // UTF-8 orders as the code points do: "Academic" < "Formal" < "academic".
    std::stable_sort(rest.begin(), rest.end(),
                     [this](std::size_t a, std::size_t b) { return items[a].localizedTitle < items[b].localizedTitle; });
    return rest;
}

View HorizontalSelectorMenu::body() const {
    // The builder below can run again after this object is gone, for instance on a hover change,
    // so it works on a copy.
    const HorizontalSelectorMenu menu = *this;
    return WithState<HoveredIndex>(std::nullopt, [menu](Binding<HoveredIndex> hovered) {
        // Never more than there are items: two items with a count of three give 2, which keeps the
        // row loop in bounds.
        const std::size_t shown = std::min(menu.items.size(), static_cast<std::size_t>(std::max(menu.mainItemsCount, 0)));
        // The row draws selected the first item of the selected element's identity; the bar goes by the owner's key.
        const auto drawnSelected = std::find_if(menu.items.begin(), menu.items.end(), [&menu](const auto& item) {
            return item.identity == menu.selectedIdentity;
        }) - menu.items.begin();
        // Captures by reference, which is fine because it is called only while this builder runs.
        // The click handler inside outlives the builder and therefore copies select and the index.
        const auto rowItem = [&](std::size_t index) {
            const auto& item = menu.items[index];
            // The content shape comes after the padding, so the padded area around the text takes
            // clicks as well.
            View label = Text(item.localizedTitle)
                             .font(Font::custom("OpenSans-SemiBold", 12))
                             .lineLimit(1)
                             .foregroundColor(selectorColor(static_cast<std::ptrdiff_t>(index) == drawnSelected ? "color-text-selected"
                                                                                                            : "color-text-default"))
                             .padding(Edges::horizontal, 8)
                             .padding(Edges::vertical, 4)
                             .contentShape(Shape::rectangle());
            View button = Button(label, [select = menu.select, index] { if (select) select(index); })
                              .buttonStyle(ButtonStyles::plain())
                              .frame(std::nullopt, menu.menuHeight);
            return selectorEntryDecoration(button, item.itemID == menu.selectedItemID, static_cast<int>(index), hovered)
                .id(item.itemID)
                .accessibilityIdentifier(item.identity)
                .accessibilityValue(item.itemID == menu.selectedItemID ? "selected" : "");
        };

        ViewList row;
        if (menu.icon) {
            row.push_back(Image(*menu.icon)
                              .renderingMode(ImageRenderingMode::templated)
                              .resizable()
                              .scaledToFit()
                              .foregroundColor(selectorColor("color-icon-subtle"))
                              .frame(FrameOptions{.maxHeight = 16})
                              .padding(Edges::horizontal, 4));
        }
        // Reached with no items or with a count of zero or less; the title then stands where the
        // buttons would be.
        if (shown == 0 && menu.emptyTitle) {
            row.push_back(Text(*menu.emptyTitle)
                              .font(Font::custom("OpenSans-Regular", 12))
                              .lineLimit(1)
                              .padding(4)
                              .foregroundColor(selectorColor("color-text-subtle")));
        } else {
            for (std::size_t index = 0; index < shown; ++index) row.push_back(rowItem(index));
        }
        const auto dropdown = menu.dropdownIndexes();
        // A menu for one entry would take a slot and save none, so four items with a count of
        // three put the fourth in the row. From two leftovers on, the menu is used: five items
        // give three buttons and a menu of two.
        if (menu.items.size() == shown + 1) {
            row.push_back(rowItem(shown));
        } else if (!dropdown.empty()) {
            ViewList entries;
            for (const std::size_t index : dropdown) {
                const auto& item = menu.items[index];
                // Menu entries take both the text colour and the bar from itemID, while the row
                // colours its text by the first match of identity.
                const bool selected = item.itemID == menu.selectedItemID;
                View label = Text(item.localizedTitle)
                                 .font(Font::custom("OpenSans-Regular", 12))
                                 .lineLimit(1)
                                 .foregroundColor(selectorColor(selected ? "color-text-selected" : "color-text-default"))
                                 .padding(4)
                                 .contentShape(Shape::rectangle());
                View entry = Button(label, [select = menu.select, index] { if (select) select(index); })
                                 .buttonStyle(ButtonStyles::plain());
                // The original index is also the hover key. An item is either in the row or in the
                // menu, so the two never highlight together.
                entries.push_back(selectorEntryDecoration(entry, selected, static_cast<int>(index), hovered)
                                      .id(item.itemID)
                                      .accessibilityIdentifier(item.identity));
            }
            // The label highlights under its own hover key and has no selection bar, even when the
            // selected entry is inside the menu.
            View moreLabel = HStack(VerticalAlignment::center, 4, {
                                 Text(localizedText("CoreToolsHeaderLabelMore"))
                                     .font(Font::custom("OpenSans-SemiBold", 12))
                                     .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}),
                                 Image("icon_chevron_down")
                                     .renderingMode(ImageRenderingMode::templated)
                                     .foregroundColor(selectorColor("color-text-default")),
                             })
                                 .padding(Edges::horizontal, 12)
                                 .frame(std::nullopt, menu.menuHeight)
                                 .contentShape(Shape::rectangle())
                                 .background(hovered.get() == kSelectorMoreIndex ? selectorColor("color-brand-subtle") : Color::clear())
                                 .onHover([hovered](bool inside) {
                                     withAnimation([&] { hovered.set(inside ? HoveredIndex(kSelectorMoreIndex) : std::nullopt); });
                                 });
            // The fixed size holds the menu to its natural width, although the label's text
            // accepts unlimited width. The previews look up the "more" identifier to hover this
            // menu.
            row.push_back(Menu(moreLabel, std::move(entries))
                              .buttonStyle(ButtonStyles::plain())
                              .menuStyle(MenuStyle::borderlessButton)
                              .menuIndicator(Visibility::hidden)
                              .fixedSize()
                              .accessibilityIdentifier("more"));
        }
        // The outer frame takes the full width and aligns to the leading edge, so a short row
        // stays at the left instead of being centred.
        return HStack(VerticalAlignment::center, 0, {
            HStack(VerticalAlignment::center, 0, std::move(row))
                .frame(std::nullopt, menu.menuHeight)
                .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}),
        });
    });
}

}  // namespace Scribora

/*
 * Shows either the list of rows or one detail view, decided anew from the selection binding each
 * time the body is built. A click on a row writes its position into that binding and then runs the
 * item's own callback. Nothing here clears the selection. Because the selection is a position and
 * not an item id, reordering the items while one is chosen changes which detail is shown.
 */
#include "Scribora/ui-components/MenuWithDetailViews.hpp"

#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/ui-components/Badge.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// One row of the menu; hovering fades a rounded fill in behind it.
struct MenuItemView {
    MenuWithDetailViews::Item item;
    std::function<void()> action;

    ui::View body() const {
        // Copies for the closures below, which run after this temporary MenuItemView is gone.
        const auto row = item;
        const auto choose = action;
        return ui::WithState<bool>(false, [row, choose](ui::Binding<bool> isHovered) {
            ui::ViewList label{
                row.icon.image()
                    .resizable()
                    .renderingMode(ui::ImageRenderingMode::templated)
                    .foregroundColor(ColorResource::colorIconDefault().color())
                    .frame(16, 16),
                ui::LocalizedText(row.label)
                    .font(AppFont::openSansRegular14())
                    .foregroundColor(ColorResource::colorTextBold().color())
                    .layoutPriority(1),  // the spacer yields first
            };
            if (row.isBeta) label.push_back(Badge{BadgeSize::small, BadgeType::beta(), false}.body());
            // Takes up the free width, so the label and badge stay at the leading edge and the
            // accessory goes to the trailing one.
            label.push_back(ui::Spacer());
            // The builder defaults to one that gives an empty view, but an item may also set it to
            // null, and calling an empty std::function throws.
            label.push_back(row.labelAccessoryViewBuilder ? row.labelAccessoryViewBuilder() : ui::EmptyView());

            const ui::Color fill = isHovered.get() ? ColorResource::colorBrandSubtle().color() : ui::Color::clear();
            return ui::Button(ui::HStack(ui::VerticalAlignment::center, 8, std::move(label))
                                  .frame(std::nullopt, 24)
                                  .padding(ui::EdgeInsets{4, 8, 4, 8})
                                  .frame({.maxWidth = ui::kInfinity, .alignment = ui::Alignment::leading()})
                                  .background(fill, ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous)),
                              [choose, onSelect = row.onSelect] {
                                  // The selection is set first, so onSelect already finds the new
                                  // value in the binding. Either callback may be null.
                                  if (choose) choose();
                                  if (onSelect) onSelect();
                              })
                .buttonStyle(ui::ButtonStyles::plain())
                .onHover([isHovered](bool inside) {
                    ui::withAnimation(ui::Animation::standard(), [&] { isHovered.set(inside); });
                })
                .accessibilityIdentifier(row.id);
        });
    }
};

}  // namespace

// With three items, 0 to 2 are returned as they are, while 3, -1 and no selection all give none.
// An empty list gives none for every selection.
std::optional<std::size_t> MenuWithDetailViews::detailIndex(std::optional<int> selection, std::size_t itemCount) {
    if (!selection || *selection < 0 || std::size_t(*selection) >= itemCount) return std::nullopt;
    return std::size_t(*selection);
}

ui::View MenuWithDetailViews::body() const {
    if (auto index = detailIndex(selectedItemID.get(), items.size())) {
        // A reference is enough here, since the builder is called before body() returns and is not
        // stored.
        const auto& builder = items[*index].detailViewBuilder;
        ui::FrameOptions limit;
        limit.maxHeight = detailsMaxHeight;
        return ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                          {(builder ? builder() : ui::EmptyView()).frame(limit)});
    }
    ui::ViewList rows;
    for (std::size_t position = 0; position < items.size(); ++position) {
        const auto selection = selectedItemID;
        // The binding holds an optional int, hence the conversion. The value is captured per row,
        // so each click sets its own row's position and not the final value of the loop counter.
        const int chosen = int(position);
        rows.push_back(MenuItemView{items[position], [selection, chosen] { selection.set(chosen); }}
                           .body()
                           .padding(kRowPadding)
                           .id(items[position].id));
    }
    return ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                      {ui::VStack(ui::HorizontalAlignment::leading, 0, std::move(rows)).frame(menuWidth, std::nullopt)});
}

}  // namespace Scribora

/*
 * Draws a button for each offered mode and handles a pick. body() copies the controller's modes
 * and filter, puts the first three modes in the row and the others in a menu. Each button runs
 * pick(), which updates the filter, the stored setting, the card and, for a menu entry, the order
 * of the modes. The row observes the controller, so such changes redraw it.
 */
#include "Scribora/proposal-cards/ParaphrasingFilterView.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

namespace Scribora {

using namespace platform::ui;

View ParaphrasingFilterView::ModeSelectorButton::body() const {
    // The members are copied since the closure can run after this temporary view is gone.
    const bool active = isActive;
    const auto m = mode;
    const auto run = action;
    return WithState<bool>(false, [active, m, run](Binding<bool> isHovered) {
        // An active and a hovered button share the same background; the text colour is what tells
        // them apart on screen.
        const Color background = active || isHovered.get() ? Color::asset("color-brand-subtle") : Color::clear();
        const View label = HStack(VerticalAlignment::center, 6,
                                  {
                                      m.icon().image().renderingMode(ImageRenderingMode::templated).resizable().frame(16, 16),
                                      Text(m.title()),
                                  })
                               .font(Font::custom("OpenSans-SemiBold", 12))
                               .foregroundColor(Color::asset(active ? "color-text-selected" : "color-text-default"))
                               .fixedSize()
                               .padding(4)
                               .background(background, Shape::roundedRectangle(4, RoundedCornerStyle::continuous));
        return Button(label, run)
            .buttonStyle(ButtonStyles::plain())
            .onHover([isHovered](bool inside) { isHovered.set(inside); })
            .accessibilityIdentifier("ModeSelectorButton-" + m.id)
            .accessibilityValue(active ? "active" : "");
    });
}

void ParaphrasingFilterView::pick(const ParaphrasingMode& mode, bool fromOverflow) const {
    paraphrasingController.filterByMode() = mode;
    SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode,
                                           platform::foundation::PropertyValue(mode.id));
    if (onSelect) onSelect(mode);
    // Comes last and only for menu entries. With a, b, c, d, e offered, picking e moves it to
    // third place, where it becomes a button; picking a, b or c reorders nothing.
    if (fromOverflow) paraphrasingController.promoteMode(mode);
}

View ParaphrasingFilterView::body() const {
    const std::vector<ParaphrasingMode> modes = paraphrasingController.availableModes();
    const ParaphrasingMode filter = paraphrasingController.filterByMode();
    const auto self = *this;
    const auto button = [&](const ParaphrasingMode& mode, bool fromOverflow) {
        return ModeSelectorButton{mode.id == filter.id, mode, [self, mode, fromOverflow] { self.pick(mode, fromOverflow); }}
            .body()
            .id(mode.id);
    };
    ViewList row;
    // Five modes give three buttons and a menu of two; three or fewer give no menu at all.
    for (std::size_t i = 0; i < std::min(modes.size(), kButtonCount); ++i) row.push_back(button(modes[i], false));
    if (modes.size() > kButtonCount) {
        ViewList overflow;
        for (std::size_t i = kButtonCount; i < modes.size(); ++i) overflow.push_back(button(modes[i], true));
        row.push_back(Menu(SystemImage("ellipsis"), std::move(overflow))
                          .menuStyle(MenuStyle::borderlessButton)
                          .frame(FrameOptions{.width = 40})
                          .accessibilityIdentifier("ParaphrasingFilterOverflow"));
    }
    View stack = HStack(VerticalAlignment::center, 2, std::move(row)).observe(paraphrasingController.observable());
    // The card state may be null; the row then follows the controller alone.
    if (cardState) stack = stack.observe(*cardState);
    return stack;
}

}  // namespace Scribora

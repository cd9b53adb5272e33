/*
 * Builds the general settings card: a switch for the AI cursor above the row that pauses checking.
 * The switch works on a binding that wraps the stored setting and adds a tracker update to each
 * write, while the pause row acts on the view model passed in.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MBPauseCheckingRowView.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/menu-bar/PopoverRows.hpp"
#include "Scribora/tracking/Tracker.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::Binding<bool> MBSettingsCardView::aiCursorBinding() const {
    auto setting = isAICursorEnabled;
    const auto stored = setting.binding();
    // Both closures hold their own copy of the stored binding, so they do not depend on this card.
    // Reads pass straight through to it.
    return ui::Binding<bool>([stored] { return stored.get(); },
                             [stored](bool on) {
                                 // The store comes first, so that the tracker finds the new value
                                 // if it reads the setting while updating the user properties.
                                 stored.set(on);
                                 Tracker::shared().updateUserProperties();
                             });
}

ui::View MBSettingsCardView::body() const {
    const ui::View rows =
        ui::VStack(ui::HorizontalAlignment::center, 8,
                   {
                       MBSwitchRowView{"icon_logo", Strings::MenuBarPopoverSectionGeneralToggleAICursor(),
                                       Strings::MenuBarPopoverSectionGeneralToggleAICursorSubLine(), false,
                                       aiCursorBinding()},
                       ui::Divider(),
                       MBPauseCheckingRowView{pauseCheckingViewModel, 20},
                   });
    return ui::VStack(ui::HorizontalAlignment::leading, 8,
                      {menuBarSectionTitle(Strings::MenuBarPopoverSectionGeneralTitle()),
                       MenuBarCardBackgroundModifier{std::nullopt, 12, 12}.apply(rows)})
        .observe(Checker::shared())
        .observe(AXMonitor::shared())
        .accessibilityIdentifier("MBSettingsCardView");
}

}  // namespace Scribora

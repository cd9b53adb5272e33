/*
 * Builds the card that announces an available update: a badge, a short fixed text in place of
 * release notes, and the install button. The shared update controller is both handed to the button
 * and observed by the card, so the two follow the same state.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/installation/UpdateInstallButton.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/ui-components/Badge.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View MBUpdateCardView::body() const {
    auto& updates = UpdateController::shared();
    // Both texts are fixed in height but not in width, so they wrap to the card's width and take
    // the lines they need.
    const ui::View notes = ui::VStack(
        ui::HorizontalAlignment::leading, 4,
        {
            ui::Text(Strings::UpdaterFallbackReleaseNotesTitle()).font(AppFont::openSansSemiBold14()).fixedSize(false, true),
            ui::Text(Strings::UpdaterFallbackReleaseNotesDescription())
                .font(AppFont::openSansRegular14())
                .foregroundColor(ui::Color::asset("color-text-subtle"))
                .fixedSize(false, true),
        });
    // The trailing spacer in the first row holds the badge at the leading edge at its own width.
    const ui::View stack = ui::VStack(
        ui::HorizontalAlignment::leading, 12,
        {
            ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                       {ui::View(Badge{BadgeSize::small, BadgeType::custom(Strings::UpdaterHistoryUpdateAvailable()), false}),
                        ui::Spacer()}),
            notes,
            UpdateInstallButton{appLogger("UpdateInstallButton"), ButtonSize::small, updates},
        });
    // The card as a whole is fixed in height too, so spare or scarce room in the popover does not
    // stretch or squeeze it.
    return MenuBarCardBackgroundModifier{std::nullopt, 12, 12}
        .apply(stack)
        .fixedSize(false, true)
        .observe(updates)
        .accessibilityIdentifier("MBUpdateCardView");
}

}  // namespace Scribora

/*
 * Builds the account section, a title and a description above the buttons for login and sign-up.
 * Unlike the popover's message, settings and update cards, its body applies no card background, so
 * the texts and buttons stand directly on whatever lies behind them.
 */
#include "Scribora/menu-bar/MenuBarCards.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View MBUserAccountCardView::body() const {
    // The title's text has a placeholder that takes the product name; the description is used as
    // it is. With no line limit and a fixed height, a long translation wraps over more lines.
    const ui::View texts = ui::VStack(
        ui::HorizontalAlignment::leading, 4,
        {
            ui::Text(replacingPlaceholder(Strings::MenuBarPopoverSectionAccountTitle(), kProductName))
                .font(AppFont::openSansSemiBold14())
                .foregroundColor(ui::Color::asset("color-text-default")),
            ui::Text(Strings::MenuBarPopoverSectionAccountDescritpion())
                .font(AppFont::openSansRegular14())
                .foregroundColor(ui::Color::asset("color-text-subtle"))
                .multilineTextAlignment(ui::TextAlignment::leading)
                .lineLimit(std::nullopt)
                .fixedSize(false, true),
        });
    // The actions capture nothing and so do not depend on this card. Both pass the same popover
    // context, which lets the page openers know where the click came from.
    const ui::View buttons = ui::HStack(
        ui::VerticalAlignment::center, std::nullopt,
        {
            ui::Button(Strings::GeneralLogin(), [] { openLoginPage(TrackerEventContext::menu_bar_popover); })
                .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                .accessibilityIdentifier("MBUserAccountLoginButton"),
            ui::Button(Strings::GeneralSignUp(), [] { openSignUpPage(TrackerEventContext::menu_bar_popover); })
                .buttonStyle(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false})
                .accessibilityIdentifier("MBUserAccountSignUpButton"),
        });
    return ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                      {ui::VStack(ui::HorizontalAlignment::leading, 20, {texts, buttons}), ui::Spacer()})
        .accessibilityIdentifier("MBUserAccountCardView");
}

}  // namespace Scribora

/*
 * Lays out the card that invites the user to sign up or log in: a headline with a description,
 * three check-list points, and below a divider a hint beside two buttons. The view keeps no state
 * of its own; its texts are looked up whenever body() is evaluated. Both buttons hand over to the
 * account web page helpers and pass accountTeaser as the tracking context, which names this card
 * as the place the page was opened from.
 */
#include "Scribora/settings-window/UserAccountTeaser.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-window/SettingsBuildingBlocks.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/CheckListItemView.hpp"

namespace Scribora {

namespace ui = platform::ui;

// The product name is put into the headline after the lookup, so each translation can place it
// where its grammar needs it. In the bottom row the hint's layout priority of 1 lets it claim
// width ahead of the spacer and the buttons, which stay at the default; the spacer then takes what
// is left and pushes the buttons to the trailing edge.
ui::View UserAccountTeaser::body() const {
    const auto subtle = ui::Color::asset("color-text-subtle");
    // Calling body() gives the container's view, so the identifier set last names the whole card,
    // while the headline and the two buttons carry their own.
    return SettingsGroupContainer{
        16, {
                    ui::VStack(ui::HorizontalAlignment::leading, 4,
                               {
                                   ui::Text(replacingPlaceholder(localizedText("UserAccountTeaserHeadline"), kProductName))
                                       .font(AppFont::openSansSemiBold18())
                                       .foregroundColor(ui::Color::asset("color-text-default"))
                                       .accessibilityIdentifier("UserAccountTeaserHeadline"),
                                   ui::Text(localizedText("UserAccountTeaserDescription"))
                                       .font(AppFont::openSansRegular16())
                                       .foregroundColor(subtle),
                               }),
                    CheckListItemView{localizedText("UserAccountTeaserBulletPointItem1")},
                    CheckListItemView{localizedText("UserAccountTeaserBulletPointItem2")},
                    CheckListItemView{localizedText("UserAccountTeaserBulletPointItem3")},
                    ui::Divider(),
                    ui::HStack(ui::VerticalAlignment::center, 12,
                               {
                                   ui::Text(localizedText("UserAccountTeaserHint"))
                                       .font(AppFont::openSansRegular14())
                                       .foregroundColor(subtle)
                                       .layoutPriority(1),
                                   ui::Spacer(),
                                   ui::Button(localizedText("GeneralSignUp"),
                                              [] { openSignUpPage(TrackerEventContext::accountTeaser); })
                                       .buttonStyle(SecondaryButton{ButtonSize::small, ButtonTheme::brand, false})
                                       .accessibilityIdentifier("UserAccountTeaserSignUp"),
                                   ui::Button(localizedText("GeneralLogin"),
                                              [] { openLoginPage(TrackerEventContext::accountTeaser); })
                                       .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                                       .accessibilityIdentifier("UserAccountTeaserLogin"),
                               }),
                }}
        .body()
        .accessibilityIdentifier("UserAccountTeaser");
}

}  // namespace Scribora

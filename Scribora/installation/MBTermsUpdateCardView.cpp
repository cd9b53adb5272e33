#include "Scribora/installation/MBTermsUpdateCardView.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "platform/foundation/UserDefaults.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

void storeAcceptance() {
    (void)SettingsStore::shared().defaults().set(SettingsKey::termsJune25Accepted,
                                                 platform::foundation::PropertyValue(true));
}

void sendInteraction(Tracker::Properties properties) {
    properties["version"] = "june_2025";
    Tracker::shared().trackEvent(TrackerEvent::menu_bar_interaction, TrackerEventContext::menu_bar_popover, false,
                                 TrackerEventType::user, std::nullopt, std::nullopt, std::move(properties));
}

}  // namespace

ui::View MBTermsUpdateCardView::body() const {
    TermsUpdateJune25* notice = &termsUpdateJune25;
    const bool past = notice->isPastNoticeEnd();
    const std::string title = replacingPlaceholder(past ? Strings::MenuBarPopoverSectionTermsUpdateHeadlinePast()
                                                        : Strings::MenuBarPopoverSectionTermsUpdateHeadlineFuture(),
                                                   kProductName);
    const std::string& text = past ? Strings::MenuBarPopoverSectionTermsUpdateDescriptionPast()
                                   : Strings::MenuBarPopoverSectionTermsUpdateDescriptionFuture();
    const ui::View texts = ui::VStack(
        ui::HorizontalAlignment::leading, 4,
        {
            ui::Text(title)
                .font(AppFont::openSansSemiBold14())
                .foregroundColor(ui::Color::asset("color-text-default"))
                .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .alignment = ui::Alignment::leading()})
                .fixedSize(false, true),
            ui::Text(text)
                .font(AppFont::openSansRegular14())
                .foregroundColor(ui::Color::asset("color-text-subtle"))
                .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .alignment = ui::Alignment::leading()})
                .fixedSize(false, true),
        });
    const ui::View actions = ui::HStack(
        ui::VerticalAlignment::center, 12,
        {
            ui::Button(Strings::MenuBarPopoverSectionTermsUpdateAcceptAction(),
                       [notice] {
                           storeAcceptance();
                           notice->termsAccepted = true;
                           sendInteraction({{"action", "accept_terms_notice"}, {"action_source", "within_notice"}});
                       })
                .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                .accessibilityIdentifier("MBTermsUpdateAcceptButton"),
            ui::Link(Strings::SettingsLegalPrivacyPolicy(), AppConstants::privacyPolicyURL().absoluteString())
                .font(AppFont::openSansRegular14())
                .foregroundColor(ui::Color::asset("color-text-link-default")),
        });
    return MenuBarCardBackgroundModifier{std::nullopt, 12, 12}
        .apply(ui::VStack(ui::HorizontalAlignment::leading, 12, {texts, actions}))
        .fixedSize(false, true)
        .onAppear([notice] {
            sendInteraction({{"action", "see_terms_notice"}});
            // Seeing the card after the end counts as acceptance; the card
            // stays for this notice object and is gone from the next start.
            if (notice->isPastNoticeEnd()) {
                storeAcceptance();
                sendInteraction({{"action", "accept_terms_notice"}, {"action_source", "past_notice_end"}});
            }
        })
        .observe(*notice)
        .accessibilityIdentifier("MBTermsUpdateCardView");
}

}  // namespace Scribora

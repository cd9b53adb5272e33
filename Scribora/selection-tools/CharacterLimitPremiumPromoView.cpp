/*
 * Builds the upgrade notice from the given texts with a button that opens the upgrade page, and
 * reports a teaser event whenever the notice appears.
 */
#include "Scribora/selection-tools/CharacterLimitPremiumPromoView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/selection-tools/ToolBoxErrorView.hpp"
#include "Scribora/settings-window/PremiumTeaserView.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

using namespace platform::ui;

View CharacterLimitPremiumPromoView::body() const {
    // A local copy lets the click closure own the bundle id; naming the member in the closure
    // would tie it to this view value.
    const auto app = appBundleID;
    View upgrade = Button(Text(localizedText("SRUpgradeTeaserButtonLabel")), [app] { openPremiumUpgradePage(app); })
                       .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                       .accessibilityIdentifier("upgrade");
    return VStack(HorizontalAlignment::center, 12, {toolCardNoticeTexts(title, description), upgrade})
        .padding()
        .onAppear([] {
            // A system event, since showing the notice isn't something the user did.
            Tracker::shared().trackEvent(TrackerEvent::shown_premium_teaser, TrackerEventContext::three_beam, false,
                                         TrackerEventType::system);
        })
        .accessibilityIdentifier("CharacterLimitPremiumPromoView");
}

}  // namespace Scribora

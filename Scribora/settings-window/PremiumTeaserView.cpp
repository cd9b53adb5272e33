#include "Scribora/settings-window/PremiumTeaserView.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/settings-store/AccountWebPages.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "platform/appkit/Workspace.hpp"

#include <array>
#include <string_view>

namespace Scribora {

namespace ui = platform::ui;

namespace {

struct PremiumTeaserModeTexts {
    std::string_view modeID;
    PremiumTeaserView::TextKeys keys;
};

constexpr std::array<PremiumTeaserModeTexts, 8> kPremiumTeaserModeTexts{{
    {"formality", {"SRUpgradeTeaserFormalHeadline", "SRUpgradeTeaserFormalDescription"}},
    {"shortened", {"SRUpgradeTeaserShortHeadline", "SRUpgradeTeaserShortDescription"}},
    {"simplicity", {"SRUpgradeTeaserSimpleHeadline", "SRUpgradeTeaserSimpleDescription"}},
    {"creative", {"SRUpgradeTeaserCreativeHeadline", "SRUpgradeTeaserCreativeDescription"}},
    {"expanded", {"SRUpgradeTeaserExpandedHeadline", "SRUpgradeTeaserExpandedDescription"}},
    {"academic", {"SRUpgradeTeaserAcademicHeadline", "SRUpgradeTeaserAcademicDescription"}},
    {"natural", {"SRUpgradeTeaserNaturalHeadline", "SRUpgradeTeaserNaturalDescription"}},
    {"paraphrase", {"SRUpgradeTeaserFluentHeadline", "SRUpgradeTeaserFluentDescription"}},
}};

constexpr PremiumTeaserView::TextKeys kPremiumTeaserDefaultTexts{"SRUpgradeTeaserDefaultHeadline",
                                                                 "SRUpgradeTeaserDefaultDescription"};

void trackPremiumTeaserShown(TrackerEventContext context) {
    Tracker::shared().trackEvent(TrackerEvent::shown_premium_teaser, context, false, TrackerEventType::system);
}

std::optional<std::string> focusedApplicationID() {
    if (const auto& focus = AXMonitor::shared().focus.get()) return focus->app.appInfo.bundleID;
    return std::nullopt;
}

}  // namespace

void openPremiumUpgradePage(std::optional<std::string> appID) {
    Tracker::shared().trackEvent(TrackerEvent::clicked_go_premium_button, TrackerEventContext::three_beam, false,
                                 TrackerEventType::system, std::move(appID));
    // Whether a browser opened the page changes nothing here.
    (void)platform::appkit::Workspace::shared().open(AppConstants::premiumURL());
}

PremiumTeaserView::TextKeys PremiumTeaserView::textKeys(const std::optional<ParaphrasingMode>& mode) {
    if (mode) {
        for (const auto& entry : kPremiumTeaserModeTexts)
            if (entry.modeID == mode->id) return entry.keys;
    }
    return kPremiumTeaserDefaultTexts;
}

ui::View PremiumTeaserView::body() const {
    const auto keys = textKeys(activeMode);
    auto* account = &accountController;
    const auto buttonTitle = localizedText(account->isLoggedIn.get() ? "SRUpgradeTeaserButtonLabel" : "GeneralLogin");
    // The sign-in state is read again at the click: it may have changed since the view was drawn.
    const auto click = [account] {
        if (account->isLoggedIn.get()) {
            openPremiumUpgradePage(focusedApplicationID());
        } else {
            openLoginPage(TrackerEventContext::three_beam);
        }
    };
    const auto texts = ui::VStack(ui::HorizontalAlignment::center, 4,
                                  {
                                      ui::Text(localizedText(keys.headline))
                                          .font(ui::Font::custom("OpenSans-SemiBold", 14))
                                          .foregroundColor(ui::Color::asset("color-text-default")),
                                      ui::Text(localizedText(keys.description))
                                          .font(ui::Font::custom("OpenSans-Regular", 12))
                                          .foregroundColor(ui::Color::asset("color-text-subtle"))
                                          .multilineTextAlignment(ui::TextAlignment::center)
                                          .fixedSize(false, true),
                                  });
    const auto button = ui::Button(ui::Text(buttonTitle), click)
                            .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                            .accessibilityIdentifier("PremiumTeaserButton");
    return ui::VStack(ui::HorizontalAlignment::center, 0,
                      {
                          ui::VStack(ui::HorizontalAlignment::center, 12, {texts, button})
                              .padding(ui::Edges::horizontal, 12)
                              .padding(ui::Edges::vertical, 8),
                      })
        .onAppear([] { trackPremiumTeaserShown(TrackerEventContext::three_beam); })
        .observe(accountController)
        .accessibilityIdentifier("PremiumTeaserView");
}

ui::View UpgradeToPremiumFooter::body() const {
    const auto font = ui::Font::custom("OpenSans-Regular", 14);
    return ui::HStack(ui::VerticalAlignment::center, 2,
                      {
                          ui::Text(localizedText("ErrorCardSRRephrasingLabelPre")).font(font),
                          ui::Button(ui::Text(localizedText("ErrorCardSRRephrasingLabelPost"))
                                         .font(font)
                                         .foregroundColor(ui::Color::asset("color-text-selected")),
                                     [] { openPremiumUpgradePage(mainBundleIdentifier()); })
                              .buttonStyle(ui::ButtonStyles::link())
                              .onAppear([] { trackPremiumTeaserShown(TrackerEventContext::three_beam_footer); })
                              .accessibilityIdentifier("UpgradeToPremiumFooterButton"),
                      })
        // One line: the card's footer row gives it what it needs.
        .fixedSize(true, false)
        .accessibilityIdentifier("UpgradeToPremiumFooter");
}

}  // namespace Scribora

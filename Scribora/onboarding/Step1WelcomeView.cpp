// The welcome step: what the assistant does, and the terms notice.

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "platform/ui/Text.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// The text argument is a localization key, not the wording itself. The fixed vertical size lets a
// long translation wrap onto more lines instead of being cut off.
ui::View welcomeFeatureRow(const char* image, const char* text) {
    return ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                      {
                          ui::Image(image).resizable().frame(24, 24),
                          ui::LocalizedText(text).fixedSize(false, true),
                      });
}

}  // namespace

// The addresses are put in before parsing, because the parser has to see complete link targets.
// The calls are nested, so the privacy replacement works on the text that already contains the
// terms address.
std::optional<ui::AttributedText> welcomeTermsText(const std::string& notice) {
    const auto linked =
        replacingPlaceholderKey(replacingPlaceholderKey(notice, "termsLink", AppConstants::termsURL().absoluteString()),
                                "privacyLink", AppConstants::privacyURL().absoluteString());
    return ui::AttributedText::markdown(linked);
}

// The notice with its two links; a text that does not read as Markdown
// gives way to a plain link to the privacy page.
ui::View welcomeTermsNotice(const std::string& notice) {
    const auto& privacy = AppConstants::privacyURL().absoluteString();
    const auto font = ui::Font::custom("OpenSans-Regular", 14);
    // The parsed text brings its own links, so it is shown as plain text without a surrounding
    // link or button.
    if (auto parsed = welcomeTermsText(notice)) {
        return ui::Text(*parsed)
            .font(font)
            .foregroundColor(ui::Color::asset("color-text-subtle"))
            .multilineTextAlignment(ui::TextAlignment::leading)
            .fixedSize(false, true)
            .accessibilityIdentifier("WelcomeTermsNotice");
    }
    // The fallback joins two runs in different colors, and the added space separates them. The
    // color alone marks the second run as the link.
    ui::TextRun lead{localizedText("FeatureWelcomeViewFooter") + " "};
    lead.color = ui::Color::asset("color-text-subtle");
    ui::TextRun policy{localizedText("NewWelcomeViewPrivacyPolicy")};
    policy.color = ui::Color::asset("color-brand-default");
    // The whole sentence is the link's label, so a click on the subtle lead opens the privacy page
    // too. Both branches carry the same accessibility identifier, so a lookup by it works
    // whichever text is shown.
    return ui::Link(ui::Text(ui::AttributedText(std::vector<ui::TextRun>{lead, policy}))
                        .font(font)
                        .multilineTextAlignment(ui::TextAlignment::leading)
                        .fixedSize(false, true),
                    privacy)
        .accessibilityIdentifier("WelcomeTermsNotice");
}

// The step adds no behavior of its own: nextAction goes directly to the footer, and the two empty
// optionals leave out skip and back. The terms notice fills the footer's extra view. The features
// are listed in the order 1, 3, 2, so the numbers in their keys do not give the position on
// screen. The spacer takes up the spare height and keeps the footer at the bottom.
ui::View Step1WelcomeView::body() const {
    return ui::VStack(
        ui::HorizontalAlignment::leading, 0,
        {
            ui::VStack(ui::HorizontalAlignment::leading, 20,
                       {
                           OnboardingHeader{withProductName(localizedText("FeatureWelcomeViewHeadline")),
                                            withProductName(localizedText("FeatureWelcomeViewDescription"))},
                           ui::VStack(ui::HorizontalAlignment::leading, 8,
                                      {
                                          welcomeFeatureRow("welcome_check", "FeatureWelcomeViewFeature1"),
                                          welcomeFeatureRow("welcome_apps", "FeatureWelcomeViewFeature3"),
                                          welcomeFeatureRow("welcome_ai", "FeatureWelcomeViewFeature2"),
                                      })
                               .font(ui::Font::custom("OpenSans-Regular", 16)),
                       })
                .padding(),
            ui::Spacer(),
            OnboardingFooter{localizedText("NewWelcomeViewPrimaryAction"), nextAction, std::nullopt, std::nullopt,
                             welcomeTermsNotice(localizedText("GeneralTermsAndPrivacy")), false, false},
        });
}

}  // namespace Scribora

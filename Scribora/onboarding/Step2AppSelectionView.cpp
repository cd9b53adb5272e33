// The app-selection step: the supported applications with a switch each,
// and a link for those who write in the browser.

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-window/EnableAppsList.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

// A minimum and not a fixed height, so the list can still grow.
constexpr double kAppSelectionListMinHeight = 400;

// The event is sent before the page is opened, so it counts clicks, including those after which no
// page appears.
void openMoreAppsSurvey() {
    Tracker::shared().trackEvent(TrackerEvent::opened_app_survey, TrackerEventContext::onboarding_step_app_select);
    // Whether a browser opened the page changes nothing here.
    (void)platform::appkit::Workspace::shared().open(AppConstants::webBaseURL());
}

// Builds one text from two runs, with a space added between them, and colors only the second like
// a link.
ui::View appSelectionMoreAppsLink() {
    ui::TextRun lead{localizedText("AlternativeWelcomeViewAppSelectMoreAppsDescription") + " "};
    lead.color = ui::Color::asset("color-text-subtle");
    ui::TextRun cta{localizedText("AlternativeWelcomeViewAppSelectMoreAppsCTA")};
    cta.color = ui::Color::asset("color-brand-default");
    // The button wraps the whole text, so the lead is clickable as well. It is a button and not a
    // link because the click also has to send the tracking event.
    return ui::Button(ui::Text(ui::AttributedText(std::vector<ui::TextRun>{lead, cta}))
                          .font(ui::Font::custom("OpenSans-Regular", 14))
                          .multilineTextAlignment(ui::TextAlignment::leading)
                          .fixedSize(false, true),
                      openMoreAppsSurvey)
        .buttonStyle(ui::ButtonStyles::plain())
        .accessibilityIdentifier("AppSelectionMoreAppsLink");
}

}  // namespace

// Two models are in play: the inner one drives the switches, and the enabledApps passed in decides
// the footer's state. A switch changes the stored list, and through it the other model.
ui::View Step2AppSelectionView::body() const {
    // The list keeps a model of its own; both follow the stored list.
    const auto list = ui::WithStateObject<EnabledApps>([] { return std::make_shared<EnabledApps>(); },
                                                       [](EnabledApps& listed) {
                                                           return ui::View(EnableAppsList{listed, false});
                                                       })
                          .background(ui::Color::asset("color-bgnd-default"))
                          .frame(ui::FrameOptions{.minHeight = kAppSelectionListMinHeight});
    // Observing enabledApps rebuilds the step when the list changes, so that the footer's first
    // flag is worked out again. With nothing enabled the flag is true and the primary button
    // waits; switching on one application makes it false. Without the observation the button would
    // keep the state it had when the step was first built. The last argument before the flags is
    // the browser link, and the missing back action is an explicit std::nullopt.
    return ui::VStack(
               ui::HorizontalAlignment::center, 0,
               {
                   ui::VStack(ui::HorizontalAlignment::leading, 20,
                              {
                                  OnboardingHeader{localizedText("AlternativeWelcomeViewAppSelectHeadline"),
                                                   withProductName(
                                                       localizedText("AlternativeWelcomeViewAppSelectDescription"))},
                                  list,
                              })
                       .padding(),
                   ui::Spacer(),
                   OnboardingFooter{localizedText("AlternativeWelcomeViewAppSelectPrimaryCTA"), nextAction, skipAction,
                                    std::nullopt, appSelectionMoreAppsLink(), enabledApps.allEnabled.get().empty(),
                                    false},
               })
        .observe(enabledApps)
        .accessibilityIdentifier("Step2AppSelectionView");
}

}  // namespace Scribora

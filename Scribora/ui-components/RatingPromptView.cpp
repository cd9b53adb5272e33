/*
 * Runs a short feedback dialogue as a state machine kept in view state: rating buttons first, then
 * either an invitation to give details or a thank-you. A click on a button reports the rating,
 * records it and sets the next state, and the body then builds the rows for that state. Opening
 * the feedback form leaves the state alone.
 */
#include "Scribora/ui-components/RatingPromptView.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/RatingButton.hpp"
#include "platform/appkit/Workspace.hpp"

namespace Scribora {

namespace ui = platform::ui;
using Rating = RatingPromptView::Rating;
using FeedbackState = RatingPromptView::FeedbackState;

namespace {

// The entry is read at the call, and the product name then takes the place of the placeholder in
// the text.
std::string withProductName(const LocalizedEntry& entry) { return replacingPlaceholder(entry(), kProductName); }

ui::View headerLabel() {
    return ui::HStack(ui::VerticalAlignment::center, 6,
                      {ImageResource::iconFeedback().image().resizable().renderingMode(ui::ImageRenderingMode::templated)
                           .frame(14, 14),
                       ui::Text(Strings::FeedbackRatingTitle())})
        .font(AppFont::openSansSemiBold12())
        .foregroundColor(ColorResource::colorIconSelected().color())
        .frame(std::nullopt, 20);
}

// Fixing the height but not the width lets a long translation wrap onto more lines instead of
// being cut short.
ui::View bodyText(ui::View text, const ui::Color& color) {
    return text.font(AppFont::openSansRegular14()).foregroundColor(color).fixedSize(false, true);
}

}  // namespace

// This order, from worst to best, is also the order of the buttons in the row.
const std::array<Rating, 5>& RatingPromptView::allRatings() {
    static const std::array<Rating, 5> all{Rating::bad, Rating::soso, Rating::ok, Rating::good, Rating::excellent};
    return all;
}

std::optional<Rating> RatingPromptView::rating(int rawValue) {
    // The cast below accepts any integer, so the range must be checked first: 4 gives `good`,
    // while 0 and 6 give none. The bounds have to follow the enum if a step is added.
    if (rawValue < 1 || rawValue > 5) return std::nullopt;
    return Rating(rawValue);
}

std::string RatingPromptView::emoji(Rating rating) {
    switch (rating) {
    case Rating::bad: return "\U0001F616";
    case Rating::soso: return "\U0001F641";
    case Rating::ok: return "\U0001F610";
    case Rating::good: return "\U0001F60A";
    case Rating::excellent: return "\U0001F929";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

const LocalizedEntry& RatingPromptView::label(Rating rating) {
    switch (rating) {
    case Rating::bad: return Strings::FeedbackRating1Bad;
    case Rating::soso: return Strings::FeedbackRating2Soso;
    case Rating::ok: return Strings::FeedbackRating3OK;
    case Rating::good: return Strings::FeedbackRating4Good;
    // Leaves the switch for the return below, which also covers a value outside the enum, so a
    // reference to a real entry is returned in every case.
    case Rating::excellent: break;
    }
    return Strings::FeedbackRating5Excellent;
}

// Only the top rating ends the dialogue at once; even `good` leads to the question for details.
FeedbackState RatingPromptView::stateAfter(Rating rating) {
    return rating == Rating::excellent ? FeedbackState::sent : FeedbackState::askForDetails;
}

ui::View RatingPromptView::promptText(const std::string& markdown, const std::string& plainText) {
    if (auto parsed = ui::AttributedText::markdown(markdown)) return ui::Text(*parsed);
    return ui::Text(plainText);
}

// A click on `good`, for example, sends the event with the value 4, records that a rating was made
// and moves to `askForDetails`. The store is called without the rating, so the number travels in
// the event alone.
void RatingPromptView::rate(Rating rating, const AXMonitor& monitor, const ui::Binding<FeedbackState>& state) {
    std::optional<std::string> appID;
    // With nothing in focus the event still goes out, only without an application.
    if (const auto focus = monitor.focus.get()) appID = focus->app.appInfo.normalizedName();
    Tracker::shared().trackEvent(TrackerEvent::rated_app, TrackerEventContext::menu_bar_popover, false,
                                 TrackerEventType::user, appID, std::nullopt,
                                 Tracker::Properties{{"value", static_cast<int>(rating)}});
    SettingsStore::shared().recordAppRating();
    state.set(stateAfter(rating));
}

void RatingPromptView::provideDetails() {
    // With no form address, or when the workspace fails to open it, the method returns before the
    // event, so the event counts forms that were really opened.
    const auto& url = AppConstants::feedbackFormURL();
    if (!url) return;
    if (!platform::appkit::Workspace::shared().open(*url)) return;
    Tracker::shared().trackEvent(TrackerEvent::opened_feedback_form, TrackerEventContext::menu_bar_hint, false,
                                 TrackerEventType::user);
}

ui::View RatingPromptView::body() const {
    // The builder can run after this struct is gone, so it takes copies of the plain values. The
    // monitor is held by address and must outlive the view and its buttons' actions.
    AXMonitor* monitor = &axMonitor;
    const bool inPopover = isInMenuPopover;
    const std::string plain = plainPromptText;
    // `feedbackState` only seeds the state; later steps are set through the binding.
    return ui::WithState<FeedbackState>(feedbackState, [monitor, inPopover, plain](ui::Binding<FeedbackState> state) {
        const ui::Color textColor = inPopover ? ColorResource::colorTextDefault().color()
                                              : ColorResource::colorTextSubtle().color();
        ui::ViewList rows;
        switch (state.get()) {
        case FeedbackState::prompt: {
            ui::ViewList buttons;
            for (Rating rating : allRatings()) {
                // The last three values are the corner radius and the horizontal and vertical
                // padding. The unlimited height lets each tile grow to the row's height, which the
                // fixed vertical size below holds to that of the tallest label, so all five tiles
                // match.
                buttons.push_back(RatingButton{inPopover, rating, [rating, monitor, state] { rate(rating, *monitor, state); },
                                               6, 4, 4}
                                      .body()
                                      .frame({.maxHeight = ui::kInfinity}));
            }
            // The product name is filled into the Markdown text only; the plain text is shown just
            // as the caller gave it.
            rows.push_back(ui::VStack(
                ui::HorizontalAlignment::leading, 8,
                {headerLabel(), bodyText(promptText(withProductName(Strings::FeedbackRatingDescription), plain), textColor),
                 ui::HStack(ui::VerticalAlignment::center, 4, std::move(buttons)).fixedSize(false, true)}));
            break;
        }
        case FeedbackState::askForDetails: {
            // The action captures nothing and sets no state, so the invitation stays on screen
            // after a click and the form can be opened again.
            ui::View provideDetailsButton =
                ui::Button(ui::Text(Strings::FeedbackRatingProvideDetails())
                               .font(AppFont::openSansRegular14())
                               .frame({.maxWidth = ui::kInfinity}),
                           [] { provideDetails(); })
                    .buttonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, false});
            rows.push_back(ui::VStack(
                ui::HorizontalAlignment::leading, 8,
                {headerLabel(),
                 ui::VStack(ui::HorizontalAlignment::leading, 22,
                            {bodyText(ui::Text(withProductName(Strings::FeedbackRatingThanksForBadFeedback)), textColor),
                             provideDetailsButton})}));
            break;
        }
        // The last step: nothing shown here changes the state any more.
        case FeedbackState::sent:
            rows.push_back(ui::HStack(ui::VerticalAlignment::center, 6,
                                      {ui::SystemImage("bubble.right.fill"), ui::Text(Strings::FeedbackRatingSent())})
                               .font(AppFont::openSansSemiBold12())
                               .foregroundColor(ColorResource::colorIconSelected().color()));
            // The spacer takes up the rest of the row and keeps the text at its leading edge.
            rows.push_back(ui::HStack(
                {bodyText(ui::Text(withProductName(Strings::FeedbackRatingThanksForGoodFeedback)), textColor),
                 ui::Spacer()}));
            break;
        }
        return ui::VStack(ui::HorizontalAlignment::leading, 8, std::move(rows))
            .padding(inPopover ? 0 : 8)
            .frame({.maxWidth = ui::kInfinity})
            .background(inPopover ? ui::Color::clear() : ColorResource::colorBgndDefault().color())
            .observe(*monitor);
    });
}

}  // namespace Scribora

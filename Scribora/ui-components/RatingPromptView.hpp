#pragma once

// Asks how much the user likes the application on a five-step scale of
// emoji buttons, records the answer, and then thanks the user or invites
// them to give details in the hosted feedback form. Inside the menu-bar
// popover it draws no padding or background of its own.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "platform/ui/View.hpp"

#include <array>
#include <optional>
#include <string>

namespace Scribora {

class LocalizedEntry;

struct RatingPromptView {
    enum class Rating { bad = 1, soso = 2, ok = 3, good = 4, excellent = 5 };
    enum class FeedbackState { prompt, askForDetails, sent };

    // Source of the application named in the rating event.
    AXMonitor& axMonitor;
    bool isInMenuPopover = false;
    // The step the prompt starts in.
    FeedbackState feedbackState = FeedbackState::prompt;
    // The prompt without Markdown, shown when the Markdown cannot be read.
    std::string plainPromptText;

    static const std::array<Rating, 5>& allRatings();
    // None outside 1 to 5.
    static std::optional<Rating> rating(int rawValue);
    static std::string emoji(Rating rating);
    static const LocalizedEntry& label(Rating rating);
    static FeedbackState stateAfter(Rating rating);
    // The prompt's text: `markdown` as Markdown, or `plainText` when it cannot be read.
    static platform::ui::View promptText(const std::string& markdown, const std::string& plainText);

    // A rating click: the event, the stored rating, then the next step.
    static void rate(Rating rating, const AXMonitor& monitor, const platform::ui::Binding<FeedbackState>& state);
    // Opens the feedback form; the event only when it opened.
    static void provideDetails();

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora

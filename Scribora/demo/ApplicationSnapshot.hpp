#pragma once

// What the application shows at one moment, read from its own state: the
// checker's status, counts and language, the corrections and the underlines
// drawn for them, the open card, the floating widget, the status item's
// picture and the popover. A scenario prints one after each step; tests
// compare them.

#include "Scribora/checking/CheckerStatus.hpp"
#include "platform/ui/Geometry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Scribora {

struct ApplicationSnapshot {
    struct DrawnUnderline {
        std::string text;  // the mistake
        std::string kind;  // the rule type's name
        // The mistake's place in its element's text, in UTF-16 units.
        long location = 0;
        long length = 0;
        // Global screen coordinates, top-left origin, one per visual line.
        std::vector<platform::ui::Rect> rects;
    };

    std::string status;  // "Matches", "Done", "Blocked", ...
    ProposalCounts counts;
    std::optional<std::string> language;  // "fr", "en-US"
    std::string pause;                    // "Not Paused", "Paused until ..."
    std::vector<std::string> corrections;
    std::vector<DrawnUnderline> underlines;
    // The mistake the open card shows, and the card panel's place (top-down).
    std::optional<std::string> card;
    std::optional<platform::ui::Rect> cardFrame;
    // The toolbox while the card shows it: "toolbox with paraphrase translate",
    // or "CoreToolsTranslationCardView german, result \"...\"".
    std::optional<std::string> toolbox;
    // The floating widget's indicator as it reads it out ("3 errors",
    // "Checking for errors") while the widget's window shows; none while it
    // is hidden.
    std::optional<std::string> widget;
    // The status item: the picture's asset name ("" for none) and its title.
    std::string statusPicture;
    std::string statusTitle;
    bool popoverShown = false;
    // The popover's cards, top to bottom, while it shows.
    std::vector<std::string> popoverCards;
    // The menu-bar hint's title while its bubble shows under the status item.
    std::optional<std::string> hint;
    // The editor assistant's sidebar while it shows: its tab, its cards'
    // texts (the expanded one marked) and the fix-all row's label.
    struct Sidebar {
        std::string tab;
        std::vector<std::string> cards;
        std::optional<std::string> fixAll;
    };
    std::optional<Sidebar> sidebar;
    // This application's visible windows that have a title, front to back;
    // the onboarding's with the step it shows ("Onboarding at accessibility_3").
    std::vector<std::string> windows;
    // Every address the application has opened in the browser so far.
    std::vector<std::string> openedPages;
    // The smart reply's status, its card's questions with the chosen answers
    // ("Lunch? = Yes", "Table? = no answer") while the card shows them, where
    // the teaser stands (overlay points) and the text of the focused Mail message.
    std::string smartReply;
    std::vector<std::string> smartReplyQuestions;
    std::optional<platform::ui::Point> teaser;
    std::optional<std::string> mailText;
    // The AI cursor as an overlay window draws it: "hidden", "compact" or
    // "expanded", and while shown the centre of its head (global points,
    // top-left origin).
    std::string aiCursor = "hidden";
    std::optional<platform::ui::Point> aiCursorHead;

    static ApplicationSnapshot take();
    // Readable lines, one fact each, for the step's printout.
    std::vector<std::string> lines() const;
};

// A text for one report line: its line breaks written as "\\n".
std::string onOneLine(std::string_view text);

}  // namespace Scribora

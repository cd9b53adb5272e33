/*
 * Gathers what the application shows at one moment into a plain value, and renders that value as
 * report lines. take() asks the shared controllers through the helpers of the unnamed namespace:
 * some return the part they read, others fill the snapshot handed to them. lines() works on the
 * stored fields alone and asks no controller, so a snapshot can be printed or compared after the
 * application has moved on. The card's frame and the AI cursor's head are turned from
 * bottom-left-origin window frames into top-left-origin points by way of the primary screen's
 * height.
 */
#include "Scribora/demo/ApplicationSnapshot.hpp"

#include "Scribora/web-editor/EditorAssistantController.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "platform/foundation/Text.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/widget/WidgetController.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/ScreenOverlay.hpp"

#include <algorithm>
#include <set>
#include <sstream>

namespace Scribora {

namespace {

namespace ui = platform::ui;

// The primary screen's height, against which window frames (bottom-left
// origin) turn into points of the top-left-origin screen.
double primaryScreenHeight() {
    // AppKit lists the screen that holds the coordinate origin first, so front() is the primary
    // one and not the one with the focus. With no screen the height is 0, and the flipped
    // positions computed from it turn negative instead of failing.
    const auto screens = platform::appkit::Screen::screens();
    return screens.empty() ? 0 : screens.front().frame.height;
}

// Gives "10,20 300x18". The stream's default format keeps six significant digits and drops
// trailing zeros, so 12.5 stays "12.5" and 12.0 becomes "12".
std::string describe(const ui::Rect& rect) {
    std::ostringstream out;
    out << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    return out.str();
}

std::string describe(const ui::Point& point) {
    std::ostringstream out;
    out << point.x << "," << point.y;
    return out.str();
}

// Puts the total first and the kinds in brackets after it. lines() asks for this only when the
// status is "Matches".
std::string describe(const ProposalCounts& counts) {
    std::ostringstream out;
    out << counts.total() << " (grammar " << counts.grammar << ", style " << counts.style << ", punctuation "
        << counts.punctuation << ", other " << counts.other << ")";
    return out.str();
}

// The underlines as drawn, back from the focused display's overlay to global
// screen coordinates.
std::vector<ApplicationSnapshot::DrawnUnderline> drawnUnderlines() {
    // Without a focused display there is no conversion to undo, so the list comes back empty even
    // if underlines are still held.
    std::vector<ApplicationSnapshot::DrawnUnderline> drawn;
    const auto& display = ScreenOverlay::FocusElementGeometry::shared().focusDisplayGeometry.get();
    if (!display) return drawn;
    const auto& conversion = display->conversion;
    const auto& geometry = UnderlinesGeometry::shared();
    for (const auto& underline : geometry.underlines.get()) {
        ApplicationSnapshot::DrawnUnderline made;
        made.kind = std::string(underline.type.caseName());
        // An underline whose proposal can no longer be found is still reported with its kind and
        // rectangles; its text then stays empty and its location and length stay 0.
        if (const CorrectionProposal* proposal = geometry.proposalFor(underline)) {
            made.text = proposal->text;
            // The start is the place in the whole element, while only the length is taken from the
            // parsed range.
            made.location = static_cast<long>(proposal->absoluteElementLocation);
            made.length = static_cast<long>(proposal->parsedRange.length);
        }
        for (const auto& rect : underline.rects) {
            // Undoes the overlay's conversion, which adds the offset and then scales, so the
            // division has to come before the subtraction. With scale 2 and offsetX -100, an
            // overlay x of 300 becomes 300 / 2 + 100 = 250. Widths and heights are only scaled, as
            // an offset does not change a size. The scale must not be 0.
            made.rects.push_back({rect.x / conversion.scale - conversion.offsetX,
                                  rect.y / conversion.scale - conversion.offsetY, rect.width / conversion.scale,
                                  rect.height / conversion.scale});
        }
        drawn.push_back(std::move(made));
    }
    return drawn;
}

// The popover's cards by their identifiers, each once, top to bottom.
std::vector<std::string> shownPopoverCards(MenuBarExtraController& menuBar) {
    std::vector<std::string> cards;
    // The popover may have no content controller, or a view that is not a HostingView; both end in
    // an empty list.
    auto* content = menuBar.popover.contentViewController();
    auto* hosting = content ? dynamic_cast<platform::appkit::HostingView*>(content->view()) : nullptr;
    if (!hosting) return cards;
    std::set<std::string> seen;
    for (const auto& element : hosting->host().elements()) {
        const auto& id = element.identifier;
        // The size test leaves out an identifier that is just "View". The insertion has to stay
        // last in the condition: a hidden element then does not claim its identifier, and a
        // visible one with the same identifier further down is still listed.
        if (id.size() > 4 && id.ends_with("View") && !element.isHidden && seen.insert(id).second) cards.push_back(id);
    }
    return cards;
}

// The toolbox while the card shows it: its entries, or the chosen tool's
// card with the mode or target picked, its status and its result.
std::optional<std::string> shownToolbox(ProposalCardController& cards) {
    // The active proposal says what the card is about, the window whether it can be seen; the
    // toolbox is reported only when both hold.
    if (!cards.cardState.activeProposal->coreToolsMenuSentenceRanges() || !cards.window.isVisible()) return std::nullopt;
    auto* hosting = dynamic_cast<platform::appkit::HostingView*>(cards.window.contentView());
    if (!hosting) return std::nullopt;
    // Hidden elements are dropped once here, so the lookups below can ask for an identifier
    // without checking visibility again.
    std::vector<ui::Element> shown;
    for (const auto& element : hosting->host().elements())
        if (!element.isHidden) shown.push_back(element);
    const auto has = [&](const std::string& id) {
        return std::any_of(shown.begin(), shown.end(), [&](const ui::Element& e) { return e.identifier == id; });
    };
    // The first card found in this order names the line. If none of the three is visible, the loop
    // falls through to the list of the toolbox's entries.
    for (const char* kind : {"AIToolCardView", "CoreToolsParaphrasingCardView", "CoreToolsTranslationCardView"}) {
        if (!has(kind)) continue;
        std::string line = kind;
        // The picked mode or target is recognised by its value "selected" and printed by its
        // identifier, giving for instance "CoreToolsTranslationCardView german".
        for (const auto& element : shown)
            if (element.value == "selected") line += " " + element.identifier;
        const auto result = std::find_if(shown.begin(), shown.end(),
                                         [](const ui::Element& e) { return e.identifier == "CoreToolResultText"; });
        // The order decides what is printed when several of these are present: a refusal, an error
        // or the limit wins over a result text. "loading" is not read from the card; it is what
        // remains when none of the others is visible.
        if (has("TooManyRequestsView")) line += ", too many requests";
        else if (has("ToolBoxErrorView")) line += ", error";
        else if (has("CharacterLimitPremiumPromoView")) line += ", limit";
        else if (result != shown.end()) line += ", result \"" + result->text + "\"";
        else line += ", loading";
        return line;
    }
    // No tool is open, so the tappable elements that have an identifier are listed as the entries,
    // apart from the feedback button.
    std::string line = "toolbox with";
    for (const auto& element : shown)
        if (element.isTappable && !element.identifier.empty() && element.identifier != "feedback") line += " " + element.identifier;
    return line;
}

// What the widget's checking indicator reads out while its window shows.
std::optional<std::string> shownWidgetIndicator() {
    // A hidden window, a missing indicator and a hidden indicator all give no value, which lines()
    // prints as "hidden".
    auto& window = WidgetController::shared().widgetWindow();
    if (!window.isVisible()) return std::nullopt;
    const auto indicator = window.widgetView().host().find("CheckingIndicator");
    if (!indicator || indicator->isHidden) return std::nullopt;
    return indicator->label;
}

// The sidebar as its panel shows it.
std::optional<ApplicationSnapshot::Sidebar> shownSidebar() {
    auto& assistant = EditorAssistantController::shared();
    auto& panel = assistant.floatingWindow();
    if (!panel.isVisible()) return std::nullopt;
    ApplicationSnapshot::Sidebar sidebar;
    sidebar.tab = rawValue(assistant.assistantState().selectedTab.get());
    auto* hosting = dynamic_cast<platform::appkit::HostingView*>(panel.contentView());
    // The panel is visible but its content cannot be searched, so the sidebar is still reported,
    // with its tab alone.
    if (!hosting) return sidebar;
    auto& host = hosting->host();
    // Brings the host up to date before the searches, so that the elements found match the state
    // the tab was just read from.
    host.update();
    const auto cards = host.findAll(ui::Query::byIdentifier("EditorAssistantProposalCard"));
    const auto texts = host.findAll(ui::Query::byIdentifier("EditorAssistantProposalContext"));
    // Cards and texts come from two searches and are paired by index, which relies on both listing
    // them in the same order. The double bound stops at the shorter list.
    for (std::size_t i = 0; i < cards.size() && i < texts.size(); ++i) {
        // Hidden cards are skipped here and not filtered out beforehand, since removing them from
        // one list would shift the pairing with the other.
        if (cards[i].isHidden) continue;
        sidebar.cards.push_back("\"" + onOneLine(texts[i].text) + "\"" + (cards[i].value == "expanded" ? " (expanded)" : ""));
    }
    // When the row is not found, fixAll stays unset and lines() prints "fix all: none".
    if (const auto fixAll = host.find("EditorAssistantAcceptAllGrammarLabel")) sidebar.fixAll = fixAll->text;
    return sidebar;
}

// The titled windows on screen, front to back, the onboarding's with its step.
std::vector<std::string> shownWindows() {
    std::vector<std::string> shown;
    const auto& onboarding = OnboardingController::shared();
    for (auto* window : platform::appkit::Application::shared().orderedWindows()) {
        // The title is what names a window in the report, so windows without one are left out even
        // when visible.
        if (!window->isVisible() || window->title.empty()) continue;
        std::string named = window->title;
        // The step is added only to the onboarding's own window, matched by pointer, and only
        // while a step is active, because activeStep is dereferenced below.
        if (window == onboarding.onboardingWindow.get() && onboarding.activeStep) {
            named += " at " + rawValue(*onboarding.activeStep);
        }
        if (window == LaunchWindowController::shared().launchWindow.get()) {
            // This cast is unchecked: it relies on the launch window's content view being a
            // HostingView. A change of that view's type has to be matched here.
            auto& host = static_cast<platform::appkit::HostingView*>(window->contentView())->host();
            if (const auto launch = host.find("LaunchView")) named += " showing " + launch->value;
        }
        if (auto& settings = SettingsController::shared(); window == &settings.settingsWindow()) {
            named += " on " + rawValue(settings.viewModel().selectedTab.get());
        }
        shown.push_back(std::move(named));
    }
    return shown;
}

// Fills the smart reply's status, questions and teaser, and the text of the Mail message. Fields
// whose condition does not hold keep their defaults.
void takeSmartReply(ApplicationSnapshot& snapshot) {
    auto& smartReply = MailSmartReplyController::shared();
    const auto& status = smartReply.status.get();
    snapshot.smartReply = status.description();
    // The status can offer answers while the card shows something else, so the questions are
    // listed only if the card's active proposal is the smart reply. options() is read only in the
    // answerOptions case.
    const bool cardShown = std::holds_alternative<ProposalCardState::ActiveProposal::MailSmartReply>(
        ProposalCardController::shared().cardState.activeProposal->value());
    if (cardShown && status.is(SmartReplyStatus::Case::answerOptions)) {
        for (const auto& question : status.options()) {
            // Answers are kept by question id; a question without an entry is listed as "no
            // answer".
            const auto answer = smartReply.selectedAnswers->find(question.id);
            snapshot.smartReplyQuestions.push_back(question.question + " = " +
                                                   (answer == smartReply.selectedAnswers->end() ? "no answer" : answer->second));
        }
    }
    if (const auto offset = smartReply.teaserViewState->inlineTeaserOffset) {
        // The reported point lies 32 to the right of the teaser's offset and 12 below it: an
        // offset of 100,40 is reported as 132,52.
        snapshot.teaser = ui::Point{offset->x + 32, offset->y + 12};
    }
    if (const auto text = Checker::shared().getFullText("com.apple.mail")) {
        snapshot.mailText = platform::foundation::toUtf8(*text);
    }
}

// The AI cursor on the overlay of the screen it stands on (the others draw
// it outside their windows).
void takeAICursor(ApplicationSnapshot& snapshot) {
    // Every overlay window may hold a cursor element, so the loop looks for the one whose own area
    // contains the cursor's head and stops there. If none qualifies, aiCursor keeps its default
    // "hidden" and the head stays unset.
    for (const auto& window : ScreenOverlay::ScreenOverlay::shared().windows()) {
        if (!window->isVisible()) continue;
        auto& host = window->host();
        host.update();
        const auto cursor = host.find("AICursor");
        if (!cursor || cursor->isAccessibilityHidden) continue;
        const ui::Rect content = window->contentRect();
        const ui::Point head{cursor->frame.midX(), cursor->frame.midY()};
        // The head is in the window's own coordinates, so it is tested against a rectangle at 0,0
        // with the content's size, not against the content's place on the screen.
        if (!ui::Rect{0, 0, content.width, content.height}.contains(head)) continue;
        const auto expanded = host.find("UseAIButton");
        snapshot.aiCursor = expanded && !expanded->isAccessibilityHidden ? "expanded" : "compact";
        // Adds the window's top-left corner, flipped to a top-left origin, to the head. With a
        // primary height of 900 and content at x 1440, y 100, height 600, the top edge is 900 -
        // 700 = 200, so a head at 30,50 is reported as 1470,250.
        snapshot.aiCursorHead = ui::Point{content.x + head.x, primaryScreenHeight() - content.maxY() + head.y};
        return;
    }
}

}  // namespace

// Replaces each line feed by a backslash and an "n" and keeps every other byte. Going byte by byte
// is fine for UTF-8, where a line feed's value never occurs inside a longer character.
std::string onOneLine(std::string_view text) {
    std::string made;
    for (const char c : text) {
        if (c == '\n') made += "\\n";
        else made += c;
    }
    return made;
}

ApplicationSnapshot ApplicationSnapshot::take() {
    ApplicationSnapshot snapshot;
    auto& checker = Checker::shared();
    const auto& status = checker.status.get();
    snapshot.status = status.description();
    // The counts are stored whatever the status is; lines() decides whether to print them.
    snapshot.counts = status.available();
    if (const auto& language = checker.language.get()) snapshot.language = std::string(language->variantCode());
    snapshot.pause = checker.checkingPauseState->description();
    for (const auto& proposal : checker.correctionProposals.get()) snapshot.corrections.push_back(proposal.text);
    snapshot.underlines = drawnUnderlines();

    auto& cards = ProposalCardController::shared();
    // The proposal alone is not enough, since the state can hold one while the card's window is
    // hidden. The card's text and frame are set together, and lines() depends on that.
    if (const auto* shown = cards.cardState.activeProposal->correctionProposal(); shown && cards.window.isVisible()) {
        snapshot.card = shown->text;
        const auto frame = cards.window.frame();
        // The top edge is the screen's height less the frame's upper edge: with a height of 900, a
        // frame at y 500 that is 200 high gets y 900 - 700 = 200.
        snapshot.cardFrame = ui::Rect{frame.x, primaryScreenHeight() - frame.maxY(), frame.width, frame.height};
    }

    // The toolbox shares the card's window and its report line, so it is looked for only when no
    // correction is shown.
    if (!snapshot.card) snapshot.toolbox = shownToolbox(cards);

    snapshot.widget = shownWidgetIndicator();

    auto& menuBar = MenuBarExtraController::shared();
    const auto& picture = menuBar.iconImageView().image;
    snapshot.statusPicture = picture ? picture->name : "";
    // The status item may have no button; the title then stays empty and is left out of the line.
    if (auto* button = menuBar.statusItem().button()) snapshot.statusTitle = button->title;
    snapshot.popoverShown = menuBar.popover.isShown();
    if (snapshot.popoverShown) snapshot.popoverCards = shownPopoverCards(menuBar);
    auto& hints = MenuBarHintController::shared();
    if (hints.window.isVisible()) snapshot.hint = hints.hint.title.get();
    snapshot.windows = shownWindows();
    for (const auto& url : platform::appkit::Workspace::shared().openedURLs()) {
        snapshot.openedPages.push_back(url.absoluteString());
    }
    takeSmartReply(snapshot);
    snapshot.sidebar = shownSidebar();
    takeAICursor(snapshot);
    return snapshot;
}

// Writes the facts in a fixed order, so that two printouts can be compared line by line. Most
// absent facts get a word such as "none", "closed" or "hidden" in place of a missing line.
std::vector<std::string> ApplicationSnapshot::lines() const {
    std::vector<std::string> out;
    std::string checker = "checker: " + status;
    if (status == "Matches") checker += " " + describe(counts);
    checker += ", language " + language.value_or("none") + ", " + pause;
    out.push_back(checker);
    std::string listed = "corrections:";
    for (const auto& text : corrections) listed += " \"" + text + "\"";
    if (corrections.empty()) listed += " none";
    out.push_back(listed);
    for (const auto& underline : underlines) {
        std::string line = "underline \"" + underline.text + "\" (" + underline.kind + ") at";
        for (const auto& rect : underline.rects) line += " [" + describe(rect) + "]";
        out.push_back(line);
    }
    // cardFrame is dereferenced on the strength of card alone, so code that fills a snapshot by
    // hand has to set both.
    if (card) out.push_back("card: \"" + *card + "\" at [" + describe(*cardFrame) + "]");
    else out.push_back(toolbox ? "card: " + *toolbox : "card: closed");
    out.push_back("widget: " + widget.value_or("hidden"));
    std::string item = "status item: " + (statusPicture.empty() ? std::string("no picture") : statusPicture);
    if (!statusTitle.empty()) item += " \"" + statusTitle + "\"";
    out.push_back(item);
    if (popoverShown) {
        std::string popover = "popover: open with";
        for (const auto& card : popoverCards) popover += " " + card;
        out.push_back(popover);
    } else {
        out.push_back("popover: closed");
    }
    out.push_back(hint ? "hint: \"" + *hint + "\"" : "hint: none");
    if (sidebar) {
        std::string shown = "sidebar: " + sidebar->tab + " tab";
        // Only the writing tab prints the fix-all row and the cards; for another tab the line ends
        // after the tab's name.
        if (sidebar->tab == "writing") {
            shown += ", fix all: " + sidebar->fixAll.value_or("none") + ", cards:";
            for (const auto& card : sidebar->cards) shown += " " + card;
            if (sidebar->cards.empty()) shown += " none";
        }
        out.push_back(shown);
    } else {
        out.push_back("sidebar: hidden");
    }
    std::string shown = "windows:";
    for (const auto& window : windows) shown += " \"" + window + "\"";
    if (windows.empty()) shown += " none";
    out.push_back(shown);
    // Addresses can carry a token: only where they lead is printed.
    for (const auto& page : openedPages) out.push_back("opened: " + page.substr(0, page.find('?')));
    out.push_back("smart reply: " + smartReply);
    for (const auto& question : smartReplyQuestions) out.push_back("smart reply question: " + question);
    // The casts cut the fraction off, so 132.7 is printed as 132.
    out.push_back(teaser ? "teaser: at " + std::to_string(static_cast<int>(teaser->x)) + "," +
                               std::to_string(static_cast<int>(teaser->y))
                         : "teaser: hidden");
    // Unlike the facts above, an absent message text adds no line at all.
    if (mailText) out.push_back("mail: \"" + *mailText + "\"");
    std::string cursor = "ai cursor: " + aiCursor;
    if (aiCursorHead) cursor += " at " + describe(*aiCursorHead);
    out.push_back(cursor);
    return out;
}

}  // namespace Scribora

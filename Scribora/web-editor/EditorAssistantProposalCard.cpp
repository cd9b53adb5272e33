/*
 * Builds one suggestion card of the sidebar and carries out what the user does on it. body() draws
 * from two sources: the shared selected proposal, which says whether this card is the expanded
 * one, and a view state of its own with the hover flag and the picked replacement. Presses on
 * accept and ignore start applyFix() or ignore() as tasks on the main executor. Both look up the
 * checker's own proposal by the match's id, hand it to the correction helper and report the action
 * only after that, so an action that stops early is logged but not reported.
 */
#include "Scribora/web-editor/EditorAssistantProposalCard.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/RuleType.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/web-editor/EditorAssistantEvents.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Sleep.hpp"

namespace Scribora {

using namespace platform::ui;
namespace rt = platform::runtime;

namespace {

// Time between the scroll to a match and the second lookup in findCorrectionProposal(); a proposal
// that appears later than this is not found.
constexpr auto kProposalLookupDelay = std::chrono::milliseconds(500);
constexpr auto kMouseMoveDelay = std::chrono::milliseconds(16);

// Starts with no hover and no pick. selectedFix stays empty until the card is expanded with at
// least one fix value, and a collapse does not clear it, so the collapsed card goes on showing the
// earlier pick and its quick accept applies it.
struct ProposalCardViewState {
    bool isHovered = false;
    std::optional<std::string> selectedFix;
    bool operator==(const ProposalCardViewState&) const = default;
};

// An interrupted wait counts as finished.
rt::Task<void> sleepIgnoringCancellation(rt::Duration duration) {
    // Only the cancellation error is swallowed; another exception still reaches the awaiting
    // caller. After a cancellation the caller carries on at once with its next step, so a
    // cancelled task is not stopped here.
    try {
        co_await rt::sleep(duration);
    } catch (const rt::CancellationError&) {
    }
}

// Does nothing when none of our windows is key.
void resignKeyWindow() {
    if (auto* key = platform::appkit::Application::shared().keyWindow()) key->resignKey();
}

// A mouse move where the pointer is, so that the user's application and our
// hover state see the pointer again after a fix.
rt::Task<void> postMouseMoveAtPointer() {
    namespace quartz = platform::desktop;
    // AppKit measures y upwards from the bottom of the primary screen, the event services
    // downwards from its top, so y is mirrored at the height of the first screen: with a height of
    // 900, y = 200 becomes 700. Without a screen the value stays as read.
    auto location = platform::appkit::Event::mouseLocation();
    const auto screens = platform::appkit::Screen::screens();
    if (!screens.empty()) location.y = screens.front().frame.height - location.y;
    const auto event = quartz::CGEventCreateMouseEvent(nullptr, quartz::kCGEventMouseMoved, {location.x, location.y},
                                                       quartz::CGMouseButton::left);
    // Creating the event can fail and give null; the move is then left out, which does not affect
    // the fix already applied.
    if (!event) co_return;
    // The event already exists at this point, so it carries the pointer position from before the
    // wait.
    auto waiting = sleepIgnoringCancellation(kMouseMoveDelay);
    co_await waiting;
    // Posting at the HID tap puts the event in where hardware input enters, so it is routed like a
    // real move, to other applications as well as to ours.
    quartz::CGEventPost(quartz::CGEventTapLocation::hidEventTap, event);
}

}  // namespace

// For the context "I |has| a dog", the phrase "has" and the replacement "have", the marked text
// "|has|" is found at 2. The runs are "I ", "has" struck through, " have" in bold, and " a dog"
// from position 2 + 5 = 7 on. The pipes are part of the search, so an unmarked earlier occurrence
// of the same word is not taken for the match.
AttributedText editorAssistantContextText(const MXCore::TextError& match, const std::optional<std::string>& replacement) {
    const std::string& context = match.contextPhrase;
    const std::string marked = "|" + match.originalPhrase + "|";
    const auto at = context.find(marked);
    if (at == std::string::npos) return AttributedText(context);
    std::vector<TextRun> runs;
    if (at > 0) runs.push_back(TextRun{.text = context.substr(0, at)});
    runs.push_back(TextRun{.text = match.originalPhrase, .strikethrough = true});
    // An empty phrase marks a pure insertion ("||" in the context). Nothing is struck through
    // then, so no space is needed to part the old text from the new.
    const std::string spacer = match.originalPhrase.empty() ? "" : " ";
    runs.push_back(TextRun{.text = spacer + replacement.value_or(""),
                           .color = Color::asset("color-text-success-bold"),
                           .weight = FontWeight::bold});
    const auto after = at + marked.size();
    if (after < context.size()) runs.push_back(TextRun{.text = context.substr(after)});
    return AttributedText(std::move(runs));
}

// Entries without a value are dropped before the cut, so they do not use up a place: the values
// "a", none, "b", "c" give "a", "b", "c" and then "a", "b".
std::vector<std::string> EditorAssistantProposalCard::displayedFixes() const {
    std::vector<std::string> values;
    for (const auto& fix : coreProposal.fixes)
        if (fix.value) values.push_back(*fix.value);
    if (values.size() >= 3) values.resize(2);
    return values;
}

// A pick counts even when it is an empty string. Without one, the first entry of the full list
// decides, not displayedFixes(): for the values none, "its" an unpicked card has no replacement,
// while expanding it picks "its".
std::optional<std::string> EditorAssistantProposalCard::shownFix(const std::optional<std::string>& selectedFix) const {
    if (selectedFix) return selectedFix;
    if (coreProposal.fixes.empty()) return std::nullopt;
    return coreProposal.fixes.front().value;
}

// Compares ids and not whole matches, so the card stays expanded when its match is rebuilt with
// the same id but other details.
bool EditorAssistantProposalCard::isExpanded() const {
    const auto selected = selectedProposal.get();
    return selected && selected->id == coreProposal.id;
}

std::string EditorAssistantProposalCard::cardState() const { return isExpanded() ? "expanded" : "collapsed"; }

// The state is read once, so the source and the card type agree: an accept on an expanded card
// gives "accept_individual_expanded" and "expanded-card". It is the state at the time of the
// report, which follows the waits in applyFix() and ignore().
void EditorAssistantProposalCard::reportMatchAction(const std::string& action, const std::string& sourcePrefix) const {
    const std::string state = cardState();
    Tracker::Properties properties{{"action", action},
                                   {"actionSource", sourcePrefix + state},
                                   {"cardType", state + "-card"},
                                   {"gcLanguage", coreProposal.language.code},
                                   {"errorCategory", coreProposal.shortDescription},
                                   {"suggestionId", coreProposal.id}};
    // The editor's id is added only when a field has focus and that field has an id; otherwise the
    // property is absent rather than empty.
    const auto& focus = AXMonitor::shared().focus.get();
    if (focus && focus->id) properties["editorId"] = *focus->id;
    trackSuggestionCardInteraction(std::move(properties));
}

// Looks up by id twice at most. A hit on the first try returns without scrolling the user's text;
// the result of the second try is final, and the callers log an empty one and stop.
rt::Task<std::optional<CorrectionProposal>> EditorAssistantProposalCard::findCorrectionProposal() const {
    if (auto found = Checker::shared().correctionProposal(coreProposal.id)) co_return found;
    auto scrolling = MatchNavigationHelper::shared().scrollToMatch(coreProposal, false);
    co_await scrolling;
    // A cancellation only shortens this wait; the second lookup still takes place.
    auto waiting = sleepIgnoringCancellation(kProposalLookupDelay);
    co_await waiting;
    co_return Checker::shared().correctionProposal(coreProposal.id);
}

rt::Task<void> EditorAssistantProposalCard::applyFix(std::optional<std::string> selectedFix) const {
    resignKeyWindow();
    // Settled before the first wait, so a later pick on the card does not change what is applied.
    const auto replacement = shownFix(selectedFix);
    if (!replacement) {
        log.error("%s > no fixes in proposal", "applyFix()");
        co_return;
    }
    auto finding = findCorrectionProposal();
    const auto proposal = co_await finding;
    if (!proposal) {
        log.error("%s > could not get correction proposal", "applyFix()");
        co_return;
    }
    // The proposal comes from the checker, while the text comes from the card, converted to UTF-16
    // for the correction helper.
    auto applying = CorrectionHelper::shared().apply(*proposal, platform::foundation::toUtf16(*replacement));
    co_await applying;
    // Reached only when the correction has completed; an exception from it skips both the report
    // and the mouse move.
    reportMatchAction("accepted", "accept_individual_");
    auto moving = postMouseMoveAtPointer();
    co_await moving;
}

rt::Task<void> EditorAssistantProposalCard::ignore() const {
    auto finding = findCorrectionProposal();
    const auto proposal = co_await finding;
    if (!proposal) {
        log.error("%s > could not get correction proposal", "ignore()");
        co_return;
    }
    CorrectionHelper::shared().ignore(*proposal);
    reportMatchAction("ignored", "ignored_individual_");
}

// Needs just the phrase, so there is no lookup and no wait. The event is sent directly and carries
// none of the match details that reportMatchAction() adds.
void EditorAssistantProposalCard::addToUserDictionary() const {
    CorrectionHelper::shared().addToDictionary(coreProposal.originalPhrase);
    trackSuggestionCardInteraction({{"action", "add-to-dictionary"},
                                    {"actionSource", "clicked-add-to-dictionary"},
                                    {"cardType", cardState() + "-card"}});
}

// Setting the shared selection also collapses the card that was expanded before, since each card
// compares that one value with its own id.
void EditorAssistantProposalCard::toggleSelection(const Binding<std::optional<std::string>>& selectedFix) const {
    if (isExpanded()) {
        selectedProposal.set(std::nullopt);
        return;
    }
    selectedProposal.set(coreProposal);
    const auto fixes = displayedFixes();
    // Each expansion starts again from the first displayed fix, replacing an earlier pick. With no
    // fix value the pick is cleared.
    selectedFix.set(fixes.empty() ? std::nullopt : std::optional<std::string>(fixes.front()));
}

// Selected and unselected chips share padding, font and outline and differ only in colour, so a
// pick does not move the neighbouring chip. The outline takes no hits, which leaves the press to
// the button around the chip.
View EditorAssistantProposalCard::FixOptionView::body() const {
    return Text(fix)
        .font(Font::custom("OpenSans-Regular", 14))
        .foregroundColor(Color::asset(isSelected ? "color-brand-default" : "color-text-default"))
        .padding(EdgeInsets{4, 12, 4, 12})
        .background(isSelected ? ShapeStyle(Color::asset("color-brand-subtle")) : ShapeStyle(Color::clear()),
                    Shape::roundedRectangle(20))
        .overlay(Stroke(Shape::roundedRectangle(20),
                        Color::asset(isSelected ? "color-border-selected" : "color-border-bold"))
                     .allowsHitTesting(false));
}

View EditorAssistantProposalCard::body() const {
    // The closures below run after body() has returned, so they hold a copy of the card instead of
    // this.
    const EditorAssistantProposalCard card = *this;
    return WithState<ProposalCardViewState>({}, [card](Binding<ProposalCardViewState> state) {
        const bool expanded = card.isExpanded();
        const auto viewState = state.get();
        // A binding to the one field: writing through it leaves the hover flag alone, whereas
        // viewState is a snapshot for this drawing.
        const auto selectedFix = state.member(&ProposalCardViewState::selectedFix);
        const auto picked = viewState.selectedFix;
        // Button actions are plain functions and cannot wait, so the action's task is awaited
        // inside a spawned one. The handle is dropped: the press returns at once and nothing here
        // follows the outcome.
        const auto start = [card](auto action) {
            static_cast<void>(rt::spawn(rt::Executor::main(), [card, action]() -> rt::Task<void> {
                auto running = action(card);
                co_await running;
            }));
        };
        // Uses the pick from the same drawing as the context line, and applyFix() resolves it
        // through shownFix() too, so the replacement applied is the one shown.
        const auto startApply = [start, picked] {
            start([picked](const EditorAssistantProposalCard& c) { return c.applyFix(picked); });
        };
        const auto startIgnore = [start] { start([](const EditorAssistantProposalCard& c) { return c.ignore(); }); };

        const auto& match = card.coreProposal;
        ViewList rows;
        rows.push_back(HStack(VerticalAlignment::center, 8,
                              {Fill(Shape::circle(), RuleType(match).color().color()).frame(8, 8),
                               Text(match.displayTitle().value_or(localizedString("ErrorCardMatchTitleFallback")))
                                   .font(Font::custom("OpenSans-SemiBold", 12))
                                   .foregroundColor(Color::asset("color-text-default")),
                               Spacer()}));
        View context = Text(editorAssistantContextText(match, card.shownFix(picked)))
                           .font(Font::custom("OpenSans-Regular", 14))
                           .foregroundColor(Color::asset("color-text-default"))
                           .accessibilityIdentifier("EditorAssistantProposalContext")
                           .frame(FrameOptions{.maxWidth = kInfinity, .minHeight = 32, .alignment = Alignment::leading()});
        // An expanded card has its own row of actions, so the quick buttons are left out there.
        if (!expanded && viewState.isHovered) {
            // The backdrop is clear at the leading edge and opaque from a fifth of the width on,
            // so long text fades out under the buttons. The width is 32 + 24 + 8 + 24 = 88, which
            // makes it opaque from about 18, before the first icon at 32.
            const View quickButtons =
                HStack(VerticalAlignment::center, 8,
                       {Button(Image("icon_tick_outline").resizable().foregroundColor(
                                   Color::asset("color-semantic-success-default")),
                               startApply)
                            .buttonStyle(ButtonStyles::borderless())
                            .frame(24, 24)
                            .accessibilityIdentifier("icon_tick_outline"),
                        Button(Image("icon_bin").resizable().foregroundColor(Color::asset("color-icon-subtle")),
                               startIgnore)
                            .buttonStyle(ButtonStyles::borderless())
                            .frame(24, 24)
                            .accessibilityIdentifier("icon_bin")})
                    .padding(Edges::leading, 32)
                    .background(ShapeStyle(LinearGradient{{{Color::asset("color-bgnd-default").opacity(0), 0},
                                                           {Color::asset("color-bgnd-default"), 0.2},
                                                           {Color::asset("color-bgnd-default"), 1}},
                                                          UnitPoint::leading(),
                                                          UnitPoint::trailing()}));
            // An overlay takes no part in the layout, so the card keeps its size when the pointer
            // enters or leaves.
            context = context.overlay(quickButtons, Alignment::trailing());
        }
        rows.push_back(context);
        const auto fixes = card.displayedFixes();
        // A single fix gets no chip, as the context line already shows it. displayedFixes()
        // returns no more than two, so this covers longer lists too.
        if (expanded && fixes.size() == 2) {
            ViewList chips;
            for (const auto& fix : fixes) {
                // The action copies the fix because the list it comes from is gone by the time of
                // a press. The mark compares texts, and an empty pick equals none of them.
                chips.push_back(Button(FixOptionView{fix, picked == fix}.body(), [selectedFix, fix] {
                                    selectedFix.set(fix);
                                })
                                    .buttonStyle(ButtonStyles::plain())
                                    .accessibilityIdentifier("EditorAssistantFixOption")
                                    .accessibilityValue(picked == fix ? "selected" : ""));
            }
            chips.push_back(Spacer());
            rows.push_back(HStack(VerticalAlignment::center, 8, std::move(chips)));
        }
        if (expanded) {
            ViewList actions;
            actions.push_back(
                Button(HStack(VerticalAlignment::center, 4,
                              {Image("icon_check").resizable().frame(16, 16).foregroundColor(
                                   Color::asset("color-icon-inverse-default")),
                               Text(localizedString("EditorAssistantAccept"))}),
                       startApply)
                    .buttonStyle(PrimaryButton{ButtonSize::small, ButtonTheme::brand, false})
                    .fixedSize()
                    .accessibilityIdentifier("EditorAssistantAccept"));
            actions.push_back(
                Button(HStack(VerticalAlignment::center, 4,
                              {Image("icon_bin").resizable().frame(16, 16).foregroundColor(
                                   Color::asset("color-icon-default")),
                               Text(localizedString("EditorAssistantIgnore"))}),
                       startIgnore)
                    .buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::text, false})
                    .fixedSize()
                    .accessibilityIdentifier("EditorAssistantIgnore"));
            // Only a match with exactly this rule id offers the dictionary; its button calls
            // straight through, since adding a word does not wait.
            if (match.rule.id == "SPELLING_RULE") {
                actions.push_back(Button(Image("icon_dictionary").resizable().frame(24, 24).foregroundColor(
                                             Color::asset("color-icon-default")),
                                         [card] { card.addToUserDictionary(); })
                                      .buttonStyle(PlainButton{ButtonSize::small, ButtonTheme::text, false})
                                      .help(localizedString("EditorAssistantAddToDictionary"))
                                      .accessibilityIdentifier("EditorAssistantAddToDictionary"));
            }
            actions.push_back(Spacer());
            rows.push_back(HStack(VerticalAlignment::center, 8, std::move(actions)));
        }
        const bool outlined = expanded || viewState.isHovered;
        // One shape serves as background, outline and hit area, so taps count over the whole card,
        // gaps between the rows included, but not outside its rounded corners.
        const Shape surface = Shape::roundedRectangle(16, RoundedCornerStyle::continuous);
        View cardView = VStack(HorizontalAlignment::leading, 8, std::move(rows))
                            .padding(12)
                            .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()})
                            .background(Color::asset("color-bgnd-default"), surface)
                            .overlay(Stroke(surface, Color::asset(outlined ? "color-border-default"
                                                                           : "color-border-subtle"))
                                         .allowsHitTesting(false))
                            .contentShape(surface);
        if (expanded) cardView = cardView.shadow(Color::rgb(0, 0, 0, 0.33), 3, 0, 2);
        return cardView
            .onTapGesture([card, selectedFix] {
                // Collapsing and expanding ease in and out over 0.2 s.
                withAnimation(Animation::easeInOut(0.2), [&] { card.toggleSelection(selectedFix); });
            })
            .onHover([state](bool inside) {
                // Changes a copy of the current state and writes it back whole, which keeps the
                // picked fix. Writing a fresh state here would lose the pick on each hover.
                auto changed = state.get();
                changed.isHovered = inside;
                state.set(changed);
            })
            .accessibilityIdentifier("EditorAssistantProposalCard")
            .accessibilityValue(expanded ? "expanded" : "collapsed");
    });
}

}  // namespace Scribora

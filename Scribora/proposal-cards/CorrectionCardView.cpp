/*
 * Builds the card from a CorrectionProposal: replacement rows up to the limit, or the title and
 * message when there are none to show, then the action buttons. Each row splits its change into
 * pieces, and diffPartView() gives every piece its colour and box. A click on a row passes the
 * proposal and that row's replacement to acceptFromCard(). Ignore and Add to dictionary close the
 * card, call the shared CorrectionActions, then report the interaction, in that order.
 */
#include "Scribora/proposal-cards/CorrectionCardView.hpp"

#include "Scribora/focus-tracking/CorrectionActionButton.hpp"
#include "Scribora/proposal-cards/CardButtonTasks.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/CorrectionActions.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/proposal-cards/ReplacementDiff.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace Scribora {

using namespace platform::ui;
using platform::runtime::Task;

namespace {

constexpr const char* kSpellingRule = "SPELLING_RULE";

// Empty text counts as blank too, since all_of is true for an empty range; pieces() needs that to
// show an empty replacement as a deletion. Line breaks are not blank here.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

Font semiBold14() { return Font::custom("OpenSans-SemiBold", 14); }

}  // namespace

std::string moreActionLabel() {
    static const std::pair<const char*, const char*> kPlaceholders[] = {{"brand", "Scribora"}};
    std::string label = localizedString("ErrorCardActionMore");
    for (const auto& [key, value] : kPlaceholders) {
        const std::string placeholder = std::string("%{") + key + "}";
        // Each search resumes one past the last hit, so every occurrence is filled in: in "Ask
        // %{brand}" the hit is at 4, the text becomes "Ask Scribora", and the next search starts
        // at 5. The loop ends because the value does not contain its own placeholder.
        for (auto at = label.find(placeholder); at != std::string::npos; at = label.find(placeholder, at + 1))
            label.replace(at, placeholder.size(), value);
    }
    return label;
}

View CorrectionItemView::diffPartView(const std::string& text, std::optional<bool> removed) {
    // An unchanged piece also gives false here, so the colour choice below tests `removed` itself
    // first.
    const bool isRemoved = removed.value_or(false);
    const Color textColor = Color::asset(!removed ? "color-text-default"
                                                  : isRemoved ? "color-accent1-default" : "color-text-selected");
    const View piece = Text(text).font(semiBold14()).foregroundColor(textColor);
    // Counted in graphemes, so a letter with a combining accent is one. ", " has two and gets a
    // box; "the" has three and shows its change by colour alone.
    if (!removed || platform::foundation::graphemeCount(std::string_view(text)) > 2) return piece;
    const auto box = Shape::roundedRectangle(4, RoundedCornerStyle::continuous);
    return piece.padding(EdgeInsets{2, 4, 2, 4})
        .background(Color::asset(isRemoved ? "color-accent1-subtle" : "color-brand-subtle"))
        .clipShape(box)
        .overlay(Stroke(box, textColor, StrokeStyle{.lineWidth = 0.5}));
}

std::vector<CorrectionItemView::Piece> CorrectionItemView::pieces() const {
    const auto& diffs = correctionProposal.textDiffs;
    // Without engine diffs the row is a single piece: the old text as removed, or the whole
    // replacement as inserted. body() relies on there being exactly one.
    if (diffs.empty()) {
        // A replacement of nothing but blanks deletes the erroneous text.
        if (isBlank(replacement)) return {{correctionProposal.text, true}};
        return {{replacement, false}};
    }
    // The engine's diffs are those of the first replacement: each row shows its own.
    std::vector<Piece> result;
    for (auto& part : replacementDiff(correctionProposal.text, replacement)) {
        using Kind = ReplacementDiffPart::Kind;
        // Maps the three kinds to the optional: kept gives none, removed gives true, and inserted
        // gives false.
        const auto removed = part.kind == Kind::kept ? std::nullopt : std::optional(part.kind == Kind::removed);
        result.push_back({std::move(part.text), removed});
    }
    return result;
}

View CorrectionItemView::body() const {
    ViewList lines;
    if (category) {
        lines.push_back(Text(*category)
                            .font(Font::custom("OpenSans-Regular", 11))
                            .foregroundColor(Color::asset("color-text-subtle"))
                            .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}));
    }
    // The engine's diffs only decide between the two layouts; what is drawn comes from pieces() in
    // both.
    if (correctionProposal.textDiffs.empty()) {
        const auto piece = pieces().front();
        lines.push_back(diffPartView(piece.text, piece.removed)
                            .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}));
    } else {
        ViewList views;
        const auto all = pieces();
        // The index serves as the id because two pieces can have the same text, such as two
        // inserted commas.
        for (std::size_t i = 0; i < all.size(); ++i)
            views.push_back(diffPartView(all[i].text, all[i].removed).id(std::to_string(i)));
        lines.push_back(HStack(VerticalAlignment::center, 4, std::move(views)).lineLimit(1));
    }
    // Copied for the click handler, which can run after this struct is gone: the card's body()
    // makes each CorrectionItemView as a temporary.
    const auto proposal = correctionProposal;
    const auto text = replacement;
    return WithState<bool>(false, [lines, proposal, text](Binding<bool> hover) {
        const View label = VStack(HorizontalAlignment::leading, 6, lines)
                               .padding(EdgeInsets{4, 8, 8, 8})
                               .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()})
                               .contentShape(Shape::rectangle());
        // The Task is discarded, so the click handler neither waits for the replacement to be
        // written nor learns how it went.
        return Button(label, [proposal, text] { static_cast<void>(acceptFromCard(proposal, text)); })
            .buttonStyle(ButtonStyles::plain())
            .background(Color::asset(hover.get() ? "color-brand-subtle" : "color-bgnd-default"))
            .clipShape(Shape::roundedRectangle(4, RoundedCornerStyle::continuous))
            .onHover([hover](bool inside) { hover.set(inside); })
            .accessibilityIdentifier("CorrectionItemView");
    });
}

View CorrectionCardView::body() const {
    ViewList content;
    // A negative limit becomes 0 before the cast; cast directly, -1 would turn into the largest
    // size_t and let every replacement through.
    const auto limit = static_cast<std::size_t>(std::max(displayedSuggestionLimit, 0));
    // With a limit of 3, five replacements give 3 rows at most and a single one gives 1. Zero
    // means there are no replacements or the limit is 0, and the title and message take the place
    // of the rows.
    const auto shown = std::min(limit, proposal.replacements.size());
    if (shown == 0) {
        content.push_back(
            VStack(HorizontalAlignment::leading, 6,
                   {
                       Text(proposal.title)
                           .font(Font::custom("OpenSans-Regular", 11))
                           .foregroundColor(Color::asset("color-text-subtle"))
                           .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}),
                       Text(proposal.message)
                           .font(Font::custom("OpenSans-Regular", 14))
                           .multilineTextAlignment(TextAlignment::leading)
                           .lineLimit(3)
                           .frame(FrameOptions{.maxWidth = 400, .alignment = Alignment::leading()})
                           .fixedSize(false, true),
                   })
                .padding(EdgeInsets{4, 8, 8, 8}));
    }
    for (std::size_t n = 0; n < shown; ++n) {
        const auto& value = proposal.replacements[n].value;
        // An entry without a value gets no row but keeps its index, so the other ids don't shift:
        // if the second of three has no value, the rows have the ids 0 and 2.
        if (!value) continue;
        content.push_back(
            CorrectionItemView{proposal, *value, n == 0 ? std::optional(proposal.title) : std::nullopt}.body().id(
                std::to_string(n)));
    }
    // The button handlers capture this copy, not the view, so they still have the proposal after
    // the card is closed.
    const auto p = proposal;
    content.push_back(CorrectionActionButton{localizedString("ErrorCardActionIgnore"), ImageResource::iconBin(), [p] {
        ProposalCardController::shared().closeCard(false);
        CorrectionActions::shared().ignore(p);
        sendCardInteraction("ignored", "ignored_individual_expanded", p);
    }, Color::asset("color-icon-default")});
    // The rule is read from the engine's match, not from ruleId, so a proposal without a match
    // gets no dictionary button.
    if (proposal.coreProposal && proposal.coreProposal->rule.id == kSpellingRule) {
        content.push_back(CorrectionActionButton{localizedString("ErrorCardActionDictionary"), ImageResource::iconDictionary(), [p] {
            ProposalCardController::shared().closeCard(false);
            // The word added is the one the user wrote, not a replacement.
            CorrectionActions::shared().addToDictionary(p.text);
            sendCardInteraction("add-to-dictionary", "clicked-add-to-dictionary", p);
        }, Color::asset("color-icon-default")});
    }
    content.push_back(CorrectionActionButton{moreActionLabel(), ImageResource::iconLogo(), [] { static_cast<void>(openEditorAssistantFromCard()); },
                                       Color::asset("color-icon-default")});
    return VStack(HorizontalAlignment::leading, 2, std::move(content))
        .padding(4)
        .font(Font::custom("OpenSans-Regular", 14));
}

}  // namespace Scribora

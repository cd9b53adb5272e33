/*
 * Builds the card as a column: rows that apply a replacement when clicked, then three action
 * buttons. The card view chooses the replacements and the category and hands each to a row view,
 * which draws the header over the word diff. Click handlers hold their own copies of what they
 * need, since they run long after body() has returned. They act through the shared controller,
 * actions and settings, and the card closes before a correction is ignored or the recommendations
 * are turned off.
 */
#include "Scribora/proposal-cards/PremiumRecommendationCardView.hpp"

#include "Scribora/focus-tracking/CorrectionActionButton.hpp"
#include "Scribora/proposal-cards/CardButtonTasks.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/CorrectionActions.hpp"
#include "Scribora/proposal-cards/CorrectionCardView.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-store/SimpleDiff.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace Scribora {

using namespace platform::ui;
using platform::runtime::Task;

namespace {

// Lets a plain click handler, which cannot await, set off the recheck; the awaited task is kept in
// a local until it is done.
Task<void> recheck() {
    auto checking = CorrectionActions::shared().recheckFocusedField();
    co_await checking;
}

}  // namespace

View PremiumRecommendationProposalView::body() const {
    const Font header = Font::custom("OpenSans-Regular", 12);
    ViewList headerParts{Text(platform::foundation::uppercased(category)).font(header)};
    // The separator is added only together with the hint, so a header without one shows the
    // category alone. A long hint is held to one line and a width of 450.
    if (hint) {
        headerParts.push_back(Text(localizedString(" • ")).font(header));
        headerParts.push_back(Text(*hint)
                                  .font(Font::custom("OpenSans-Regular", 11))
                                  .foregroundColor(Color::asset("color-text-subtle"))
                                  .lineLimit(1)
                                  .frame(FrameOptions{.maxWidth = 450, .alignment = Alignment::leading()}));
    }
    const View change = Text(SimpleDiff::diff(platform::foundation::toUtf16(proposal.text),
                                              platform::foundation::toUtf16(replacement),
                                              Color::asset("color-brand-default")));
    const View label = VStack(HorizontalAlignment::leading, 6,
                              {
                                  HStack(VerticalAlignment::top, 0, std::move(headerParts))
                                      .foregroundColor(Color::asset("color-text-subtle")),
                                  change,
                              })
                           .padding(EdgeInsets{4, 8, 8, 8})
                           .contentShape(Shape::rectangle());
    // Copied because the row view is a temporary in the card's body(): a handler capturing `this`
    // would point at a destroyed object.
    const auto p = proposal;
    const auto text = replacement;
    // The hover flag belongs to the row and changes just its background; the label is built once,
    // outside the closure.
    return WithState<bool>(false, [label, p, text](Binding<bool> hover) {
        return Button(label, [p, text] { static_cast<void>(acceptFromCard(p, text)); })
            .buttonStyle(ButtonStyles::plain())
            .background(Color::asset(hover.get() ? "color-brand-subtle" : "color-bgnd-default"))
            .clipShape(Shape::roundedRectangle(4, RoundedCornerStyle::continuous))
            .onHover([hover](bool inside) { hover.set(inside); })
            .accessibilityIdentifier("PremiumRecommendationProposalView");
    });
}

View PremiumRecommendationCardView::body() const {
    ViewList content;
    // A negative limit counts as 0; cast directly, -1 would become a huge number and let all
    // replacements through. With a limit of 1 and three replacements, one is shown; with 0 the
    // card has buttons only.
    const auto limit = static_cast<std::size_t>(std::max(displayedSuggestionLimit, 0));
    const auto shown = std::min(limit, proposal.replacements.size());
    std::string category = localizedString("ErrorCardRecommendationTypeClarity");
    // The category name of the proposal's rule wins; the localized clarity label stands in when
    // there is no core proposal or its rule has no category.
    if (proposal.coreProposal && proposal.coreProposal->rule.category)
        category = proposal.coreProposal->rule.category->name;
    for (std::size_t n = 0; n < shown; ++n) {
        const auto& value = proposal.replacements[n].value;
        // A replacement without a value gives no row but keeps its position, so a row's id is its
        // index in the proposal's list.
        if (!value) continue;
        content.push_back(
            PremiumRecommendationProposalView{proposal, *value, category, proposal.title}.body().id(std::to_string(n)));
    }
    const auto p = proposal;
    // Closing resets the active proposal, so the steps after it work on the captured copy and not
    // on the card state.
    content.push_back(CorrectionActionButton{localizedString("ErrorCardActionIgnore"), ImageResource::iconBin(), [p] {
        ProposalCardController::shared().closeCard(false);
        CorrectionActions::shared().ignore(p);
        sendCardInteraction("ignored", "ignored_individual_expanded", p);
    }, Color::asset("color-icon-default")});
    // The setting is written before the recheck is set off, so that the recheck already finds the
    // recommendations turned off.
    content.push_back(CorrectionActionButton{localizedString("ErrorCardActionDisableRecommendations"), ImageResource::iconIgnore(), [p] {
        ProposalCardController::shared().closeCard(false);
        SettingsStore::shared().setShowPremiumRecommendations(false);
        static_cast<void>(recheck());
        sendCardInteraction("disabled_recommendations", "disabled_recommendations_individual_expanded", p);
    }, Color::asset("color-icon-default")});
    content.push_back(CorrectionActionButton{moreActionLabel(), ImageResource::iconLogo(), [] { static_cast<void>(openEditorAssistantFromCard()); },
                                       Color::asset("color-brand-default")});
    return VStack(HorizontalAlignment::leading, 2, std::move(content))
        .padding(4)
        .font(Font::custom("OpenSans-Regular", 14));
}

}  // namespace Scribora

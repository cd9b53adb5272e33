#include "Scribora/proposal-cards/ProposalCardView.hpp"

#include "Scribora/checking/RuleType.hpp"
#include "Scribora/mail-reply/MailSmartReplyView.hpp"
#include "Scribora/proposal-cards/CorrectionCardView.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardView.hpp"
#include "Scribora/proposal-cards/PremiumRecommendationCardView.hpp"
#include "Scribora/selection-tools/CoreToolsMenu.hpp"

namespace Scribora {

using namespace platform::ui;
using ActiveProposal = ProposalCardState::ActiveProposal;

ProposalCardView::ProposalCardView(ProposalCardState& state)
    : state(state), publications_(state.activeProposal.sink([this](const ActiveProposal& active) {
          paraphrasingStateIsStale_ = true;
          // A closed card is not drawn again before it opens: the toolbox
          // it showed ends here, not at the next drawing.
          if (!std::holds_alternative<ActiveProposal::CoreToolsMenu>(active.value())) coreToolsMenu_.reset();
      })) {}

ProposalCardView::~ProposalCardView() = default;

View ProposalCardView::card(const ActiveProposal& active) {
    if (!active.paraphrasingSentenceRange()) paraphrasingState_.reset();
    if (std::holds_alternative<ActiveProposal::CoreToolsMenu>(active.value())) {
        // One menu, with its chosen card, while the proposal stays a core-tools menu.
        if (!coreToolsMenu_) coreToolsMenu_ = std::make_shared<CoreToolsMenu>();
        return coreToolsMenu_->body();
    }
    coreToolsMenu_.reset();
    if (const auto* correction = active.correctionProposal()) {
        if (correction->type == RuleType::recommendation) return PremiumRecommendationCardView{*correction, 1}.body();
        return CorrectionCardView{*correction, 3}.body();
    }
    if (const auto* sentence = active.paraphrasingSentenceRange()) {
        if (paraphrasingStateIsStale_ || !paraphrasingState_) {
            paraphrasingState_ = ParaphrasingCardState::make(*sentence);
            paraphrasingStateIsStale_ = false;
        }
        return ParaphrasingCardView{ParaphrasingCardController::shared(), paraphrasingState_}
            .body()
            .accessibilityLabel("ProposalCardController")
            .accessibilityIdentifier("ProposalCardController");
    }
    if (std::holds_alternative<ActiveProposal::MailSmartReply>(active.value()))
        return MailSmartReplyView{MailSmartReplyController::shared()}.body();
    return EmptyView();
}

View ProposalCardView::body() {
    const ActiveProposal& active = state.activeProposal;
    const bool isMailSmartReply = std::holds_alternative<ActiveProposal::MailSmartReply>(active.value());
    ProposalCardState* cardState = &state;
    const View chrome =
        VStack({card(active)})
            .background(isMailSmartReply ? Color::material(Material::ultraThin) : Color::asset("color-bgnd-default"))
            .clipShape(Shape::roundedRectangle(isMailSmartReply ? 16 : 8, RoundedCornerStyle::continuous))
            .accessibilityIdentifier("ProposalCardController")
            .onHover([cardState](bool inside) { cardState->isCardHovered = inside; })
            // The card takes what its content needs before the spacer beside it.
            .layoutPriority(1);
    // Next to the text: at the top when the panel lies under it, else at the bottom.
    ViewList rows;
    if (!state.alignTop) rows.push_back(Spacer());
    rows.push_back(HStack(VerticalAlignment::center, std::nullopt, {chrome, Spacer()}));
    if (state.alignTop) rows.push_back(Spacer());
    return VStack(HorizontalAlignment::leading, std::nullopt, std::move(rows)).observe(state);
}

}  // namespace Scribora

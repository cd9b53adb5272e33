#include "Scribora/proposal-cards/ProposalCardView.hpp"

namespace Scribora {

platform::ui::View ProposalCardView::body() { return platform::ui::EmptyView().observe(state); }

}  // namespace Scribora

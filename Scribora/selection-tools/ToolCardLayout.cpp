/*
 * Builds the whole card from the state: the status picks the content and decides whether the
 * footer gets its copy and apply actions, and observe ties the result to the state.
 */
#include "Scribora/selection-tools/ToolCardLayout.hpp"

#include "Scribora/selection-tools/ActionFooter.hpp"
#include "Scribora/selection-tools/CoreToolCardState.hpp"
#include "Scribora/selection-tools/ToolCardContentView.hpp"
#include "Scribora/ui-components/ContentWithHeaderFooterLayout.hpp"

namespace Scribora {

using namespace platform::ui;

View ToolCardLayout::body() const {
    CoreToolCardState& state = cardState;
    const CoreToolStatus& status = state.status.get();
    View content = ToolCardContentView{status, showDiff, onShowResult, onShowAbsoluteCharacterLimitReached}.body().frame(
        FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity});
    ActionFooter footer{actionBack, nullptr, nullptr};
    if (status.is<CoreToolStatus::Proposal>()) {
        // state refers to the caller's object, not to a local, so these closures stay valid after
        // body() returns but need that object to outlive the card.
        footer.actionCopy = [&state] { state.copySuggestionToClipboard(); };
        footer.actionApply = [&state] { state.applySuggestion(); };
    }
    return ContentWithHeaderFooterLayout{content, header, footer.body(), Color::asset("color-bgnd-default")}.body().observe(state);
}

}  // namespace Scribora

#pragma once

// The paraphrasing card: the mode filter and sentence arrows, the body (the
// paraphrases, a progress indicator, a message or the premium teaser) and the
// footer with the logo, the upgrade prompt and the feedback link. A click on
// a paraphrase writes it in place of the sentence; its copy button puts it on
// the pasteboard.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>

namespace Scribora {

struct ParaphrasingCardView {
    // The widest the card gets, whatever the screen.
    static constexpr double kMaximumWidth = 500;

    ParaphrasingCardController& paraphrasingController;
    std::shared_ptr<ParaphrasingCardState> cardState;
    ObservableAccountStatus& account = ParaphrasingCardState::defaultAccount();

    platform::ui::View body() const;
    // A third of the main screen's width, at most 500; 1024 / 3 without a screen.
    static double width();

    struct SentenceNavigationView {
        ParaphrasingCardController& state;
        platform::ui::View body() const;
    };
};

// One paraphrase: the apply button with the words it adds highlighted, and
// the copy button.
struct ParaphrasingProposalView {
    ParaphrasingCardController& paraphrasingController;
    std::shared_ptr<ParaphrasingCardState> cardState;
    ParaphrasingProposal proposal;
    std::function<void()> applyAction;

    platform::ui::View body() const;
    // The apply event, then the apply action.
    void apply() const;
    void copy() const;
};

}  // namespace Scribora

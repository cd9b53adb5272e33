#pragma once

// The row of mode buttons at the top of the paraphrasing card: the first
// three offered modes as buttons, the others in an overflow menu. A pick sets
// the controller's filter, remembers the mode and tells the card.

#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"
#include "platform/ui/View.hpp"

#include <functional>

namespace Scribora {

struct ParaphrasingFilterView {
    // The modes shown as buttons; the rest go in the overflow menu.
    static constexpr std::size_t kButtonCount = 3;

    ParaphrasingCardController& paraphrasingController;
    std::shared_ptr<ParaphrasingCardState> cardState;
    std::function<void(const ParaphrasingMode&)> onSelect;

    platform::ui::View body() const;

    struct ModeSelectorButton {
        bool isActive = false;
        ParaphrasingMode mode;
        std::function<void()> action;

        platform::ui::View body() const;
    };

private:
    void pick(const ParaphrasingMode& mode, bool fromOverflow) const;
};

}  // namespace Scribora

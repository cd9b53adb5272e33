#pragma once

// The premium teaser that stands in a card's body for a premium-only mode,
// and the upgrade prompt of a card's footer. The settings window's premium
// views are not in this build: both show a placeholder named after them
// (the teaser names its mode, when it has one) and log that the views are not available.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "platform/ui/View.hpp"

#include <optional>

namespace Scribora {

struct PremiumTeaserView {
    std::optional<ParaphrasingMode> activeMode;  // none outside a paraphrasing card
    ObservableAccountStatus& accountController;

    platform::ui::View body() const;
};

struct UpgradeToPremiumFooter {
    platform::ui::View body() const;
};

}  // namespace Scribora

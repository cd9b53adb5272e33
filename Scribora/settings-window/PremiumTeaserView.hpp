#pragma once

// The invitations to the paid plan: the teaser that stands in a card's body
// for a premium-only mode (or, without a mode, in the selection tools), and
// the one-line upgrade prompt of the paraphrasing card's footer.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct PremiumTeaserView {
    std::optional<ParaphrasingMode> activeMode;  // none outside a paraphrasing card
    ObservableAccountStatus& accountController;

    // The localized-string keys of the headline and the description: the
    // mode's own pair, or the default one for no mode or a mode without one.
    struct TextKeys {
        const char* headline;
        const char* description;
    };
    static TextKeys textKeys(const std::optional<ParaphrasingMode>& mode);

    platform::ui::View body() const;
};

struct UpgradeToPremiumFooter {
    platform::ui::View body() const;
};

// Sends `clicked_go_premium_button` with `appID` and opens the upgrade page
// in the default browser.
void openPremiumUpgradePage(std::optional<std::string> appID);

}  // namespace Scribora

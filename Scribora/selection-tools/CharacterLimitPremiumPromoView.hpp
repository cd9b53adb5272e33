#pragma once

// The upgrade prompt for a user without premium whose selection is over the
// free character limit.

#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct CharacterLimitPremiumPromoView {
    std::string title;
    std::string description;
    std::optional<std::string> appBundleID;  // sent with the click

    platform::ui::View body() const;
};

}  // namespace Scribora

#pragma once

#include "platform/reactive/Published.hpp"

#include <optional>
#include <string>

namespace Scribora {

// The signed-in state the application's views watch. Each value announces a
// change to its observers before it is stored; a subscriber gets the current
// value, then every assignment, repeats included.
class ObservableAccountStatus : public platform::reactive::ObservableObject {
public:
    platform::reactive::Published<bool> isLoggedIn{*this, false};
    platform::reactive::Published<bool> isPremium{*this, false};
    // The account's e-mail address (never the full name); none while signed out.
    platform::reactive::Published<std::optional<std::string>> username{*this, std::nullopt};
};

}  // namespace Scribora

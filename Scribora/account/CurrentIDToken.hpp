#pragma once

#include <optional>
#include <string>

namespace Scribora {

// The signed-in user's ID token as last obtained from the identity service;
// none while nobody is signed in. The account writes it; the checking
// engine's set-up (on its own executor), the assistant and analytics read it.
// Never log it.
std::optional<std::string> currentIDToken();
void setCurrentIDToken(std::optional<std::string> token);

}  // namespace Scribora

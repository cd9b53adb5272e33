#pragma once

#include "MXCore/TextFieldError.hpp"

#include <string>

namespace Scribora {

// The message the user reads for a failed check, by the error's category.
std::string checkerErrorMessage(const MXCore::TextFieldError& error);

}  // namespace Scribora

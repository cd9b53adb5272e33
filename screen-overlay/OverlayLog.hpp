#pragma once

#include "platform/foundation/Logger.hpp"

#include <string>

namespace ScreenOverlay {

// Every type of this module logs under the module's subsystem, with its own
// name as the category.
inline platform::foundation::Logger overlayLogger(std::string category) {
    return platform::foundation::Logger("Screen Overlay", std::move(category));
}

}  // namespace ScreenOverlay

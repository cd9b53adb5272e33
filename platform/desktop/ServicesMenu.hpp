#pragma once

// The Services menu of the frontmost simulated application: the focused
// element's selection goes on a pasteboard of its own as plain text (none
// when nothing is selected) and this application's service runs with it.

#include "platform/appkit/Services.hpp"
#include "platform/desktop/Desktop.hpp"

#include <string>

namespace platform::desktop {

appkit::ServiceResult requestService(Desktop& desktop, const std::string& menuItemTitle);

}  // namespace platform::desktop

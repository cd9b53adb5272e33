#pragma once

// The standard main menu of an application (application menu, File, Edit,
// Window, Help), shaped by a scene's commands. Every item of a standard group
// carries the group's name as its identifier, the commands' buttons too.

#include "platform/appkit/Commands.hpp"
#include "platform/appkit/Menu.hpp"

#include <memory>
#include <string>

namespace platform::appkit {

std::string rawValue(CommandGroupPlacement placement);

std::shared_ptr<Menu> makeMainMenu(const std::string& applicationName, const Commands& commands = {});

}  // namespace platform::appkit

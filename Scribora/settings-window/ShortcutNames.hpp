#pragma once

// The application's global keyboard shortcuts, by name, with their default
// combinations. Each name is made on first use; making it stores the default
// while nothing is stored for it yet, so a shortcut the user cleared stays
// cleared.

#include "platform/services/KeyboardShortcuts.hpp"

namespace Scribora::ShortcutNames {

// Shift-Option-Command-L; only shown in the menu-bar popover, no handler.
const platform::services::KeyboardShortcuts::Name& openInEditor();
// Control-Option-P: opens the toolbox for the current selection.
const platform::services::KeyboardShortcuts::Name& paraphrasingOpen();
// Control-Option-C: opens or closes the correction card.
const platform::services::KeyboardShortcuts::Name& correctionOpen();

}  // namespace Scribora::ShortcutNames

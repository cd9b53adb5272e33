#pragma once

// Commands a scene declares to shape the main menu: each group names one of
// the standard menu groups and either replaces it or is placed before or
// after it. A group holds buttons, each a menu item with its action.

#include "platform/appkit/Menu.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::appkit {

// The standard groups of the main menu, in the menus that hold them.
enum class CommandGroupPlacement {
    appSettings,   // application menu: Settings…
    appTermination,  // application menu: Quit
    newItem,       // File: New
    importExport,  // File: (empty by default)
    pasteboard,    // Edit: Cut, Copy, Paste, Delete, Select All
    textEditing,   // Edit: Find
    help,          // Help: the application's help
};

struct CommandButton {
    std::string title;
    // A lower-case character; empty for none.
    std::string keyEquivalent;
    std::uint64_t modifiers = KeyModifiers::command;
    std::function<void()> action;
};

struct CommandGroup {
    enum class Position { replacing, before, after };

    Position position = Position::replacing;
    CommandGroupPlacement placement = CommandGroupPlacement::help;
    std::vector<CommandButton> buttons;

    static CommandGroup replacing(CommandGroupPlacement placement, std::vector<CommandButton> buttons) {
        return {Position::replacing, placement, std::move(buttons)};
    }
    static CommandGroup before(CommandGroupPlacement placement, std::vector<CommandButton> buttons) {
        return {Position::before, placement, std::move(buttons)};
    }
    static CommandGroup after(CommandGroupPlacement placement, std::vector<CommandButton> buttons) {
        return {Position::after, placement, std::move(buttons)};
    }
};

using Commands = std::vector<CommandGroup>;

}  // namespace platform::appkit

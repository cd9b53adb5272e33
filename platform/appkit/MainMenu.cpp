/*
 * Builds the main menu as a tree of Menu objects. makeMainMenu lists the sections of each menu,
 * makeMenu turns them into items with separators between them, and addGroup merges the scene's
 * commands into the standard groups. Fixed sections, such as the ones with About, Close or Undo,
 * get an empty identifier and ignore the commands. The commands are read only while the menu is
 * built, so a change to them shows up only in a newly made menu.
 */
#include "platform/appkit/MainMenu.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"

#include <variant>

namespace platform::appkit {

// addGroup stores these strings as item identifiers, so a new spelling changes what a search by
// identifier finds. A value outside the enumerators gives an empty string, the same identifier
// that fixed items carry.
std::string rawValue(CommandGroupPlacement placement) {
    switch (placement) {
        case CommandGroupPlacement::appSettings: return "appSettings";
        case CommandGroupPlacement::appTermination: return "appTermination";
        case CommandGroupPlacement::newItem: return "newItem";
        case CommandGroupPlacement::importExport: return "importExport";
        case CommandGroupPlacement::pasteboard: return "pasteboard";
        case CommandGroupPlacement::textEditing: return "textEditing";
        case CommandGroupPlacement::help: return "help";
    }
    return {};
}

namespace {

constexpr std::uint64_t kCommand = KeyModifiers::command;

// The action is copied into the callback, so the item does not depend on the button living on. The
// callback is set even when the button has no action: choosing such an item does nothing, yet
// perform() answers true.
std::shared_ptr<MenuItem> makeItem(const CommandButton& button, const std::string& identifier) {
    auto action = button.action;
    auto item = std::make_shared<MenuItem>(
        button.title, [action](MenuItem&) { if (action) action(); }, button.keyEquivalent);
    // Replaces the item's default mask of command, so a button with modifiers 0 really has none.
    item->keyEquivalentModifierMask = button.modifiers;
    item->identifier = identifier;
    return item;
}

// The standard items of a group, before the commands change them.
std::vector<CommandButton> standardItems(CommandGroupPlacement placement, const std::string& name) {
    switch (placement) {
        case CommandGroupPlacement::appSettings: return {{"Settings…", ",", kCommand, {}}};
        // The application is looked up when Quit is chosen, not when the menu is built.
        case CommandGroupPlacement::appTermination:
            return {{"Quit " + name, "q", kCommand, [] { Application::shared().terminate(); }}};
        case CommandGroupPlacement::newItem: return {{"New Window", "n", kCommand, {}}};
        // With no standard items, this section stays empty unless commands fill it, and makeMenu
        // then drops its separator.
        case CommandGroupPlacement::importExport: return {};
        case CommandGroupPlacement::pasteboard:
            return {{"Cut", "x", kCommand, {}},
                    {"Copy", "c", kCommand, {}},
                    {"Paste", "v", kCommand, {}},
                    {"Delete", "", 0, {}},
                    {"Select All", "a", kCommand, {}}};
        case CommandGroupPlacement::textEditing:
            return {{"Find…", "f", kCommand, {}}, {"Find Next", "g", kCommand, {}}};
        case CommandGroupPlacement::help: return {{name + " Help", "?", kCommand, {}}};
    }
    return {};
}

// A section of a menu: a standard group, or fixed items no command addresses.
using Section = std::variant<CommandGroupPlacement, std::vector<CommandButton>>;

// Adds the before groups, then the replacing groups or the standard items, then the after groups;
// within one position the order of `commands` holds. For newItem, a before group with A and an
// after group with B give A, New Window, B.
void addGroup(Menu& menu, CommandGroupPlacement placement, const std::string& name, const Commands& commands) {
    const std::string identifier = rawValue(placement);
    auto place = [&](CommandGroup::Position position) {
        for (const auto& group : commands)
            if (group.placement == placement && group.position == position)
                for (const auto& button : group.buttons) menu.addItem(makeItem(button, identifier));
    };
    place(CommandGroup::Position::before);
    bool replaced = false;
    // One replacing group is enough to suppress the standard items, even one without buttons,
    // which leaves the middle empty. Several replacing groups are placed one after another.
    for (const auto& group : commands)
        replaced = replaced || (group.placement == placement && group.position == CommandGroup::Position::replacing);
    if (replaced) {
        place(CommandGroup::Position::replacing);
    } else {
        for (const auto& button : standardItems(placement, name)) menu.addItem(makeItem(button, identifier));
    }
    place(CommandGroup::Position::after);
}

std::shared_ptr<MenuItem> makeMenu(const std::string& title, const std::vector<Section>& sections,
                                   const std::string& name, const Commands& commands) {
    auto menu = std::make_shared<Menu>(title);
    for (const auto& section : sections) {
        // The separator goes in before it is known whether the section yields anything. In a File
        // menu without commands, New Window, a separator and Close make 3 items; importExport then
        // brings only a separator, the count is 4 == 3 + 1, and the separator is taken out again.
        const auto before = menu->numberOfItems();
        if (before > 0) menu->addItem(MenuItem::separator());
        if (const auto* placement = std::get_if<CommandGroupPlacement>(&section)) {
            addGroup(*menu, *placement, name, commands);
        } else {
            for (const auto& button : std::get<std::vector<CommandButton>>(section))
                menu->addItem(makeItem(button, {}));
        }
        // An empty section leaves no separator behind.
        if (before > 0 && menu->numberOfItems() == before + 1) menu->removeItem(*menu->items().back());
    }
    // The parent menu holds items, not menus, so the finished menu hangs on an item of the same
    // title; paths such as "File", "Close" start from that title.
    auto item = std::make_shared<MenuItem>(title);
    item->submenu = menu;
    return item;
}

}  // namespace

std::shared_ptr<Menu> makeMainMenu(const std::string& name, const Commands& commands) {
    using P = CommandGroupPlacement;
    // Asks for the current application when the item is chosen, not while the menu is built.
    auto hide = [] { RunningApplication::current()->hide(); };
    auto main = std::make_shared<Menu>("Main Menu");

    auto application = makeMenu(name,
                                {std::vector<CommandButton>{{"About " + name, "", 0, {}}},
                                 P::appSettings,
                                 std::vector<CommandButton>{{"Services", "", 0, {}}},
                                 std::vector<CommandButton>{{"Hide " + name, "h", kCommand, hide}},
                                 P::appTermination},
                                name, commands);
    // The item is found by its title, so this string must stay the same as the one in the section
    // above.
    application->submenu->item("Services")->submenu = std::make_shared<Menu>("Services");
    main->addItem(application);
    main->addItem(makeMenu("File", {P::newItem, std::vector<CommandButton>{{"Close", "w", kCommand, {}}}, P::importExport},
                           name, commands));
    // Undo and Redo share the key "z" and differ only by shift; itemForKeyEquivalent tells them
    // apart because it compares the whole modifier mask.
    main->addItem(makeMenu("Edit",
                           {std::vector<CommandButton>{{"Undo", "z", kCommand, {}},
                                                       {"Redo", "z", kCommand | KeyModifiers::shift, {}}},
                            P::pasteboard, P::textEditing},
                           name, commands));
    main->addItem(makeMenu("Window", {std::vector<CommandButton>{{"Minimize", "m", kCommand, {}}, {"Zoom", "", 0, {}}}},
                           name, commands));
    main->addItem(makeMenu("Help", {P::help}, name, commands));
    return main;
}

}  // namespace platform::appkit

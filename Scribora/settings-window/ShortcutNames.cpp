/*
 * Holds each name in a function-local static and returns a reference to it, so callers share one
 * object and may keep the reference for as long as the program runs.
 */
#include "Scribora/settings-window/ShortcutNames.hpp"

namespace Scribora::ShortcutNames {

namespace {

using platform::services::KeyboardShortcut;
using platform::services::KeyboardShortcuts;
namespace Flag = platform::services::ModifierFlag;

// Virtual key codes of the ANSI layout.
constexpr std::uint16_t kKeyL = 37;
// A virtual key code means a key's position, not its letter, so another keyboard layout may print
// a different letter there.
constexpr std::uint16_t kKeyP = 35;
constexpr std::uint16_t kKeyC = 8;

}  // namespace

const KeyboardShortcuts::Name& openInEditor() {
    static const KeyboardShortcuts::Name name("OpenInEditorShortcut",
                                              KeyboardShortcut{kKeyL, Flag::command | Flag::option | Flag::shift});
    return name;
}

const KeyboardShortcuts::Name& paraphrasingOpen() {
    // The raw string is also sent as shortcut_name in tracking events.
    static const KeyboardShortcuts::Name name("Paraphrasing_Open", KeyboardShortcut{kKeyP, Flag::control | Flag::option});
    return name;
}

const KeyboardShortcuts::Name& correctionOpen() {
    static const KeyboardShortcuts::Name name("Correction_Open", KeyboardShortcut{kKeyC, Flag::control | Flag::option});
    return name;
}

}  // namespace Scribora::ShortcutNames

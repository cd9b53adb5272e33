/*
 * Registers a change handler for its lifetime that notes each shortcut change, and drives
 * shortcuts through the static KeyboardShortcuts functions.
 */
#include "testing/RecordingKeyboardShortcuts.hpp"

namespace test_support {

using platform::services::KeyboardShortcut;
using platform::services::KeyboardShortcuts;

RecordingKeyboardShortcuts::RecordingKeyboardShortcuts() {
    // Must come before adding the handler below, which it would otherwise remove too.
    KeyboardShortcuts::removeAllHandlers();
    token_ = KeyboardShortcuts::addChangeHandler(
        [this](const std::string& name, const std::optional<KeyboardShortcut>& shortcut) {
            changes_.emplace_back(name, shortcut);
        });
}

// The handler captures this object, so it must be gone before `changes_` is.
RecordingKeyboardShortcuts::~RecordingKeyboardShortcuts() { KeyboardShortcuts::removeAllHandlers(); }

void RecordingKeyboardShortcuts::set(const KeyboardShortcuts::Name& name, KeyboardShortcut shortcut) {
    KeyboardShortcuts::setShortcut(shortcut, name);
}

void RecordingKeyboardShortcuts::clear(const KeyboardShortcuts::Name& name) {
    KeyboardShortcuts::setShortcut(std::nullopt, name);
}

bool RecordingKeyboardShortcuts::press(const KeyboardShortcuts::Name& name) {
    const auto current = KeyboardShortcuts::getShortcut(name);
    if (!current) return false;
    // As a key does: down, then up.
    const bool down = KeyboardShortcuts::simulateKeyDown(*current);
    // Both results are taken before the `||`, so a handled key-down cannot skip the key-up.
    const bool up = KeyboardShortcuts::simulateKeyUp(*current);
    return down || up;
}

}  // namespace test_support

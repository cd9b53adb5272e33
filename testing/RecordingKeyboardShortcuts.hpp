#pragma once

#include "platform/services/KeyboardShortcuts.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The keyboard-shortcut recorder as a test drives it: for its lifetime it
// notes every combination recorded or cleared, and lets the test set, clear
// and press a name's shortcut as the user would. It starts and ends with no
// handlers registered. The combinations themselves live in the standard
// defaults, so a TemporaryHome gives every test fresh ones.
class RecordingKeyboardShortcuts {
public:
    using Change = std::pair<std::string, std::optional<platform::services::KeyboardShortcut>>;

    RecordingKeyboardShortcuts();
    ~RecordingKeyboardShortcuts();
    RecordingKeyboardShortcuts(const RecordingKeyboardShortcuts&) = delete;
    RecordingKeyboardShortcuts& operator=(const RecordingKeyboardShortcuts&) = delete;

    void set(const platform::services::KeyboardShortcuts::Name& name, platform::services::KeyboardShortcut shortcut);
    void clear(const platform::services::KeyboardShortcuts::Name& name);
    // Presses the name's current combination, key-down then key-up; false
    // when it has none or no handler ran.
    bool press(const platform::services::KeyboardShortcuts::Name& name);

    // Every change since this recorder was made, in order.
    const std::vector<Change>& changes() const { return changes_; }

private:
    int token_;
    std::vector<Change> changes_;
};

}  // namespace test_support

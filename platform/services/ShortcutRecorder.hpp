#pragma once

// The recorder control of one shortcut name: it shows the name's combination
// (or a prompt when there is none) and a clear button. A click starts
// recording: the next key-down with Control, Option or Command (or a
// function key) becomes the combination, Escape cancels. Every control
// redraws on any change of a combination or of the recording.
//
// Identifiers: "ShortcutRecorder.<raw name>" for the control, with
// ".clear" appended for its clear button.

#include "platform/services/KeyboardShortcuts.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <optional>

namespace platform::services {

struct ShortcutRecorder {
    static constexpr double kWidth = 150;
    static constexpr double kHeight = 24;

    KeyboardShortcuts::Name name;
    // Runs after the recorder stored a recorded combination, or none when
    // the user cleared it.
    std::function<void(const std::optional<KeyboardShortcut>&)> onChange;

    ui::View body() const;
    operator ui::View() const { return body(); }

    static std::string identifier(const KeyboardShortcuts::Name& name);
};

}  // namespace platform::services

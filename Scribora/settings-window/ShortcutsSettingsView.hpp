#pragma once

// The Shortcuts tab: a recorder row for the paraphrasing shortcut, then one
// for the correction shortcut. A recorded or cleared combination is stored
// by the recorder at once and reported to analytics.

#include "platform/services/KeyboardShortcuts.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Scribora {

// The recorder control of one name with its explanation below it.
struct ShortcutRecorderView {
    platform::services::KeyboardShortcuts::Name shortcutName;
    std::optional<std::string> subtitle;  // already localized
    std::function<void(const std::optional<platform::services::KeyboardShortcut>&)> onChange;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct ShortcutsSettingsView {
    double contentWidth = 480;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora

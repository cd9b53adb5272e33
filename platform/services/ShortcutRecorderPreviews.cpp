// The recorder control without a combination, with one, and recording.

#include "platform/services/ShortcutRecorder.hpp"
#include "platform/ui/Preview.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace platform::services {
namespace {

// The previews store combinations: on a home of their own, never the user's.
void useShortcutRecorderPreviewHome() {
    // The static initializer runs once per process, so all previews share one folder. The process
    // id in its name keeps two preview processes apart.
    static const bool once = [] {
        const auto root =
            std::filesystem::temp_directory_path() / ("scribora-shortcut-recorder-preview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        ::setenv("SCRIBORA_HOME", root.c_str(), 1);
        return true;
    }();
    (void)once;
}

ui::Preview shortcutRecorderPreview(std::string state, void (*prepare)(const KeyboardShortcuts::Name&)) {
    // The work waits inside the closure until the preview is built; registering it alone changes
    // neither the environment nor a shortcut.
    return {"services.shortcut-recorder." + state, [state, prepare] {
                // The home has to be set before the first use of KeyboardShortcuts below, or the
                // combination could be stored elsewhere.
                useShortcutRecorderPreviewHome();
                // Each state has its own name, such as "Preview_set", so the combination stored
                // for one preview does not show up in another.
                const KeyboardShortcuts::Name name("Preview_" + state);
                prepare(name);
                return ui::View(ShortcutRecorder{name, nullptr})
                    .padding(12)
                    .background(ui::Color::windowBackground());
            }};
}

// Clearing first makes the preview independent of what was stored under this name before.
const ui::PreviewRegistration kShortcutRecorderEmpty{shortcutRecorderPreview(
    "empty", [](const KeyboardShortcuts::Name& name) { KeyboardShortcuts::setShortcut(std::nullopt, name); })};
const ui::PreviewRegistration kShortcutRecorderSet{shortcutRecorderPreview("set", [](const KeyboardShortcuts::Name& name) {
    KeyboardShortcuts::setShortcut(KeyboardShortcut{35, ModifierFlag::control | ModifierFlag::option}, name);
})};
const ui::PreviewRegistration kShortcutRecorderRecording{shortcutRecorderPreview(
    "recording", [](const KeyboardShortcuts::Name& name) { KeyboardShortcuts::startRecording(name, nullptr); })};

}  // namespace
}  // namespace platform::services

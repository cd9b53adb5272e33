#pragma once

// The key-down handlers of the two global shortcuts, each running its
// settings-controller action in a main-actor task.

#include <functional>
#include <string>

namespace Scribora {

inline constexpr const char* kParaphrasingOpenShortcut = "Paraphrasing_Open";
inline constexpr const char* kCorrectionOpenShortcut = "Correction_Open";

std::function<void()> paraphrasingShortcutHandler();
std::function<void()> correctionShortcutHandler();

// Registers both handlers with the shortcut recorder; answers whether a
// recorder exists in this build.
bool registerShortcutHandlers();

}  // namespace Scribora

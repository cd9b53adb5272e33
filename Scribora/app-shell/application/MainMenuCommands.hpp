#pragma once

// The commands of the application's settings scene: they replace the
// Settings, New and Help groups of the main menu and add Paste as Plain Text
// after the pasteboard group, Open before import/export and Find before the
// text-editing group. Every action returns at once; the work runs on the main
// actor later, except Help, which opens the help centre right away.

#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/appkit/Commands.hpp"

namespace Scribora {

struct MainMenuCommands {
    SettingsController& settingsController;

    platform::appkit::Commands body() const;
    operator platform::appkit::Commands() const { return body(); }
};

}  // namespace Scribora

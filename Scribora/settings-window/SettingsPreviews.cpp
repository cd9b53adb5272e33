// The settings window with each tab selected, as the desktop draws it.

#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/desktop/WindowPicture.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Preview.hpp"

#include <chrono>

namespace Scribora {
namespace {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

ui::Preview settingsPreview(SettingsTab tab) {
    return {"settings.window." + rawValue(tab), [tab] {
                // The window comes up as it does for a user, on a clock of its own.
                runtime::TestLoop loop;
                (void)runtime::spawn(runtime::Executor::main(), [tab]() -> runtime::Task<void> {
                    auto showing = SettingsController::shared().showSettings(tab);
                    co_await showing;
                });
                loop.advance(std::chrono::milliseconds(100));
                loop.runUntilIdle();
                return ui::Image(platform::desktop::windowPicture(SettingsController::shared().settingsWindow()));
            }};
}

const ui::PreviewRegistration kSettingsGeneral{settingsPreview(SettingsTab::general)};
const ui::PreviewRegistration kSettingsLanguages{settingsPreview(SettingsTab::languages)};
const ui::PreviewRegistration kSettingsShortcuts{settingsPreview(SettingsTab::shortcuts)};
const ui::PreviewRegistration kSettingsApps{settingsPreview(SettingsTab::apps)};
const ui::PreviewRegistration kSettingsAdvanced{settingsPreview(SettingsTab::advanced)};

}  // namespace
}  // namespace Scribora

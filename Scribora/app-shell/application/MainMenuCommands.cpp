#include "Scribora/app-shell/application/MainMenuCommands.hpp"

#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "Scribora/web-editor/EditorScriptMessages.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace {

using platform::appkit::CommandButton;
using platform::appkit::CommandGroup;
using platform::appkit::CommandGroupPlacement;
using platform::appkit::KeyModifiers;
using platform::runtime::Task;

constexpr auto kCommand = KeyModifiers::command;

Task<void> showGeneralSettings(SettingsController* controller) {
    auto shown = controller->showSettings(SettingsTab::general);
    co_await shown;
}

Task<void> openEditor() {
    EditorController::shared().openEditor();
    co_return;
}

Task<void> pasteAsPlainText() {
    auto pasted = EditorController::shared().pasteAndMatchStyle();
    co_await pasted;
}

Task<void> openFile() {
    // The open panel is shown from a task of its own, after the menu has closed.
    runMainActorTask([]() -> Task<void> {
        auto opened = EditorController::shared().showOpenFilePanel();
        co_await opened;
    });
    co_return;
}

Task<void> findInEditor() {
    auto& editor = EditorController::shared();
    if (editor.editorViewController->hasWebView())
        editor.editorViewController->sendMessage(EditorScriptDefaultRequest(EditorScriptRequestCommand::SEARCH));
    co_return;
}

}  // namespace

platform::appkit::Commands MainMenuCommands::body() const {
    SettingsController* controller = &settingsController;
    return {
        CommandGroup::replacing(CommandGroupPlacement::appSettings,
                                {CommandButton{Strings::MainMenuSettings(), ",", kCommand,
                                               [controller] {
                                                   runMainActorTask([controller]() -> Task<void> {
                                                       runMainActorTask([controller] { return showGeneralSettings(controller); });
                                                       co_return;
                                                   });
                                               }}}),
        CommandGroup::replacing(CommandGroupPlacement::newItem,
                                {CommandButton{Strings::MainMenuNew(), "n", kCommand, [] { runMainActorTask(openEditor); }}}),
        // The catalogue has no title of its own for pasting as plain text.
        CommandGroup::after(CommandGroupPlacement::pasteboard,
                            {CommandButton{Strings::MainMenuNew(), "v",
                                           kCommand | KeyModifiers::option | KeyModifiers::shift,
                                           [] { runMainActorTask(pasteAsPlainText); }}}),
        CommandGroup::before(CommandGroupPlacement::importExport,
                             {CommandButton{Strings::MainMenuOpen(), "o", kCommand, [] { runMainActorTask(openFile); }}}),
        CommandGroup::before(CommandGroupPlacement::textEditing,
                             {CommandButton{Strings::MainMenuFind(), "f", kCommand, [] { runMainActorTask(findInEditor); }}}),
        CommandGroup::replacing(CommandGroupPlacement::help,
                                {CommandButton{Strings::MainMenuHelp(), "", 0,
                                               [] { (void)platform::appkit::Workspace::shared().open(AppConstants::helpCenterURL()); }}}),
    };
}

}  // namespace Scribora

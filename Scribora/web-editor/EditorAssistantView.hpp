#pragma once

// The sidebar's root view: the title bar over the writing tab and, from
// macOS 14 on, the tab switcher and the chat tab (behind the chat-storage
// agreement until the user agrees). Both tabs stay in the tree; only the
// selected one is opaque, so switching keeps the chat's page.

#include "Scribora/web-editor/EditorAssistantState.hpp"
#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "platform/ui/View.hpp"

#include <memory>

namespace Scribora {

class EditorAssistantController;

struct EditorAssistantView {
    std::shared_ptr<EditorAssistantState> assistantState;
    EditorAssistantController* editorAssistantController = nullptr;
    std::shared_ptr<StoredBoolSetting> hasAgreedToChatHistoryStorage;

    platform::ui::View body() const;
};

}  // namespace Scribora

#pragma once

// The row of the sidebar's two tab buttons, the chat first.

#include "Scribora/web-editor/EditorAssistantTab.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct EditorAssistantTabSwitcher {
    platform::ui::Binding<EditorAssistantTab> selectedTab;

    platform::ui::View body() const;

    struct TabButton {
        EditorAssistantTab tab;
        platform::ui::Binding<EditorAssistantTab> selectedTab;

        // Selects the tab (even the selected one) and reports the press.
        void press() const;
        platform::ui::View body() const;
    };
};

}  // namespace Scribora

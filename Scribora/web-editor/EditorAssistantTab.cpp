/*
 * Converts tabs to their raw text and back; parsing compares against rawValue(), so it accepts
 * exact, case-sensitive text only.
 */
#include "Scribora/web-editor/EditorAssistantTab.hpp"

namespace Scribora {

std::string rawValue(EditorAssistantTab tab) { return tab == EditorAssistantTab::writing ? "writing" : "aiChat"; }

std::optional<EditorAssistantTab> editorAssistantTab(std::string_view text) {
    for (const auto tab : kAllEditorAssistantTabs)
        if (rawValue(tab) == text) return tab;
    return std::nullopt;
}

}  // namespace Scribora

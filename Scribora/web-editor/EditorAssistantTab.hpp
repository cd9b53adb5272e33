#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

// The sidebar's tabs, in their order; the raw values are what settings and
// identifiers carry.
enum class EditorAssistantTab { writing, aiChat };

inline constexpr std::array<EditorAssistantTab, 2> kAllEditorAssistantTabs{EditorAssistantTab::writing,
                                                                          EditorAssistantTab::aiChat};

std::string rawValue(EditorAssistantTab tab);
// None for any other text.
std::optional<EditorAssistantTab> editorAssistantTab(std::string_view rawValue);

}  // namespace Scribora

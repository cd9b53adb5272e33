#pragma once

// What the sidebar's views share: the tab shown and the proposal the user
// picked in the writing tab. Owned by the sidebar's controller. Main thread only.

#include "MXCore/TextError.hpp"
#include "Scribora/web-editor/EditorAssistantTab.hpp"
#include "platform/reactive/Published.hpp"

#include <optional>

namespace Scribora {

class EditorAssistantState : public platform::reactive::ObservableObject {
public:
    platform::reactive::Published<EditorAssistantTab> selectedTab{*this, EditorAssistantTab::writing};
    // Set by a card of the writing tab, cleared when the sidebar hides.
    platform::reactive::Published<std::optional<MXCore::TextError>> selectedProposal{*this, std::nullopt};
};

}  // namespace Scribora

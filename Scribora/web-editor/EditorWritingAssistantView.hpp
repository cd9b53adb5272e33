#pragma once

// The sidebar's writing tab: the focused field's proposals as cards under the
// fix-all row, a placeholder while the first check runs, and a picture when
// there is nothing to fix. Picking a card brings its match into view in the
// user's application and makes it the overlay's active correction.

#include "Scribora/web-editor/EditorAssistantState.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/View.hpp"

#include <memory>

namespace Scribora {

// Keeps the user's application in step with the card the user picks, while
// the list is shown.
class EditorAssistantSelectionSync : public platform::reactive::ObservableObject {
public:
    explicit EditorAssistantSelectionSync(std::shared_ptr<EditorAssistantState> state);

    void selectionDidChange(const std::optional<MXCore::TextError>& selected);

private:
    std::shared_ptr<EditorAssistantState> state_;
    platform::reactive::CancellableSet subscriptions_;
};

struct EditorWritingAssistantView {
    std::shared_ptr<EditorAssistantState> assistantState;

    platform::ui::View body() const;
};

}  // namespace Scribora

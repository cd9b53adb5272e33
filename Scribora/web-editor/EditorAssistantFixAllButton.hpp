#pragma once

// The writing tab's fix-all row: how many regular fixes the last check found
// and one button that applies them all at once, without asking.

#include "Scribora/checking/CheckerStatus.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/View.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class EditorAssistantFixAllButtonViewModel : public platform::reactive::ObservableObject {
public:
    // Follows the checker's status on the main loop for as long as it lives.
    EditorAssistantFixAllButtonViewModel();

    // The count a status leaves: style, punctuation, grammar and other of
    // the available proposals; none while a check runs (the count stays).
    static std::optional<int> countAfter(const CheckerStatus& status);

    platform::reactive::Published<int> regularErrorCount{*this, 0};

private:
    platform::reactive::CancellableSet cancellables_;
};

struct EditorAssistantFixAllButton {
    platform::foundation::Logger log;
    // Owned by the writing tab.
    EditorAssistantFixAllButtonViewModel& viewModel;

    // The count in decimal up to 99, else "99+".
    static std::string countText(int count);
    // The label with its highlighted part in the error colour.
    static platform::ui::AttributedText label(int count);
    // Applies every fix, then reports it.
    static void fixAll();

    platform::ui::View body() const;
};

}  // namespace Scribora

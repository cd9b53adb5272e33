#pragma once

// The chat tab's content: hosts one AIChatViewController, made when the tab
// first shows and kept while it stays; each evaluation hands it the delegate.

#include "Scribora/web-editor/AIChatDelegate.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/ui/View.hpp"

#include <memory>

namespace Scribora {

class AIChatState;

struct AIChatRepresentable {
    platform::appkit::WeakRef<AIChatDelegate> aiChatDelegate;

    platform::ui::View body() const;

    // The loading state of the chat the tab last made; none before (the
    // scenario runner's reports name it).
    static std::shared_ptr<AIChatState> hostedChatState();
};

}  // namespace Scribora

#pragma once

// The chat tab's content: hosts one AIChatViewController, made when the tab
// first shows and kept while it stays; each evaluation hands it the delegate.

#include "Scribora/web-editor/AIChatDelegate.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct AIChatRepresentable {
    platform::appkit::WeakRef<AIChatDelegate> aiChatDelegate;

    platform::ui::View body() const;
};

}  // namespace Scribora

#pragma once

// The chat tab's content. This build has no AI chat: the view keeps its
// delegate, draws a placeholder and logs once that the chat is missing.

#include "Scribora/web-editor/AIChatDelegate.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct AIChatRepresentable {
    platform::appkit::WeakRef<AIChatDelegate> aiChatDelegate;

    platform::ui::View body() const;
};

}  // namespace Scribora

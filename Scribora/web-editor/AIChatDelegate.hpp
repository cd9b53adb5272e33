#pragma once

#include "platform/appkit/WeakRef.hpp"

namespace Scribora {

// Who hosts the AI chat and hears from it; held weakly by the chat.
class AIChatDelegate : public virtual platform::appkit::WeakReferenceable {
public:
    virtual ~AIChatDelegate() = default;
};

}  // namespace Scribora

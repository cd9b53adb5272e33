#pragma once

#include "platform/appkit/WeakRef.hpp"

namespace Scribora {

// The owner of a floating window, told of clicks inside it. Windows hold it
// weakly: an owner that has gone away is told nothing.
class WindowActionDelegate : public virtual platform::appkit::WeakReferenceable {
public:
    // A mouse-down reached the window, before the window handles it.
    virtual void onClick() = 0;
};

}  // namespace Scribora

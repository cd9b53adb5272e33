#pragma once

// The notice a card shows when the backend asks the user to slow down.
// Every appearance is counted.

#include "platform/ui/View.hpp"

namespace Scribora {

struct TooManyRequestsView {
    platform::ui::View body() const;
};

}  // namespace Scribora

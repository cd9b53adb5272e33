#pragma once

// The debug inspector: the focused application and element, the parsed text
// and the current proposals of the shared checker. Collapsed, only the
// heading with the checker's status.

#include "Scribora/checking/InspectorState.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct InspectorView {
    InspectorState& state;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora

#pragma once

// What the debug inspector window remembers between runs: whether it opens
// at launch and whether it is collapsed, kept in the shared settings.

#include "platform/reactive/Published.hpp"

namespace Scribora {

class InspectorState : public platform::reactive::ObservableObject {
public:
    // Reads both flags (absent counts as false) and writes them back.
    InspectorState();

    platform::reactive::Published<bool> showInspectorOnLaunch{*this, false};
    const platform::reactive::Published<bool>& collapseInspector() const { return collapseInspector_; }
    // Publishes the value and stores it.
    void setCollapseInspector(bool collapsed);

private:
    platform::reactive::Published<bool> collapseInspector_{*this, false};
};

}  // namespace Scribora

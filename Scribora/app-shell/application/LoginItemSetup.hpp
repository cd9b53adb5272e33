#pragma once

namespace Scribora {

// Registers the launcher as the user's login item and tells a running
// launcher to quit (this application has started); makes sure the editor
// controller exists; on macOS 13 and later removes the legacy launcher agent.
// Main thread.
void setupLoginItem();

}  // namespace Scribora

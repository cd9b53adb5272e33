#pragma once

// What every area expects of the process before the application delegate
// exists: the backend hosts, the engine's error reporter, the asset
// catalogue, the view layer's strings and the tracker. The executable
// installs them once, before launching.

namespace Scribora {

void installProcessServices();

}  // namespace Scribora

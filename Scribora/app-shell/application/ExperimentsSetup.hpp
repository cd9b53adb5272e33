#pragma once

#include "platform/runtime/Task.hpp"

namespace Scribora {

// Forwards the experiments' assignments and first exposures to the tracker
// for the rest of the process, then fetches the assignments (logging how that
// went). Main thread.
platform::runtime::Task<void> setupExperiments();

}  // namespace Scribora

#pragma once

#include "platform/runtime/Executor.hpp"

namespace Scribora {

// The shared executor for work that must stay off the main thread (log
// collection, settings seeding).
platform::runtime::Executor& backgroundExecutor();

}  // namespace Scribora

#pragma once

#include "platform/runtime/Task.hpp"

#include <functional>

namespace Scribora {

// Starts `action` in a task of its own on the main executor and returns at
// once; nobody waits for it or can cancel it.
void runMainActorTask(std::function<platform::runtime::Task<void>()> action);

}  // namespace Scribora

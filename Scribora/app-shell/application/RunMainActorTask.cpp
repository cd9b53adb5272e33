#include "Scribora/app-shell/application/RunMainActorTask.hpp"

#include "platform/runtime/Executor.hpp"

namespace Scribora {

void runMainActorTask(std::function<platform::runtime::Task<void>()> action) {
    (void)platform::runtime::spawn(platform::runtime::Executor::main(), std::move(action));
}

}  // namespace Scribora

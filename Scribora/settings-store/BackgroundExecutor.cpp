#include "Scribora/settings-store/BackgroundExecutor.hpp"

namespace Scribora {

platform::runtime::Executor& backgroundExecutor() {
    // Never destroyed, as the main executor: its jobs may still run while
    // statics are torn down.
    static auto* executor = new platform::runtime::Executor("com.scribora.background");
    return *executor;
}

}  // namespace Scribora

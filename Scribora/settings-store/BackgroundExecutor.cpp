#include "Scribora/settings-store/BackgroundExecutor.hpp"

namespace Scribora {

platform::runtime::Executor& backgroundExecutor() {
    static platform::runtime::Executor executor("com.scribora.background");
    return executor;
}

}  // namespace Scribora

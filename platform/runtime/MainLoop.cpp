/*
 * Hands the calling thread to the production dispatcher's main loop and asks that loop to stop;
 * under any other dispatcher run() throws, while stop() does nothing.
 */
#include "platform/runtime/MainLoop.hpp"

#include "platform/runtime/ThreadedDispatcher.hpp"

#include <stdexcept>

namespace platform::runtime {

MainLoop& MainLoop::shared() {
    static MainLoop loop;
    return loop;
}

void MainLoop::run() {
    auto* threaded = dynamic_cast<ThreadedDispatcher*>(&Dispatcher::current());
    if (!threaded) throw std::logic_error("MainLoop::run needs the production dispatcher");
    running_ = true;
    threaded->runMain();
    running_ = false;
}

void MainLoop::stop() {
    if (auto* threaded = dynamic_cast<ThreadedDispatcher*>(&Dispatcher::current())) threaded->stopMain();
}

}  // namespace platform::runtime

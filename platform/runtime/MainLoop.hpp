#pragma once

#include "platform/runtime/Executor.hpp"

namespace platform::runtime {

// The run loop of the one UI thread. In tests the test loop drives the main
// executor instead, and run() is never called.
class MainLoop {
public:
    static MainLoop& shared();

    void post(Job job) { Executor::main().post(std::move(job)); }
    // Blocks the calling thread, which becomes the main thread, until stop().
    void run();
    void stop();
    bool isRunning() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace platform::runtime

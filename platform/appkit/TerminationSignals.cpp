/*
 * Turns SIGINT and SIGTERM into tasks on the main executor by waiting for them on a detached
 * thread, where ordinary code may run instead of a signal handler.
 */
#include "platform/appkit/TerminationSignals.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/Executor.hpp"

#include <csignal>
#include <pthread.h>
#include <thread>

namespace platform::appkit::TerminationSignals {

namespace {

sigset_t terminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void block() {
    // The mask belongs to the calling thread and is inherited by threads it starts later, so
    // block() has to come before them and before startDelivering(), whose sigwait needs the
    // signals blocked.
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void unblock() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void startDelivering() {
    std::thread([] {
        const sigset_t set = terminationSet();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            runtime::Executor::main().post([signal] {
                if (signal == SIGTERM) {
                    Workspace::shared().beginPowerOff();
                } else {
                    Application::shared().terminate();
                }
            });
        }
    }).detach();
}

}  // namespace platform::appkit::TerminationSignals

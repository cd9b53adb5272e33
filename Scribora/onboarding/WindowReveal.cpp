/*
 * Shows a window from a main-executor task that holds it weakly through the wait, so a pending
 * reveal doesn't keep the window alive.
 */
#include "Scribora/onboarding/WindowReveal.hpp"

#include "platform/appkit/Window.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

namespace Scribora {

namespace runtime = platform::runtime;

runtime::Task<void> sleepIgnoringCancellation(runtime::Duration duration) {
    try {
        co_await runtime::sleep(duration);
    } catch (const runtime::CancellationError&) {
    }
}

void revealWindowAfter(std::weak_ptr<platform::appkit::Window> shown, runtime::Duration delay) {
    (void)runtime::spawn(runtime::Executor::main(), [shown, delay]() -> runtime::Task<void> {
        auto waiting = sleepIgnoringCancellation(delay);
        co_await waiting;
        // Locking after the wait means the window is owned just for the calls below.
        auto window = shown.lock();
        if (!window || window->isClosed()) co_return;
        window->center();
        window->makeKeyAndOrderFront();
        window->orderFrontRegardless();
    });
}

}  // namespace Scribora

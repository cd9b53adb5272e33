/*
 * Polls a condition against a steady-clock deadline, and repeats Control-C on top of that polling.
 */
#include "testing/RealTimeWait.hpp"

#include <thread>

#include <signal.h>

namespace test_support {

bool becomesTrueWithin(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, so a change during the final sleep counts and a zero limit still checks once.
    return condition();
}

bool quitsOnControlC(int pid, const std::function<bool()>& ended, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        ::kill(pid, SIGINT);
        // Each signal gets up to three seconds to work before the next.
        if (becomesTrueWithin(ended, std::chrono::seconds(3))) return true;
    }
    return ended();
}

}  // namespace test_support

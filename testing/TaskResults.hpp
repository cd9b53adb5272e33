#pragma once

// Reading the outcome of a task in tests, after the test loop ran it.

#include "platform/runtime/Task.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <chrono>
#include <exception>
#include <optional>

namespace test_support {

// Runs the loop until `task` completed, waiting for real threads (network)
// as needed; false when it did not within `realTimeout`.
template <class T>
bool runUntilCompleted(platform::runtime::TestLoop& loop, const platform::runtime::Task<T>& task,
                       std::chrono::milliseconds realTimeout = std::chrono::seconds(20)) {
    return loop.runUntil([&] { return task.isCompleted(); }, realTimeout);
}

// The error of type E the completed task failed with; none when it succeeded
// or failed otherwise.
template <class E, class T>
std::optional<E> failureOf(const platform::runtime::Task<T>& task) {
    try {
        task.result();
    } catch (const E& error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace test_support

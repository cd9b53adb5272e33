#pragma once

#include "platform/runtime/Task.hpp"

#include <algorithm>
#include <vector>

namespace platform::runtime {

// The unstructured tasks an object starts and must not outlive it: all are
// cancelled when the set goes (or on cancelAll). Finished ones are dropped as
// new ones come in. Not thread-safe: one owner, one executor.
class TaskSet {
public:
    TaskSet() = default;
    ~TaskSet() { cancelAll(); }
    TaskSet(const TaskSet&) = delete;
    TaskSet& operator=(const TaskSet&) = delete;

    void add(Task<void> task) {
        std::erase_if(tasks_, [](const Task<void>& t) { return t.isCompleted(); });
        tasks_.push_back(std::move(task));
    }
    void cancelAll() {
        for (const auto& task : std::exchange(tasks_, {})) task.cancel();
    }
    // Tasks not finished yet.
    std::size_t pendingCount() const {
        return static_cast<std::size_t>(
            std::count_if(tasks_.begin(), tasks_.end(), [](const Task<void>& t) { return !t.isCompleted(); }));
    }

private:
    std::vector<Task<void>> tasks_;
};

}  // namespace platform::runtime

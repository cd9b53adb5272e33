#pragma once

#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

#include <utility>

namespace JavascriptRuntime {

// The engine's global executor: every operation of the engine environment
// and its text fields runs on it, one job at a time, so script work never
// overlaps. Callers elsewhere start their engine work as a task on it:
//
//   auto errors = co_await JSActor::shared().run([field]() -> Task<Errors> { co_return co_await field->errors(); });
class JSActor {
public:
    static JSActor& shared();

    platform::runtime::Executor& executor() const { return platform::runtime::engineExecutor(); }
    bool isCurrent() const { return executor().isCurrent(); }

    // Starts `body` (a callable giving a Task) as a task on the actor.
    template <class F>
    auto run(F body) const {
        return platform::runtime::spawn(executor(), std::move(body));
    }

private:
    JSActor() = default;
};

}  // namespace JavascriptRuntime

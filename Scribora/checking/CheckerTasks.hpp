#pragma once

// The checker's running check and repositioning, on a serial executor of
// their own: a new check cancels the running one, a new repositioning the
// pending one.

#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Scribora {

class Checker;

class CheckerTasks {
public:
    // Bound to the shared checker.
    static CheckerTasks& shared();
    explicit CheckerTasks(Checker& checker);
    CheckerTasks(const CheckerTasks&) = delete;
    CheckerTasks& operator=(const CheckerTasks&) = delete;

    // Cancels the running check and, for an application that is given and
    // not excluded, starts a check of the focused text on the main loop; the
    // completion runs when that check ends, also by cancellation. Returns once
    // the check is started.
    platform::runtime::Task<void> checkText(std::optional<std::string> activeAppID, bool sendToServer,
                                            std::function<void()> completion = {});
    // Cancels the pending repositioning and, unless the application is
    // excluded, places the proposals again at once, after 250 ms and after a
    // further 1.25 s (Pages: once).
    platform::runtime::Task<void> recalculateProposalPositions(std::optional<std::string> activeAppID);
    // The same passes without the first, for a check that has just placed them.
    platform::runtime::Task<void> schedulePositionPasses(std::optional<std::string> activeAppID, bool passNow);

    // The running or last check; none before the first.
    const std::optional<platform::runtime::Task<void>>& currentCheck() const { return checkTask_; }

private:
    Checker& checker_;
    platform::runtime::Executor executor_{"CheckerTasks"};
    std::optional<platform::runtime::Task<void>> checkTask_;
    std::optional<platform::runtime::Task<void>> positionTask_;
};

}  // namespace Scribora

/*
 * Keeps one check task and one repositioning task, replacing each by cancelling it and spawning
 * its successor on the main executor. The public methods first hop to the private executor, which
 * is where both task slots are changed. Their own tasks finish once the work is spawned, not once
 * it is done.
 */
#include "Scribora/checking/CheckerTasks.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/runtime/Sleep.hpp"

#include <chrono>

namespace Scribora {

namespace runtime = platform::runtime;
using namespace std::chrono_literals;

namespace {

// No identifier counts as not excluded, so callers that need an application must test for one
// themselves, as checkText does.
bool isExcluded(const std::optional<std::string>& bundleID) {
    return bundleID && AppInfo::excludedBundleIDs().count(*bundleID) > 0;
}

bool isPages(const std::optional<std::string>& bundleID) {
    return bundleID && (*bundleID == "com.apple.iWork.Pages" || *bundleID == "com.apple.Pages");
}

}  // namespace

CheckerTasks& CheckerTasks::shared() {
    // Allocated once and never deleted, so tasks still running at exit don't meet a destroyed
    // holder.
    static CheckerTasks* const tasks = new CheckerTasks(Checker::shared());
    return *tasks;
}

CheckerTasks::CheckerTasks(Checker& checker) : checker_(checker) {}

runtime::Task<void> CheckerTasks::checkText(std::optional<std::string> activeAppID, bool sendToServer,
                                            std::function<void()> completion) {
    co_await runtime::hopTo(executor_);
    // Cancelling comes before the application test, so moving to an excluded application, or to
    // none, still stops the old check.
    if (checkTask_) checkTask_->cancel();
    if (!activeAppID || isExcluded(activeAppID)) co_return;
    // The spawned lambda captures the checker rather than this object, so it must not outlive the
    // checker.
    Checker& checker = checker_;
    checkTask_ = runtime::spawn(runtime::Executor::main(), [&checker, activeAppID, sendToServer,
                                                            completion = std::move(completion)]() -> runtime::Task<void> {
        auto loading = checker.loadProposals(sendToServer, activeAppID);
        try {
            co_await loading;
        } catch (...) {
            // A cancelled check ends here; its completion still runs.
        }
        if (completion) completion();
    });
}

runtime::Task<void> CheckerTasks::recalculateProposalPositions(std::optional<std::string> activeAppID) {
    auto scheduling = schedulePositionPasses(std::move(activeAppID), true);
    co_await scheduling;
}

runtime::Task<void> CheckerTasks::schedulePositionPasses(std::optional<std::string> activeAppID, bool passNow) {
    co_await runtime::hopTo(executor_);
    if (positionTask_) positionTask_->cancel();
    if (isExcluded(activeAppID)) co_return;
    // Pages gets no delayed passes, so without an immediate pass there is nothing to schedule.
    if (!passNow && isPages(activeAppID)) co_return;
    Checker& checker = checker_;
    positionTask_ = runtime::spawn(runtime::Executor::main(), [&checker, activeAppID, passNow]() -> runtime::Task<void> {
        if (passNow) checker.recalculatePositions(activeAppID);
        if (isPages(activeAppID)) co_return;
        // Some editors settle their layout late after a scroll or an edit.
        co_await runtime::sleep(250ms);
        checker.recalculatePositions(activeAppID);
        // Counted from the previous pass: 250 ms plus 1250 ms puts the last one about 1.5 s after
        // the start. A newer call cancels the wait.
        co_await runtime::sleep(1250ms);
        checker.recalculatePositions(activeAppID);
    });
}

}  // namespace Scribora

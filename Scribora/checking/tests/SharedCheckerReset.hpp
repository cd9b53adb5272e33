#pragma once

// What a test that ran the shared checker over the simulated desktop leaves
// for the next test in the process: the checker no longer following the
// focus, no focus, no proposals, parsed tree or pause, the blocked status and
// no engine text fields.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "platform/runtime/TestLoop.hpp"

namespace Scribora::testing {

inline void resetSharedChecker(platform::runtime::TestLoop& loop) {
    auto& checker = Checker::shared();
    checker.stopObserving();
    loop.runUntilIdle();
    AXMonitor::shared().focus.set(std::nullopt);
    checker.clearProposals();
    checker.parsedTree.reset();
    checker.appliedProposals.clear();
    checker.status = Checker::Status::blocked();
    checker.checkingPauseState = CheckingPauseState::notPaused();
    auto reset = MXCoreTextFields::shared().resetTextFields();
    loop.runUntilIdle();
}

}  // namespace Scribora::testing

/*
 * Records each launch and then answers from two tables keyed by executable, one of results and one
 * of start failures. run() and startDetached() keep separate records but share the failure table.
 * One mutex guards everything.
 */
#include "testing/RecordingProcessRunner.hpp"

#include <system_error>

namespace test_support {

void RecordingProcessRunner::script(const std::filesystem::path& executable, ProcessResult result) {
    std::lock_guard lock(mutex_);
    results_[executable] = std::move(result);
}

void RecordingProcessRunner::failToStart(const std::filesystem::path& executable, std::errc error) {
    std::lock_guard lock(mutex_);
    failures_[executable] = error;
}

// Expects the caller to hold the mutex. A scripted failure wins over a scripted result for the
// same executable.
void RecordingProcessRunner::throwIfScriptedToFail(const ProcessLaunch& launch) const {
    if (auto failure = failures_.find(launch.executable); failure != failures_.end())
        throw std::system_error(std::make_error_code(failure->second), "start " + launch.executable.string());
}

RecordingProcessRunner::ProcessResult RecordingProcessRunner::run(const ProcessLaunch& launch) {
    std::lock_guard lock(mutex_);
    // Recorded before the possible throw, so launches that fail to start are listed too.
    runs_.push_back(launch);
    throwIfScriptedToFail(launch);
    auto scripted = results_.find(launch.executable);
    return scripted == results_.end() ? ProcessResult{} : scripted->second;
}

int RecordingProcessRunner::startDetached(const ProcessLaunch& launch) {
    std::lock_guard lock(mutex_);
    detached_.push_back(launch);
    throwIfScriptedToFail(launch);
    // Made-up identifiers count up, 40000 then 40001; a failed start uses none.
    return nextProcessIdentifier_++;
}

std::vector<RecordingProcessRunner::ProcessLaunch> RecordingProcessRunner::runs() const {
    std::lock_guard lock(mutex_);
    return runs_;
}

std::vector<RecordingProcessRunner::ProcessLaunch> RecordingProcessRunner::detachedStarts() const {
    std::lock_guard lock(mutex_);
    return detached_;
}

}  // namespace test_support

#pragma once

#include "platform/foundation/ProcessRunner.hpp"

#include <map>
#include <mutex>
#include <vector>

namespace test_support {

// A process runner that starts nothing: it records each launch and answers
// with the result scripted for the executable (exit 0, no output, when none
// is). Install it for code that uses the shared runner with ScopedProcessRunner.
class RecordingProcessRunner final : public platform::foundation::ProcessRunner {
public:
    using ProcessLaunch = platform::foundation::ProcessLaunch;
    using ProcessResult = platform::foundation::ProcessResult;

    // Every later run of `executable` answers `result`.
    void script(const std::filesystem::path& executable, ProcessResult result);
    // Every later launch of `executable` fails to start with `error`.
    void failToStart(const std::filesystem::path& executable, std::errc error = std::errc::no_such_file_or_directory);

    ProcessResult run(const ProcessLaunch& launch) override;
    int startDetached(const ProcessLaunch& launch) override;

    std::vector<ProcessLaunch> runs() const;
    std::vector<ProcessLaunch> detachedStarts() const;

private:
    void throwIfScriptedToFail(const ProcessLaunch& launch) const;

    mutable std::mutex mutex_;
    std::map<std::filesystem::path, ProcessResult> results_;
    std::map<std::filesystem::path, std::errc> failures_;
    std::vector<ProcessLaunch> runs_;
    std::vector<ProcessLaunch> detached_;
    int nextProcessIdentifier_ = 40000;
};

// Makes `runner` the shared process runner for its lifetime.
class ScopedProcessRunner {
public:
    explicit ScopedProcessRunner(platform::foundation::ProcessRunner& runner) {
        platform::foundation::ProcessRunner::setShared(&runner);
    }
    ~ScopedProcessRunner() { platform::foundation::ProcessRunner::setShared(nullptr); }
    ScopedProcessRunner(const ScopedProcessRunner&) = delete;
    ScopedProcessRunner& operator=(const ScopedProcessRunner&) = delete;
};

}  // namespace test_support

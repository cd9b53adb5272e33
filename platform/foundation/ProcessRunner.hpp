#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {

// What to start: an executable (a path, or a bare name looked up on PATH)
// with its arguments, passed as they are: no shell ever sees them.
struct ProcessLaunch {
    std::filesystem::path executable;
    std::vector<std::string> arguments;
    // Set in the child on top of this process's environment.
    std::map<std::string, std::string> environment = {};
    std::optional<std::filesystem::path> workingDirectory = std::nullopt;

    friend bool operator==(const ProcessLaunch&, const ProcessLaunch&) = default;
};

struct ProcessResult {
    // The exit code; 128 + the signal's number when a signal ended the process.
    int exitStatus = 0;
    std::optional<int> terminationSignal;
    std::string standardOutput;
    std::string standardError;

    bool succeeded() const { return !terminationSignal && exitStatus == 0; }
};

// Starts other programs. Code takes a ProcessRunner& so tests can hand in a
// recording one.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Runs the program to its end, collecting both outputs (of any size); the
    // child reads an empty input. Blocks the calling thread. Throws
    // std::system_error when the program cannot be started.
    virtual ProcessResult run(const ProcessLaunch& launch) = 0;

    // Starts the program in a session of its own, with no input or output,
    // and returns its process id without waiting for it. Throws
    // std::system_error when it cannot be started.
    virtual int startDetached(const ProcessLaunch& launch) = 0;

    // The real runner, or the one a test installed with setShared.
    static ProcessRunner& shared();
    // nullptr goes back to the real runner.
    static void setShared(ProcessRunner* runner);
};

// Starts programs with posix_spawn.
class PosixProcessRunner final : public ProcessRunner {
public:
    ProcessResult run(const ProcessLaunch& launch) override;
    int startDetached(const ProcessLaunch& launch) override;
};

}  // namespace platform::foundation

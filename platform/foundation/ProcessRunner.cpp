#include "platform/foundation/ProcessRunner.hpp"

#include "platform/foundation/FileDescriptor.hpp"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::foundation {

namespace {

[[noreturn]] void throwError(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// The argument and environment vectors in the form exec wants.
class ExecVectors {
public:
    explicit ExecVectors(const ProcessLaunch& launch) {
        arguments_.push_back(launch.executable.string());
        arguments_.insert(arguments_.end(), launch.arguments.begin(), launch.arguments.end());
        for (char** entry = environ; entry && *entry; ++entry) {
            const std::string text = *entry;
            const auto name = text.substr(0, text.find('='));
            if (!launch.environment.contains(name)) environment_.push_back(text);
        }
        for (const auto& [name, value] : launch.environment) environment_.push_back(name + "=" + value);
        for (auto& argument : arguments_) argv_.push_back(argument.data());
        argv_.push_back(nullptr);
        for (auto& variable : environment_) envp_.push_back(variable.data());
        envp_.push_back(nullptr);
    }
    char* const* argv() { return argv_.data(); }
    char* const* envp() { return envp_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<std::string> environment_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

struct Pipe {
    FileDescriptor read;
    FileDescriptor write;
};

Pipe makePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throwError(errno, "pipe");
    return Pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

pid_t spawn(const ProcessLaunch& launch, SpawnActions& actions, SpawnAttributes& attributes) {
    // An application blocks its termination signals for the main loop; the
    // child starts with none blocked, so that SIGTERM still ends it.
    short flags = 0;
    posix_spawnattr_getflags(attributes.get(), &flags);
    posix_spawnattr_setflags(attributes.get(), static_cast<short>(flags | POSIX_SPAWN_SETSIGMASK));
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(attributes.get(), &none);
    if (launch.workingDirectory)
        posix_spawn_file_actions_addchdir_np(actions.get(), launch.workingDirectory->c_str());
    // Nothing else of this process leaks into the child.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    ExecVectors vectors(launch);
    pid_t pid = 0;
    const bool searchPath = launch.executable.string().find('/') == std::string::npos;
    const int error = searchPath
                          ? posix_spawnp(&pid, launch.executable.c_str(), actions.get(), attributes.get(),
                                         vectors.argv(), vectors.envp())
                          : posix_spawn(&pid, launch.executable.c_str(), actions.get(), attributes.get(),
                                        vectors.argv(), vectors.envp());
    if (error != 0) throwError(error, "start " + launch.executable.string());
    return pid;
}

// Reads both pipes as the child writes, so that neither fills and stalls it.
void drain(FileDescriptor& output, FileDescriptor& errorOutput, ProcessResult& result) {
    char buffer[64 * 1024];
    while (output.isValid() || errorOutput.isValid()) {
        pollfd watched[2] = {{output.get(), POLLIN, 0}, {errorOutput.get(), POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throwError(errno, "poll");
        }
        std::pair<FileDescriptor*, std::string*> streams[2] = {{&output, &result.standardOutput},
                                                               {&errorOutput, &result.standardError}};
        for (int i = 0; i < 2; ++i) {
            if (watched[i].fd < 0 || watched[i].revents == 0) continue;
            const ssize_t count = ::read(watched[i].fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) streams[i].first->reset();
            else streams[i].second->append(buffer, static_cast<std::size_t>(count));
        }
    }
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throwError(errno, "waitpid");
    }
    return status;
}

std::atomic<ProcessRunner*> installedRunner{nullptr};

}  // namespace

ProcessResult PosixProcessRunner::run(const ProcessLaunch& launch) {
    Pipe output = makePipe();
    Pipe errorOutput = makePipe();
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), output.write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), errorOutput.write.get(), STDERR_FILENO);
    SpawnAttributes attributes;
    const pid_t pid = spawn(launch, actions, attributes);
    output.write.reset();
    errorOutput.write.reset();

    ProcessResult result;
    try {
        drain(output.read, errorOutput.read, result);
    } catch (...) {
        waitFor(pid);
        throw;
    }
    const int status = waitFor(pid);
    if (WIFSIGNALED(status)) {
        result.terminationSignal = WTERMSIG(status);
        result.exitStatus = 128 + WTERMSIG(status);
    } else {
        result.exitStatus = WEXITSTATUS(status);
    }
    return result;
}

int PosixProcessRunner::startDetached(const ProcessLaunch& launch) {
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    SpawnAttributes attributes;
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID);
    const pid_t pid = spawn(launch, actions, attributes);
    // Collects the exit status when it comes, so the child leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return pid;
}

ProcessRunner& ProcessRunner::shared() {
    if (auto* runner = installedRunner.load()) return *runner;
    static PosixProcessRunner real;
    return real;
}

void ProcessRunner::setShared(ProcessRunner* runner) { installedRunner.store(runner); }

}  // namespace platform::foundation

/*
 * Puts a staged bundle in the place of an installed one, either in this process or through an
 * installer process that waits on a pipe. swapInBundle makes the full copy first and then does the
 * renames, so the target is untouched while the slow part runs. InstallationOnQuit holds the
 * pipe's writing end, and closing it with or without a byte written is its whole signal to the
 * installer.
 */
#include "platform/services/UpdateInstallation.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

extern char** environ;

namespace platform::services {

namespace fs = std::filesystem;

void prepareIncomingBundle(const fs::path& staged, const fs::path& incoming) {
    std::error_code ignored;
    // Remains of an earlier copy must go first, since fs::copy without an overwrite option fails
    // on files that exist.
    fs::remove_all(incoming, ignored);
    fs::copy(staged, incoming, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void swapInIncomingBundle(const fs::path& incoming, const fs::path& target) {
    const fs::path previous = target.string() + ".previous";
    std::error_code ignored;
    fs::remove_all(previous, ignored);
    // A rename cannot replace a folder that has content, so the old bundle moves aside first. If
    // the second rename fails, the old one gets its name back. Both renames need the paths on one
    // filesystem.
    fs::rename(target, previous);
    try {
        fs::rename(incoming, target);
    } catch (...) {
        fs::rename(previous, target);
        throw;
    }
    fs::remove_all(previous, ignored);
}

void swapInBundle(const fs::path& staged, const fs::path& target) {
    const fs::path incoming = target.string() + ".incoming";
    prepareIncomingBundle(staged, incoming);
    swapInIncomingBundle(incoming, target);
}

InstallationOnQuit::InstallationOnQuit(const fs::path& installer, const fs::path& staged, const fs::path& target) {
    int ends[2];
    // Neither end leaks into other children; the installer gets the reading one as its input.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard input has no close-on-exec flag, so it survives the exec; it must
    // be made before the closing of descriptors from 3 upwards.
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own: it outlives this process and its terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<std::string> arguments{installer.string(), staged.string(), target.string()};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns its error number and does not report it through errno.
    const int failed = ::posix_spawn(&pid, installer.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[0]);
    if (failed != 0) {
        ::close(ends[1]);
        throw std::system_error(failed, std::generic_category(), "posix_spawn " + installer.string());
    }
    pipe_ = ends[1];
    pid_ = pid;
}

InstallationOnQuit::~InstallationOnQuit() {
    if (pipe_ >= 0) ::close(pipe_);
}

void InstallationOnQuit::callOff() {
    if (pipe_ < 0) return;
    const char off = 'x';
    (void)!::write(pipe_, &off, 1);
    ::close(pipe_);
    // With -1 here, a second call and the destructor leave the closed descriptor alone.
    pipe_ = -1;
}

}  // namespace platform::services

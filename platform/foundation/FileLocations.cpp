/*
 * Finds the platform's root folder from the environment and replaces files through a temporary
 * neighbour. Both public functions report failure by throwing; atomicWriteFile removes its
 * temporary file first.
 */
#include "platform/foundation/FileLocations.hpp"

#include "platform/foundation/FileDescriptor.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::foundation {

namespace {

// Unset and empty variables both give an empty string, so callers fall through alike.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path homeDirectory() {
    if (auto home = environmentValue("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

// With HOME=/home/u and XDG_DATA_HOME=data, the relative value is skipped and the result is
// /home/u/.local/share/scribora/home.
std::filesystem::path resolveRoot() {
    if (auto explicitRoot = environmentValue("SCRIBORA_HOME"); !explicitRoot.empty()) return explicitRoot;
    std::filesystem::path dataHome = environmentValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (dataHome.empty() || dataHome.is_relative()) dataHome = homeDirectory() / ".local" / "share";
    return dataHome / "scribora" / "home";
}

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno("write");
        }
        // write() may take only part: after 4 of 10 bytes, the loop goes on with the last 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::filesystem::path rootDirectory() {
    std::filesystem::path root = resolveRoot();
    std::filesystem::create_directories(root);
    return root;
}

void atomicWriteFile(const std::filesystem::path& path, std::string_view bytes, std::filesystem::perms newFileMode) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // For "a/b.txt" this is "a/.b.txt.XXXXXX"; mkostemp fills in the X's in place, so `temporary`
    // then holds the real name. The same folder keeps the rename within one file system.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) throwErrno("create temporary file for " + path.string());

    try {
        struct stat existing {};
        const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                  : static_cast<mode_t>(newFileMode);
        // Needed because mkostemp creates the file with mode 0600; fchmod also ignores the umask.
        if (::fchmod(file.get(), mode) != 0) throwErrno("fchmod");
        writeAll(file.get(), bytes);
        // Must precede the rename, or a crash could leave the target's name on content not yet on
        // disk.
        if (::fsync(file.get()) != 0) throwErrno("fsync");
        // Closed by hand to see the error; release() keeps the destructor from closing the number
        // again.
        if (::close(file.release()) != 0) throwErrno("close");
        if (::rename(temporary.c_str(), path.c_str()) != 0) throwErrno("rename to " + path.string());
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }

    // Make the rename itself durable; the new content is in place already.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failure is ignored here: throwing would tell the caller the target is unchanged.
    if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace platform::foundation

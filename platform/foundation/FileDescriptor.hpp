/*
 * Keeps one descriptor with a single owner, using -1 for "none"; moves hand the number over
 * through release(), so the source's destructor closes nothing.
 */
#pragma once

#include <utility>

#include <unistd.h>

namespace platform::foundation {

// Owns a POSIX file descriptor and closes it at the end.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isValid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        // Takes ownership of `fd`, which must not be the number already held: that one has just
        // been closed.
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

}  // namespace platform::foundation

/*
 * Carries messages between processes over Unix datagram sockets, using a folder as the registry: a
 * receiver binds a socket file there, and a sender walks the folder and sends to each one. A
 * receiver owns its socket file, an eventfd and a reader thread. The thread waits on both
 * descriptors, passes accepted messages to the handler and ends when the destructor writes to the
 * eventfd.
 */
#include "platform/foundation/NotificationSocket.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/FileLocations.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace platform::foundation {

namespace {

constexpr std::string_view kSocketExtension = ".sock";

// Reads errno, so nothing that may change it can run between the failed call and this one.
[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// A path too long for a socket address is reached through the open folder.
SocketAddress socketAddress(const std::filesystem::path& folder, int folderFd, const std::string& name) {
    SocketAddress result;
    result.address.sun_family = AF_UNIX;
    std::string path = (folder / name).string();
    // The terminating zero must fit too, hence >=: with the 108 bytes Linux gives sun_path, a path
    // of 107 characters is used as it is and one of 108 takes the /proc form. That form resolves
    // through folderFd, which must stay open while the address is in use.
    if (path.size() >= sizeof(result.address.sun_path))
        path = "/proc/self/fd/" + std::to_string(folderFd) + "/" + name;
    std::memcpy(result.address.sun_path, path.c_str(), path.size() + 1);
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return result;
}

FileDescriptor openFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isValid()) throwErrno("open " + folder.string());
    return fd;
}

// The counter keeps several receivers of one process apart: process 4711 gets "4711-1.sock", then
// "4711-2.sock".
std::string nextSocketName() {
    static std::atomic<unsigned> counter{0};
    return std::to_string(::getpid()) + "-" + std::to_string(++counter) + std::string(kSocketExtension);
}

}  // namespace

std::filesystem::path notificationSocketFolder() {
    const std::filesystem::path folder = rootDirectory() / "tmp" / "notifications";
    std::filesystem::create_directories(folder);
    // Only processes of this user may leave sockets here or send to them.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return folder;
}

void sendToNotificationSockets(std::string_view message) {
    const std::filesystem::path folder = notificationSocketFolder();
    FileDescriptor folderFd = openFolder(folder);
    FileDescriptor sender(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!sender.isValid()) throwErrno("socket");
    // A full receiver queue blocks sendto for at most 250 ms; the send then fails and the loop
    // moves on. The wait applies to each receiver, so several busy ones add up.
    const timeval patience{0, 250'000};
    ::setsockopt(sender.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);

    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // This process's own receivers are in the folder as well, so a sender also gets its own
        // message.
        if (!name.ends_with(kSocketExtension)) continue;
        const SocketAddress target = socketAddress(folder, folderFd.get(), name);
        ssize_t sent;
        do {
            sent = ::sendto(sender.get(), message.data(), message.size(), MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(&target.address), target.length);
        } while (sent < 0 && errno == EINTR);
        // Refused: the socket file outlived its process.
        if (sent < 0 && errno == ECONNREFUSED) ::unlinkat(folderFd.get(), name.c_str(), 0);
    }
}

// Descriptors stay in their FileDescriptor owners until every call that can fail with throwErrno
// is past, so an early throw closes them. Only then are they released into the members, which the
// destructor closes by hand.
NotificationSocketReceiver::NotificationSocketReceiver(Handler handler) : handler_(std::move(handler)) {
    const std::filesystem::path folder = notificationSocketFolder();
    FileDescriptor folderFd = openFolder(folder);
    FileDescriptor socketFd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socketFd.isValid()) throwErrno("socket");
    const int enable = 1;
    // Makes the kernel attach the sender's credentials to each datagram. Without it readLoop would
    // find none and drop every message.
    if (::setsockopt(socketFd.get(), SOL_SOCKET, SO_PASSCRED, &enable, sizeof enable) != 0) throwErrno("SO_PASSCRED");

    const std::string name = nextSocketName();
    const SocketAddress address = socketAddress(folder, folderFd.get(), name);
    auto bindSocket = [&] {
        return ::bind(socketFd.get(), reinterpret_cast<const sockaddr*>(&address.address), address.length);
    };
    if (bindSocket() != 0) {
        // A file of this name is left from an ended process with our id.
        if (errno != EADDRINUSE) throwErrno("bind " + name);
        ::unlinkat(folderFd.get(), name.c_str(), 0);
        if (bindSocket() != 0) throwErrno("bind " + name);
    }

    FileDescriptor wakeFd(::eventfd(0, EFD_CLOEXEC));
    if (!wakeFd.isValid()) {
        // unlinkat may overwrite errno, so the eventfd error is saved before the bound socket file
        // is removed.
        const int saved = errno;
        ::unlinkat(folderFd.get(), name.c_str(), 0);
        throw std::system_error(saved, std::generic_category(), "eventfd");
    }

    socketPath_ = folder / name;
    folder_ = folderFd.release();
    socket_ = socketFd.release();
    wake_ = wakeFd.release();
    // Started last, because readLoop uses socket_ and wake_ at once.
    reader_ = std::thread([this] { readLoop(); });
}

// The write makes wake_ readable, which gets the reader out of poll. The join comes before the
// closes so that the thread never polls a closed descriptor, and it waits for a handler call in
// progress to return.
NotificationSocketReceiver::~NotificationSocketReceiver() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto ignored = ::write(wake_, &one, sizeof one);
    reader_.join();
    ::unlinkat(folder_, socketPath_.filename().c_str(), 0);
    ::close(socket_);
    ::close(wake_);
    ::close(folder_);
}

void NotificationSocketReceiver::readLoop() {
    std::vector<char> buffer(kMaximumNotificationMessageSize + 1);
    // Room for exactly one credentials record, aligned as the CMSG macros need.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    for (;;) {
        pollfd watched[2] = {{socket_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the socket, so shutdown wins over messages still queued; those are not
        // delivered.
        if (watched[1].revents != 0) return;
        if ((watched[0].revents & POLLIN) == 0) continue;

        iovec data{buffer.data(), buffer.size()};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        // recvmsg overwrites the lengths and flags in the header, so it is built afresh on each
        // pass.
        message.msg_controllen = sizeof control;
        // Must not block: if poll reported a datagram that can't be read after all, a blocking
        // call would leave the thread deaf to wake_.
        const ssize_t received = ::recvmsg(socket_, &message, MSG_DONTWAIT);
        // A datagram larger than the buffer, or one whose credentials were cut, is dropped whole
        // rather than handed on in part.
        if (received < 0 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) continue;

        // Only processes of this user may post to its observers.
        bool fromSameUser = false;
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_CREDENTIALS) {
                ucred credentials{};
                // Copied out because CMSG_DATA is not guaranteed to be aligned for a ucred.
                std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
                fromSameUser = credentials.uid == ::geteuid();
            }
        }
        if (fromSameUser) handler_(std::string_view(buffer.data(), static_cast<std::size_t>(received)));
    }
}

}  // namespace platform::foundation

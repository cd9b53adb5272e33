/*
 * Keeps one listening instance per socket and lets a later start hand its request over. The sender
 * connects, writes the encoded request, shuts its writing side and waits for the peer to close;
 * that close is the whole acknowledgement. The receiver binds the socket, replacing one nobody
 * answers on, and starts a thread that polls a wake pipe, the socket and the accepted peers. The
 * peers belong to that thread alone. The destructor wakes the thread through the pipe and joins it
 * before it closes the descriptors.
 */
#include "platform/appkit/InstanceChannel.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Sha256.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace platform::appkit {

namespace fs = std::filesystem;
using foundation::FileDescriptor;
using Clock = std::chrono::steady_clock;

namespace {

std::optional<sockaddr_un> addressOf(const fs::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    // The terminating zero must fit as well, so a path exactly as long as the field is refused
    // rather than cut short, which would name another socket.
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// What is left of `deadline` for poll, never below zero.
int millisecondsUntil(Clock::time_point deadline) {
    // Rounded up, so that 0.3 ms left waits 1 ms; rounding down would give 0 and make the callers
    // spin until the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The cap keeps the count within an int. It also means one poll waits at most a minute, even
    // for a later deadline.
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Waits for `events` on `descriptor` until `deadline`; false when it passed.
bool waitFor(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd watched{descriptor, events, 0};
        const int ready = ::poll(&watched, 1, millisecondsUntil(deadline));
        if (ready > 0) return true;
        // A signal restarts the wait with the time that is left, not with the full time. Any other
        // poll error is reported like a time-out.
        if (ready == 0 || errno != EINTR) return false;
    }
}

struct Connection {
    FileDescriptor descriptor;
    // Set when nobody listens on the socket (no file, or a crashed instance's).
    bool nobodyListens = false;
};

// A non-blocking connection, made before `deadline`.
Connection connectTo(const fs::path& socket, Clock::time_point deadline) {
    Connection connection;
    const auto address = addressOf(socket);
    // listen refuses the same overlong path, so no instance can be listening there.
    if (!address) {
        connection.nobodyListens = true;
        return connection;
    }
    FileDescriptor descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!descriptor.isValid()) return connection;
    for (;;) {
        if (::connect(descriptor.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
            connection.descriptor = std::move(descriptor);
            return connection;
        }
        if (errno == EINTR) continue;
        // No file, or a file whose listener is gone. listen relies on this answer to decide that
        // the old socket may be removed, so other errors must not set the flag.
        if (errno == ENOENT || errno == ECONNREFUSED) {
            connection.nobodyListens = true;
            return connection;
        }
        // A full backlog: a busy or stopped instance; ask again shortly.
        if (errno != EAGAIN || Clock::now() >= deadline) return connection;
        ::poll(nullptr, 0, std::min(20, millisecondsUntil(deadline)));
    }
}

bool writeAll(int descriptor, std::string_view text, Clock::time_point deadline) {
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would end the process by default.
        const auto n = ::send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && waitFor(descriptor, POLLOUT, deadline)) continue;
        return false;
    }
    return true;
}

enum class PeerEnd { closed, closedUnread, timedOut };

// Reads until the peer closes. A reset means it closed with the request
// still unread: an instance that ended (or dropped it) without taking it.
PeerEnd awaitClose(int descriptor, Clock::time_point deadline) {
    char ignored[64];
    for (;;) {
        const auto n = ::recv(descriptor, ignored, sizeof(ignored), 0);
        if (n == 0) return PeerEnd::closed;
        // errno counts only when recv returned a negative number, so the cases of 0 and above are
        // settled first. Bytes from the peer are thrown away.
        if (n > 0 || errno == EINTR) continue;
        if (errno == ECONNRESET) return PeerEnd::closedUnread;
        if (errno != EAGAIN) return PeerEnd::closed;
        if (!waitFor(descriptor, POLLIN, deadline)) return PeerEnd::timedOut;
    }
}

// The kernel supplies these credentials, not the peer, so they cannot be stated falsely in the
// request. If they cannot be read, the peer is refused.
bool peerIsThisUser(int descriptor) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
}

// One connected peer of the listener and what it sent so far.
struct Peer {
    FileDescriptor descriptor;
    std::string text;
    Clock::time_point deadline;
};

enum class ReadOutcome { waiting, complete, dropped };

// Takes what `peer` has sent without waiting.
ReadOutcome readFrom(Peer& peer) {
    char buffer[4096];
    for (;;) {
        const auto n = ::recv(peer.descriptor.get(), buffer, sizeof(buffer), 0);
        if (n > 0) {
            peer.text.append(buffer, static_cast<std::size_t>(n));
            if (InstanceRequest::isComplete(peer.text)) return ReadOutcome::complete;
            // Checked after each read, so the text passes the limit by no more than one buffer
            // before the peer is dropped.
            if (peer.text.size() > InstanceRequest::kMaximumBytes) return ReadOutcome::dropped;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // What came so far stays in peer.text, and the next pass of serve continues from there.
        if (n < 0 && errno == EAGAIN) return ReadOutcome::waiting;
        return ReadOutcome::dropped;  // closed before its request was whole, or failed
    }
}

}  // namespace

fs::path InstanceChannel::socketPath(const std::string& bundleIdentifier, const fs::path& bundlePath) {
    // Named by the bundle's real path, kept short: a socket's path has little room.
    std::error_code error;
    // Resolving links gives a bundle the same socket whichever path it was started by. If that
    // fails, the path is used as given.
    const auto real = fs::weakly_canonical(bundlePath, error);
    const auto digest = foundation::sha256Hex((error ? bundlePath : real).string()).substr(0, 12);
    return foundation::rootDirectory() / "Library" / "Application Support" / bundleIdentifier / (digest + ".sock");
}

InstanceChannel::HandOver InstanceChannel::sendToRunningInstance(const fs::path& socket,
                                                                 const InstanceRequest& request, std::string* error,
                                                                 std::chrono::milliseconds timeout) {
    // One deadline covers connecting, writing and waiting for the close, so the steps share the
    // time-out instead of each having its own.
    const auto deadline = Clock::now() + timeout;
    const auto fail = [&](const char* reason) {
        if (error) *error = reason;
        return HandOver::failed;
    };
    auto connection = connectTo(socket, deadline);
    if (connection.nobodyListens) return HandOver::noInstance;
    // Reached when something may be listening but no connection came about, for example because
    // its backlog stayed full. This must not read as noInstance, or the caller could take the
    // instance for gone.
    if (!connection.descriptor.isValid()) return fail("the running instance takes no connection");
    const int descriptor = connection.descriptor.get();
    if (!writeAll(descriptor, request.encoded(), deadline)) return fail("the running instance did not take the request");
    ::shutdown(descriptor, SHUT_WR);
    // The instance closes once it has read the request.
    switch (awaitClose(descriptor, deadline)) {
    case PeerEnd::closed: return HandOver::delivered;
    // It ended meanwhile: nobody is there to hand over to.
    case PeerEnd::closedUnread: return HandOver::noInstance;
    case PeerEnd::timedOut: break;
    }
    return fail("the running instance did not answer in time");
}

std::unique_ptr<InstanceChannel> InstanceChannel::listen(const fs::path& socket, Handler handler, std::string* error,
                                                         std::chrono::milliseconds peerTimeout) {
    auto fail = [&](std::string reason) -> std::unique_ptr<InstanceChannel> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    const auto address = addressOf(socket);
    if (!address) return fail("the socket path is too long: " + socket.string());
    std::error_code ignored;
    fs::create_directories(socket.parent_path(), ignored);
    // Only the user may reach the socket.
    if (::chmod(socket.parent_path().c_str(), 0700) != 0) return fail("cannot restrict " + socket.parent_path().string());

    FileDescriptor descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!descriptor.isValid()) return fail(std::strerror(errno));
    // The first attempt may find an old socket file and remove it; the second binds in its place.
    // If the address is in use again by then, another start was quicker and this one gives up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // bind creates the socket file with the rights the umask leaves, here none for group and
        // others. The umask belongs to the whole process, so it is put back straight after.
        const mode_t previous = ::umask(0077);
        const int bound = ::bind(descriptor.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
        ::umask(previous);
        if (bound == 0) break;
        if (errno != EADDRINUSE || attempt == 1) return fail(std::strerror(errno));
        // A socket that nobody answers on is left from an instance that ended.
        if (!connectTo(socket, Clock::now() + peerTimeout).nobodyListens) return fail("another instance is running");
        fs::remove(socket, ignored);
    }
    // Up to about eight connections wait here to be accepted. Beyond that a non-blocking connect
    // gets EAGAIN, which connectTo retries until its deadline.
    if (::listen(descriptor.get(), 8) != 0) return fail(std::strerror(errno));
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) return fail(std::strerror(errno));
    // From here the channel owns the descriptor and its destructor closes it, hence the release.
    auto channel = std::unique_ptr<InstanceChannel>(
        new InstanceChannel(socket, descriptor.release(), std::move(handler), peerTimeout));
    channel->wakeRead_ = wake[0];
    channel->wakeWrite_ = wake[1];
    // Started last, because serve reads wakeRead_ without a lock. The raw pointer stays good since
    // the channel cannot be copied or moved and its destructor joins the thread.
    channel->listener_ = std::thread([raw = channel.get()] { raw->serve(); });
    return channel;
}

InstanceChannel::InstanceChannel(fs::path socket, int descriptor, Handler handler,
                                 std::chrono::milliseconds peerTimeout)
    : socket_(std::move(socket)), descriptor_(descriptor), handler_(std::move(handler)), peerTimeout_(peerTimeout) {}

InstanceChannel::~InstanceChannel() {
    // The listener watches the wake pipe beside every peer: it returns at once.
    (void)::write(wakeWrite_, "x", 1);
    // Must come before the closes: serve still uses these descriptors, and a closed number can be
    // given to another file. The join also waits for a handler that is running, so the channel
    // must not be destroyed from its own handler, as a thread cannot join itself.
    if (listener_.joinable()) listener_.join();
    ::close(descriptor_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
    std::error_code ignored;
    fs::remove(socket_, ignored);
}

void InstanceChannel::serve() {
    std::vector<Peer> peers;
    std::vector<pollfd> watched;
    for (;;) {
        // The wake pipe, the socket while there is room for a peer, then each peer.
        watched.assign({{wakeRead_, POLLIN, 0}, {peers.size() < kMaximumPeers ? descriptor_ : -1, POLLIN, 0}});
        // With no peers the loop wakes once a minute and finds nothing to do; otherwise it wakes
        // for the earliest deadline.
        auto nextDeadline = Clock::now() + std::chrono::minutes(1);
        for (const auto& peer : peers) {
            watched.push_back({peer.descriptor.get(), POLLIN, 0});
            nextDeadline = std::min(nextDeadline, peer.deadline);
        }
        // After an interrupted poll the revents are still zero, so the pass goes on as if nothing
        // had arrived and just checks the deadlines.
        if (::poll(watched.data(), watched.size(), millisecondsUntil(nextDeadline)) < 0 && errno != EINTR) return;
        if (watched[0].revents) return;

        const auto now = Clock::now();
        std::vector<Peer> waiting;
        for (std::size_t index = 0; index < peers.size(); ++index) {
            auto& peer = peers[index];
            // Entries 0 and 1 are the wake pipe and the socket, so peer 0 is at index 2. The
            // indexes match because peers does not change between the poll and the end of this
            // loop.
            const auto outcome = watched[index + 2].revents ? readFrom(peer) : ReadOutcome::waiting;
            if (outcome == ReadOutcome::complete) {
                // Runs before the peer is closed, so the sender sees its request as delivered only
                // after the handler has returned. A slow handler holds up the other peers and uses
                // up the sender's time-out.
                if (auto request = InstanceRequest::decode(peer.text)) handler_(std::move(*request));
            } else if (outcome == ReadOutcome::waiting && now < peer.deadline) {
                waiting.push_back(std::move(peer));
            }
            // Complete, dropped or out of time: closed as it goes.
        }
        // Destroys the peers that were not moved to waiting, which closes their sockets; this is
        // the close that awaitClose waits for.
        peers = std::move(waiting);

        // With 32 peers the entry's descriptor was -1, which poll skips with zero revents, so new
        // connections stay in the backlog until a peer ends.
        if (watched[1].revents & POLLIN) {
            for (;;) {
                FileDescriptor peer(::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
                if (!peer.isValid()) break;
                // The descriptor closes as it goes out of scope, and a peer of another user never
                // takes one of the places.
                if (!peerIsThisUser(peer.get())) continue;
                peers.push_back(Peer{std::move(peer), {}, Clock::now() + peerTimeout_});
                if (peers.size() >= kMaximumPeers) break;
            }
        }
    }
}

}  // namespace platform::appkit

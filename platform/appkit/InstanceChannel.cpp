#include "platform/appkit/InstanceChannel.hpp"

#include "platform/foundation/FileLocations.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::appkit {

namespace fs = std::filesystem;

namespace {

// The hand-over is a few lines of text: "open <address>" per address, or
// "reopen", then an empty line.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

std::optional<sockaddr_un> addressOf(const fs::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int connectTo(const fs::path& socket) {
    const auto address = addressOf(socket);
    if (!address) return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const auto n = ::send(descriptor, text.data() + written, text.size() - written, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool peerIsThisUser(int descriptor) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
}

std::optional<InstanceRequest> readRequest(int descriptor) {
    std::string text;
    char buffer[4096];
    while (text.size() < kMaxRequestBytes) {
        const auto n = ::recv(descriptor, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.find("\n\n") != std::string::npos) break;
    }
    const auto end = text.find("\n\n");
    if (end == std::string::npos) return std::nullopt;
    InstanceRequest request;
    std::size_t start = 0;
    while (start < end) {
        auto lineEnd = text.find('\n', start);
        const std::string line = text.substr(start, lineEnd - start);
        start = lineEnd + 1;
        if (line == "reopen") continue;
        if (line.rfind("open ", 0) != 0) return std::nullopt;
        auto url = foundation::URL::parse(line.substr(5));
        if (!url) return std::nullopt;
        request.urls.push_back(std::move(*url));
    }
    return request;
}

}  // namespace

fs::path InstanceChannel::socketPath(const std::string& bundleIdentifier) {
    return foundation::rootDirectory() / "Library" / "Application Support" / bundleIdentifier / "instance.sock";
}

bool InstanceChannel::sendToRunningInstance(const fs::path& socket, const InstanceRequest& request) {
    const int descriptor = connectTo(socket);
    if (descriptor < 0) return false;
    std::string text;
    for (const auto& url : request.urls) text += "open " + url.absoluteString() + "\n";
    if (request.urls.empty()) text += "reopen\n";
    text += "\n";
    const bool sent = writeAll(descriptor, text);
    ::shutdown(descriptor, SHUT_WR);
    // Wait until the running instance has read the request and closed.
    char ignored;
    while (::recv(descriptor, &ignored, 1, 0) > 0) {
    }
    ::close(descriptor);
    return sent;
}

std::unique_ptr<InstanceChannel> InstanceChannel::listen(const fs::path& socket, Handler handler, std::string* error) {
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

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return fail(std::strerror(errno));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const mode_t previous = ::umask(0077);
        const int bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
        ::umask(previous);
        if (bound == 0) break;
        if (errno != EADDRINUSE || attempt == 1) {
            const std::string reason = std::strerror(errno);
            ::close(descriptor);
            return fail(reason);
        }
        // A socket that nobody answers on is left from an instance that ended.
        const int other = connectTo(socket);
        if (other >= 0) {
            ::close(other);
            ::close(descriptor);
            return fail("another instance is running");
        }
        fs::remove(socket, ignored);
    }
    if (::listen(descriptor, 8) != 0) {
        const std::string reason = std::strerror(errno);
        ::close(descriptor);
        return fail(reason);
    }
    return std::unique_ptr<InstanceChannel>(new InstanceChannel(socket, descriptor, std::move(handler)));
}

InstanceChannel::InstanceChannel(fs::path socket, int descriptor, Handler handler)
    : socket_(std::move(socket)), descriptor_(descriptor), handler_(std::move(handler)) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) == 0) {
        wakeRead_ = pipe[0];
        wakeWrite_ = pipe[1];
    }
    listener_ = std::thread([this] { serve(); });
}

InstanceChannel::~InstanceChannel() {
    if (wakeWrite_ >= 0) (void)::write(wakeWrite_, "x", 1);
    if (listener_.joinable()) listener_.join();
    ::close(descriptor_);
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
    std::error_code ignored;
    fs::remove(socket_, ignored);
}

void InstanceChannel::serve() {
    for (;;) {
        pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(watched, wakeRead_ >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[1].revents) return;
        if (!(watched[0].revents & POLLIN)) continue;
        const int peer = ::accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) continue;
        if (peerIsThisUser(peer))
            if (auto request = readRequest(peer)) handler_(std::move(*request));
        ::close(peer);
    }
}

}  // namespace platform::appkit

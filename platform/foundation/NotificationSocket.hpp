#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform::foundation {

// The local transport of distributed notifications: every observing process
// keeps one datagram socket in <root>/tmp/notifications/, and a post sends the
// message to each of them.

// The largest message the transport carries.
inline constexpr std::size_t kMaximumNotificationMessageSize = 64 * 1024;

// <root>/tmp/notifications, created on demand and readable by the user only.
std::filesystem::path notificationSocketFolder();

// Sends `message` to every socket in the folder and removes the sockets that
// nobody listens on any more (their process ended). A receiver that stays
// busy for longer than a moment misses the message rather than stalling the poster.
void sendToNotificationSockets(std::string_view message);

// This process's socket and the thread that reads it. The handler runs on
// that thread, for messages sent by processes of the same user only.
class NotificationSocketReceiver {
public:
    using Handler = std::function<void(std::string_view message)>;

    // Throws std::system_error when the socket cannot be made.
    explicit NotificationSocketReceiver(Handler handler);
    ~NotificationSocketReceiver();
    NotificationSocketReceiver(const NotificationSocketReceiver&) = delete;
    NotificationSocketReceiver& operator=(const NotificationSocketReceiver&) = delete;

    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    void readLoop();

    Handler handler_;
    std::filesystem::path socketPath_;
    int folder_ = -1;
    int socket_ = -1;
    int wake_ = -1;
    std::thread reader_;
};

}  // namespace platform::foundation

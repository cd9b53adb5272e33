#pragma once

// One main instance of an application per root folder. The first start
// listens on a local socket in a folder only the user can enter; a later
// start connects, hands over its addresses (an open request) or nothing (a
// reopen, as a click on the Dock icon) and ends. Requests are taken only from
// peers of the same user.

#include "platform/foundation/URL.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::appkit {

// What a later start hands over: addresses, or none for a reopen.
struct InstanceRequest {
    std::vector<foundation::URL> urls;
    bool isReopen() const { return urls.empty(); }
};

class InstanceChannel {
public:
    // Called on the listener's thread for each request.
    using Handler = std::function<void(InstanceRequest)>;

    // The socket of the application `bundleIdentifier` under the root.
    static std::filesystem::path socketPath(const std::string& bundleIdentifier);

    // Hands the request to the running instance; false when none runs there.
    static bool sendToRunningInstance(const std::filesystem::path& socket, const InstanceRequest& request);

    // Starts listening (the previous socket of an ended instance is
    // replaced); none when another instance already listens, or the socket
    // cannot be made (the reason goes to `error`).
    static std::unique_ptr<InstanceChannel> listen(const std::filesystem::path& socket, Handler handler,
                                                   std::string* error = nullptr);

    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

private:
    InstanceChannel(std::filesystem::path socket, int descriptor, Handler handler);
    void serve();

    std::filesystem::path socket_;
    int descriptor_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    Handler handler_;
    std::thread listener_;
};

}  // namespace platform::appkit

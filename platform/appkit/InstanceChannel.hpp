#pragma once

// One main instance of an application bundle per root folder. The first start
// listens on a local socket in a folder only the user can enter; a later
// start connects, hands over its addresses (an open request) or nothing (a
// reopen, as a click on the Dock icon) and ends. Requests are taken only from
// peers of the same user. No peer holds either side for long: every wait has
// a time-out of a few seconds, the listener serves its peers side by side,
// and ending the channel waits on none of them.

#include "platform/appkit/InstanceRequest.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform::appkit {

class InstanceChannel {
public:
    // Called on the listener's thread for each request.
    using Handler = std::function<void(InstanceRequest)>;

    // How long a later start waits for the running instance to take its
    // request, and how long the instance waits for a peer's whole request.
    static constexpr std::chrono::milliseconds kPeerTimeout{3000};
    // Peers served at once; further ones are turned away until one ends.
    static constexpr std::size_t kMaximumPeers = 32;

    // The socket of the application bundle at `bundlePath` under the root:
    // one instance runs per bundle, so another copy of the same application
    // can start while this one ends.
    static std::filesystem::path socketPath(const std::string& bundleIdentifier,
                                            const std::filesystem::path& bundlePath);

    enum class HandOver {
        delivered,   // the running instance took the request
        noInstance,  // none listens there, or the one there ended before it took the request
        failed,      // one listens but did not take it in time (the reason goes to `error`)
    };
    // Hands the request to the running instance within `timeout`.
    static HandOver sendToRunningInstance(const std::filesystem::path& socket, const InstanceRequest& request,
                                          std::string* error = nullptr,
                                          std::chrono::milliseconds timeout = kPeerTimeout);

    // Starts listening (the previous socket of an ended instance is
    // replaced); none when another instance already listens, or the socket
    // cannot be made (the reason goes to `error`). A peer has `peerTimeout`
    // for its whole request.
    static std::unique_ptr<InstanceChannel> listen(const std::filesystem::path& socket, Handler handler,
                                                   std::string* error = nullptr,
                                                   std::chrono::milliseconds peerTimeout = kPeerTimeout);

    // Stops listening at once, whatever the peers do, and removes the socket.
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

private:
    InstanceChannel(std::filesystem::path socket, int descriptor, Handler handler, std::chrono::milliseconds peerTimeout);
    void serve();

    std::filesystem::path socket_;
    int descriptor_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    Handler handler_;
    std::chrono::milliseconds peerTimeout_;
    std::thread listener_;
};

}  // namespace platform::appkit

// The instance channel between real sockets in this process. Waits are real
// time, bounded by short time-outs; a peer of another user is a forked child.

#include "platform/appkit/InstanceChannel.hpp"

#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::appkit {
namespace instance_channel_tests {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using HandOver = InstanceChannel::HandOver;

// Gives the address by value, so each caller must keep its copy alive while it passes a pointer to
// it into bind or connect.
sockaddr_un socketAddress(const fs::path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf ends the path with a null and cuts one that is too long for sun_path, so the
    // temporary folder's path has to stay short for the address to match the file.
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socket.c_str());
    return address;
}

// A peer speaking raw bytes to the channel.
class RawPeer {
public:
    // The outcome of connect is kept, not thrown, and tests assert connected() first. A Unix
    // stream connect succeeds as soon as the kernel queues it, so true does not yet mean that the
    // channel has accepted this peer.
    explicit RawPeer(const fs::path& socket) : descriptor_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const auto address = socketAddress(socket);
        connected_ = ::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawPeer() { ::close(descriptor_); }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another socket.
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return connected_; }
    // The channel may drop a peer while it is still sending. MSG_NOSIGNAL turns the SIGPIPE that
    // would end the test process into an error, which is ignored because being cut off is a valid
    // outcome here.
    void send(const std::string& text) const { (void)::send(descriptor_, text.data(), text.size(), MSG_NOSIGNAL); }
    // Closes just the sending half: the channel reads an end of stream, while this end can still
    // notice being closed by the other side.
    void finishSending() const { ::shutdown(descriptor_, SHUT_WR); }
    // Whether the channel closed this end within `limit`.
    bool closedWithin(std::chrono::milliseconds limit) const {
        // Bytes that arrive are thrown away and the wait goes on; an end of stream or a receive
        // error counts as closed. Time-outs and interrupted polls lead back to the deadline check.
        const auto deadline = Clock::now() + limit;
        char ignored[256];
        while (Clock::now() < deadline) {
            pollfd watched{descriptor_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Rounding down can leave 0 ms when a fraction remains, and poll would then spin; a
            // negative value would make it wait without limit. At least 1 ms avoids both, at the
            // cost of overrunning the limit slightly.
            if (::poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0) continue;
            if (::recv(descriptor_, ignored, sizeof(ignored), MSG_DONTWAIT) <= 0) return true;
        }
        return false;
    }

private:
    int descriptor_;
    bool connected_ = false;
};

InstanceRequest settingsLink() {
    return InstanceRequest{{*foundation::URL::parse("scribora-mac-extension://settings/languages")}};
}

class InstanceChannelTest : public ::testing::Test {
protected:
    // Starts a channel whose handler notes each request as text. A hand-over blocks the test
    // thread until it is answered, so the handler runs on another thread and takes the mutex. It
    // captures the fixture, so the channel must be gone before the fixture is; the tests hold it
    // in a local variable.
    std::unique_ptr<InstanceChannel> listen(std::chrono::milliseconds peerTimeout = 2s) {
        std::string error;
        auto channel = InstanceChannel::listen(
            socket,
            [this](InstanceRequest request) {
                std::lock_guard lock(mutex);
                handled.push_back(request.isReopen() ? "reopen" : request.urls.front().absoluteString());
            },
            &error, peerTimeout);
        EXPECT_TRUE(channel) << error;
        return channel;
    }
    // A bare listening socket where the channel's would be; -1 when none could be made.
    int rawListener() const {
        // bind creates the socket file but not its folder, and the fixture leaves the "app" folder
        // unmade.
        fs::create_directories(socket.parent_path());
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto address = socketAddress(socket);
        // A backlog of 1 keeps the queue of unaccepted connections short, so a few starts are
        // enough to fill it. On success the caller owns the descriptor and closes it.
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener, 1) != 0) {
            ::close(listener);
            return -1;
        }
        return listener;
    }
    std::vector<std::string> handledRequests() {
        std::lock_guard lock(mutex);
        return handled;
    }
    // Hands the settings link over and tells how long it took.
    std::pair<HandOver, Clock::duration> handOver(std::chrono::milliseconds timeout = 2s) {
        const auto started = Clock::now();
        std::string error;
        const auto outcome = InstanceChannel::sendToRunningInstance(socket, settingsLink(), &error, timeout);
        return {outcome, Clock::now() - started};
    }

    // Must stay declared before the socket path, whose initializer reads the folder's path.
    test_support::TemporaryDirectory folder{"scribora-channel"};
    fs::path socket = folder.path() / "app" / "instance.sock";
    std::mutex mutex;
    std::vector<std::string> handled;
};

// The other peer connects before the hand-over in each case. A channel that served its peers in
// turn would hold the hand-over for the 2 s peer time-out, beyond the 1 s allowed.
TEST_F(InstanceChannelTest, WhateverAnotherPeerDoesAHandOverArrivesAtOnceAndAloneIsHandled) {
    struct Case {
        const char* peer;
        std::string sends;
        bool finishes;  // says it is done sending
    };
    // The cases differ in where reading stops: nothing or too little arrives, the stream ends
    // without the closing empty line, a complete request makes no sense, or no line end comes
    // within the size limit.
    const Case cases[] = {
        {"silent", "", false},
        {"half a line", "open scribora-mac-extension://settings", false},
        {"a line without the empty one", "open scribora-mac-extension://login?token=abc\n", true},
        {"malformed", "hello\n\n", false},
        {"no address", "open \n\n", false},
        {"oversized", std::string(InstanceRequest::kMaximumBytes + 4096, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peer);
        {
            // The inner block frees the mutex before the hand-over; the handler needs it, so
            // holding it any longer would leave both sides waiting for each other.
            std::lock_guard lock(mutex);
            handled.clear();
        }
        auto channel = listen();
        // Declared after the channel, so it is closed first when the pass ends; the channel then
        // goes too, and the next pass listens on the same path.
        RawPeer hostile(socket);
        ASSERT_TRUE(hostile.connected());
        hostile.send(c.sends);
        if (c.finishes) hostile.finishSending();

        const auto [outcome, took] = handOver();
        EXPECT_EQ(outcome, HandOver::delivered);
        EXPECT_LT(took, 1s) << "the hand-over waited for the other peer";
        EXPECT_TRUE(hostile.closedWithin(10s)) << "the peer is never let go";
        // Exactly one entry: nothing that the other peer sent may reach the handler, not even the
        // part of a line that looks like a valid address.
        EXPECT_EQ(handledRequests(), std::vector<std::string>{"scribora-mac-extension://settings/languages"});
    }
}

TEST_F(InstanceChannelTest, AStoppedInstanceFailsTheHandOverWithinItsTimeout) {
    // Listening, never accepting: the socket of a stopped instance.
    const int stopped = rawListener();
    ASSERT_GE(stopped, 0);

    std::string error;
    const auto started = Clock::now();
    // The kernel queues the connection, so connecting works and only the answer is missing. That
    // is reported as failed and not as noInstance, since something still holds the socket.
    EXPECT_EQ(InstanceChannel::sendToRunningInstance(socket, settingsLink(), &error, 300ms), HandOver::failed);
    EXPECT_LT(Clock::now() - started, 10s);
    EXPECT_FALSE(error.empty());
    // The backlog fills up: those starts give up in time as well.
    for (int start = 0; start < 4; ++start) {
        // The earlier connection was not accepted and can still take up a place in the queue, so
        // these attempts may already stall in connecting. The null shows that the error text is
        // optional.
        EXPECT_EQ(InstanceChannel::sendToRunningInstance(socket, settingsLink(), nullptr, 300ms), HandOver::failed);
    }
    EXPECT_LT(Clock::now() - started, 20s);
    // A listener that does not answer still counts as running, so a new start must not replace its
    // socket.
    EXPECT_FALSE(InstanceChannel::listen(socket, [](InstanceRequest) {}, &error, 300ms));
    EXPECT_EQ(error, "another instance is running");
    ::close(stopped);
}

TEST_F(InstanceChannelTest, AnInstanceThatEndsBeforeTakingTheRequestIsNoHandOver) {
    // It accepts, and ends once the request is there, without reading it.
    const int ending = rawListener();
    ASSERT_GE(ending, 0);
    // The thread takes over the listening descriptor and closes it. Waiting for the request to
    // arrive before closing makes sure that the sender loses the connection after sending, not
    // while connecting.
    std::thread instance([ending] {
        const int peer = ::accept(ending, nullptr, nullptr);
        pollfd arrived{peer, POLLIN, 0};
        (void)::poll(&arrived, 1, -1);
        ::close(peer);
        ::close(ending);
    });
    std::string error;
    // The 10 s time-out is far longer than the exchange needs, so the result comes from the closed
    // connection and not from running out of time.
    EXPECT_EQ(InstanceChannel::sendToRunningInstance(socket, settingsLink(), &error, 10s), HandOver::noInstance) << error;
    // Joining first makes sure the old listener is closed; the start below could otherwise still
    // find it listening and be turned away.
    instance.join();
    // This start takes over.
    EXPECT_TRUE(listen());
}

TEST_F(InstanceChannelTest, ACrashedInstancesSocketIsReplacedAndOnlyTheUserReachesTheNewOne) {
    EXPECT_EQ(handOver().first, HandOver::noInstance) << "no socket at all";
    {
        // A crashed instance leaves its socket file behind.
        fs::create_directories(socket.parent_path());
        // Bound but not listening, and closed without unlinking: the file stays and connecting to
        // it is refused. The folder is opened to 0755 so that the check for 0700 below proves that
        // listen tightens an existing folder.
        const int crashed = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto address = socketAddress(socket);
        ASSERT_EQ(::bind(crashed, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(crashed);
        ::chmod(socket.parent_path().c_str(), 0755);
    }
    // Without a leftover file the next check would just repeat the case of no socket.
    ASSERT_TRUE(fs::exists(socket));
    EXPECT_EQ(handOver().first, HandOver::noInstance);

    auto channel = listen();
    struct stat folderStatus {}, socketStatus{};
    ASSERT_EQ(::stat(socket.parent_path().c_str(), &folderStatus), 0);
    ASSERT_EQ(::stat(socket.c_str(), &socketStatus), 0);
    EXPECT_EQ(folderStatus.st_mode & 0777, 0700u);
    EXPECT_TRUE(S_ISSOCK(socketStatus.st_mode));
    // The mask picks the group and other bits: 0600 gives 0 and passes, 0755 gives 055 and fails.
    // The owner's bits are left open.
    EXPECT_EQ(socketStatus.st_mode & 0077, 0u);

    std::string error;
    // The refused start must leave the running channel intact, which the hand-over after it shows.
    // The single handled request also shows that its probe did not reach the handler.
    EXPECT_FALSE(InstanceChannel::listen(socket, [](InstanceRequest) {}, &error));
    EXPECT_EQ(error, "another instance is running");
    EXPECT_EQ(handOver().first, HandOver::delivered);
    EXPECT_EQ(handledRequests().size(), 1u);
}

TEST_F(InstanceChannelTest, APeerOfAnotherUserIsRefused) {
    if (::getuid() != 0) GTEST_SKIP() << "making a peer of another user takes root";
    // Listening comes before the chmod calls, since listen itself sets the folder to 0700 and
    // would undo them.
    auto channel = listen();
    // Let the other user reach the socket, so that the channel itself must refuse.
    ::chmod(folder.path().c_str(), 0711);
    ::chmod(socket.parent_path().c_str(), 0711);
    ::chmod(socket.c_str(), 0777);

    // Request and address are built before the fork. The channel has a thread of its own, and a
    // child forked from a threaded process may hang on a lock, such as the allocator's, that
    // another thread held.
    const std::string request = settingsLink().encoded();
    const auto address = socketAddress(socket);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first, because the process may no longer do so once it has given
        // up root. The exit codes 2 and 3 tell a failed switch from a failed connect, and _exit
        // skips the parent's clean-up handlers and destructors.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) ::_exit(3);
        (void)::send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
        ::shutdown(descriptor, SHUT_WR);
        char ignored;
        // Reading until the channel closes the connection keeps the child alive that long, so
        // after waitpid the refusal is over and the check for handled requests is not made too
        // early.
        while (::recv(descriptor, &ignored, 1, 0) > 0) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user could not even connect";
    EXPECT_TRUE(handledRequests().empty()) << "a peer of another user was heard";

    EXPECT_EQ(handOver().first, HandOver::delivered);
    EXPECT_EQ(handledRequests().size(), 1u);
}

TEST_F(InstanceChannelTest, EndingTheChannelWaitsOnNoPeer) {
    // With 30 s per peer, an end within 10 s cannot be owed to the peers timing out.
    auto channel = listen(30s);
    RawPeer silent(socket);
    ASSERT_TRUE(silent.connected());
    RawPeer halfway(socket);
    halfway.send("open scribora-mac-extension://settings");
    ASSERT_EQ(handOver().first, HandOver::delivered) << "both peers are being served";

    const auto started = Clock::now();
    // Destroying the channel must wake its waiting connections, remove the socket file and close
    // both peers; the checks below cover each of these.
    channel.reset();
    EXPECT_LT(Clock::now() - started, 10s) << "ending waited for the peers' 30 s";
    EXPECT_FALSE(fs::exists(socket));
    EXPECT_TRUE(silent.closedWithin(10s));
    EXPECT_TRUE(halfway.closedWithin(10s));
}

// One instance per bundle: two copies of one application listen side by
// side, and a bundle reached through a link is the same bundle.
TEST(InstanceChannelSocketTest, TwoBundlePathsOfOneIdentifierHaveTheirOwnSocket) {
    // Redirects the home folder, under which the socket path is made, so the test leaves the
    // user's real folder alone.
    test_support::TemporaryHome home;
    const auto volumeCopy = home.root() / "system/Volumes/Installer/Scribora.app";
    const auto installed = home.root() / "system/Applications/Scribora.app";
    fs::create_directories(volumeCopy);
    fs::create_directories(installed);
    // The link has another name and parent than the bundle, so the equal socket path below
    // requires resolving it first.
    fs::create_directory_symlink(installed, home.root() / "Linked.app");

    const auto first = InstanceChannel::socketPath("com.scribora.desktop", volumeCopy);
    const auto second = InstanceChannel::socketPath("com.scribora.desktop", installed);
    EXPECT_NE(first, second);
    EXPECT_EQ(InstanceChannel::socketPath("com.scribora.desktop", home.root() / "Linked.app"), second);
    // Both sockets lie in the identifier's folder, so it is the file name that has to tell the two
    // bundles apart.
    EXPECT_EQ(first.parent_path(), home.root() / "Library/Application Support/com.scribora.desktop");

    auto one = InstanceChannel::listen(first, [](InstanceRequest) {});
    auto other = InstanceChannel::listen(second, [](InstanceRequest) {});
    EXPECT_TRUE(one && other);
    EXPECT_FALSE(InstanceChannel::listen(second, [](InstanceRequest) {})) << "the same bundle runs once";
}

// A missing list means the text must be refused, while an empty list means a valid request without
// addresses, which is a reopen.
TEST(InstanceRequestTest, ReadsOnlyWholeWellFormedRequests) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::string>> addresses;
    };
    // The first empty line ends a request and what follows it is ignored. One bad line spoils the
    // whole: "open" without an address refuses even the good line before it.
    const Case cases[] = {
        {"reopen\n\n", std::vector<std::string>{}},
        {"open scribora-mac-extension://settings\nopen file:///tmp/a%20b.txt\n\nignored after the end",
         std::vector<std::string>{"scribora-mac-extension://settings", "file:///tmp/a%20b.txt"}},
        {"open scribora-mac-extension://settings\n", std::nullopt},
        {"", std::nullopt},
        {"\n\n", std::nullopt},
        {"hello\n\n", std::nullopt},
        {"open \n\n", std::nullopt},
        {"open scribora-mac-extension://a\nopen\n\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto request = InstanceRequest::decode(c.text);
        // An assertion, because the comparison further down dereferences the expected list
        // whenever a request was read.
        ASSERT_EQ(request.has_value(), c.addresses.has_value());
        if (!request) continue;
        std::vector<std::string> addresses;
        for (const auto& url : request->urls) addresses.push_back(url.absoluteString());
        EXPECT_EQ(addresses, *c.addresses);
        EXPECT_EQ(InstanceRequest::decode(request->encoded())->urls.size(), request->urls.size());
    }
}

}  // namespace instance_channel_tests
}  // namespace platform::appkit

/*
 * Sends notifications between and within processes through Unix datagram sockets kept as files in
 * a shared folder. Observers filter by name and object, with nullopt matching any; the first one
 * makes the process listen, and post() writes to the sockets it finds in the folder. Handlers run
 * only when the loop runs, so the tests post first and then wait with runUntil. The temporary home
 * gives each test a socket folder of its own.
 */
#include "platform/foundation/DistributedNotificationCenter.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/NotificationSocket.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>

namespace {

using namespace platform::foundation;
using platform::runtime::TestLoop;

// The iterator yields files in no set order, so front() on the result is meaningful only while a
// single socket exists.
std::vector<std::filesystem::path> socketFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(notificationSocketFolder()))
        files.push_back(entry.path());
    return files;
}

class DistributedNotificationCenterTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the center goes first, while the loop and the home
    // folder it works with still exist.
    test_support::TemporaryHome home;
    TestLoop loop;
    DistributedNotificationCenter center;
};

TEST_F(DistributedNotificationCenterTest, ANotificationFromAnotherProcessReachesOnlyObserversOfItsObject) {
    // The vectors are declared before the tokens, so the tokens are destroyed first and no handler
    // is left holding a reference to a dead vector.
    std::vector<DistributedNotification> forMainApp, forOther, forAnyObject;
    auto mainApp = center.addObserver("killLauncher", "com.scribora.desktop",
                                      [&](const DistributedNotification& n) { forMainApp.push_back(n); });
    auto other = center.addObserver("killLauncher", "com.example.other",
                                    [&](const DistributedNotification& n) { forOther.push_back(n); });
    auto any = center.addObserver("killLauncher", std::nullopt,
                                  [&](const DistributedNotification& n) { forAnyObject.push_back(n); });

    // The helper has already exited when its status is checked, so the notification must outlive
    // its sender until the loop below picks it up.
    const auto result = PosixProcessRunner().run(
        {FOUNDATION_TEST_HELPER, {"post", "killLauncher", "com.scribora.desktop", "reason=update"}});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    ASSERT_TRUE(loop.runUntil([&] { return !forMainApp.empty(); }));

    const DistributedNotification expected{"killLauncher", "com.scribora.desktop", {{"reason", "update"}}};
    EXPECT_THAT(forMainApp, ::testing::ElementsAre(expected));
    EXPECT_THAT(forAnyObject, ::testing::ElementsAre(expected));
    // The same delivery decided for every observer of this process.
    EXPECT_TRUE(forOther.empty());
}

TEST_F(DistributedNotificationCenterTest, ThePostingProcesssOwnObserversGetItOnTheMainExecutor) {
    int received = 0;
    auto token = center.addObserver("ping", std::nullopt, [&](const DistributedNotification&) { ++received; });
    // post() does not call handlers itself, even in the same process: the count is still 0 on
    // return and rises only once the loop runs.
    center.post("ping");
    EXPECT_EQ(received, 0);
    ASSERT_TRUE(loop.runUntil([&] { return received == 1; }));
}

TEST_F(DistributedNotificationCenterTest, WorksUnderARootTooLongForASocketAddress) {
    // The two names alone take 120 characters, more than the 108 bytes of sun_path on Linux, so
    // the socket's full path cannot be put into an address as it is.
    const auto deepRoot = home.root() / std::string(60, 'a') / std::string(60, 'b');
    // This must be set before addObserver, because the socket file is created when the first
    // observer is added.
    const test_support::ScopedEnvironment deepHome("SCRIBORA_HOME", deepRoot.string());
    int received = 0;
    auto token = center.addObserver("ping", std::nullopt, [&](const DistributedNotification&) { ++received; });
    ASSERT_GT(socketFiles().front().string().size(), sizeof(sockaddr_un::sun_path));
    center.post("ping");
    ASSERT_TRUE(loop.runUntil([&] { return received == 1; }));
}

TEST_F(DistributedNotificationCenterTest, AProcessListensOnlyWhileItHasObserversAndDeadSocketsAreRemoved) {
    auto token = center.addObserver("ping", std::nullopt, [](const DistributedNotification&) {});
    ASSERT_EQ(socketFiles().size(), 1u);
    // Cancelling the last observer removes the socket file at once, without a turn of the loop.
    token.cancel();
    EXPECT_TRUE(socketFiles().empty());

    // A socket left by a process that ended without cleaning up.
    const auto stale = notificationSocketFolder() / "99999-1.sock";
    {
        // bind creates the file and closing the descriptor does not remove it, so after this block
        // the path is there with no socket behind it.
        FileDescriptor fd(::socket(AF_UNIX, SOCK_DGRAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure is zeroed and one byte is held back, so the path stays terminated. A
        // longer path would be cut short, and the exists check below would then fail.
        std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(stale));
    // No observer is left, yet post() still visits the folder and clears the dead file before it
    // returns.
    center.post("ping");
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(DistributedNotificationCenterTest, MessagesThatAreNoNotificationAreDropped) {
    std::vector<std::string> names;
    // With neither name nor object given, this observer takes every notification, so a bad message
    // that got through would show up in names.
    auto token = center.addObserver(std::nullopt, std::nullopt,
                                    [&](const DistributedNotification& n) { names.push_back(n.name); });
    // Garbage first, then a real notification: only the latter arrives.
    const auto target = socketFiles().front();
    FileDescriptor fd(::socket(AF_UNIX, SOCK_DGRAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, target.c_str(), sizeof address.sun_path - 1);
    const std::string garbage = "not a notification";
    ASSERT_GT(::sendto(fd.get(), garbage.data(), garbage.size(), 0, reinterpret_cast<sockaddr*>(&address),
                       sizeof address),
              0);
    // A binary property list whose dictionary key holds a NUL: it once aborted the listening process.
    LogCapture capture;
    // The bytes contain NULs, so the length is passed explicitly; a plain literal would end at the
    // first one. The expected log text repeats this 55.
    sendToNotificationSockets(std::string(
        "bplist00\xd1\x01\x02\x63\x00\xe9\x00\x00\x00\x7a\x10\x01\x08\x0b\x12\x00\x00\x00\x00\x00\x00"
        "\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x14",
        55));
    center.post("real");
    ASSERT_TRUE(loop.runUntil([&] { return !names.empty(); }));
    // Unix datagrams arrive in the order they were sent. Once "real" is in, both bad messages have
    // been taken from the socket and left no name behind.
    EXPECT_THAT(names, ::testing::ElementsAre("real"));
    EXPECT_TRUE(capture.contains("Dropped a notification message of 55 bytes: binary property list: a dictionary key "
                                 "holds a NUL character"))
        << ::testing::PrintToString(capture.messages());

    // The blob alone has the maximum size, so the name and the encoding around it push the message
    // over the limit.
    EXPECT_THROW(center.post("big", std::nullopt, {{"blob", PropertyValue::Data(kMaximumNotificationMessageSize)}}),
                 std::length_error);
}

}  // namespace

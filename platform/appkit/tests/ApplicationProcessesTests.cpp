#include "platform/appkit/ApplicationProcesses.hpp"

#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace platform::appkit {
namespace {

// A child that registers itself, says so, and ends when told: it stays
// unreaped (a zombie) until the test collects it.
class RegisteredChild {
public:
    RegisteredChild() {
        if (::pipe(registered_) != 0 || ::pipe(release_) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            (void)ApplicationProcesses::registerCurrentProcess(std::string("com.example.child"), "/Applications/Child.app")
                .release();
            char byte = 1;
            (void)::write(registered_[1], &byte, 1);
            (void)::read(release_[0], &byte, 1);
            ::_exit(0);
        }
        char byte = 0;
        (void)::read(registered_[0], &byte, 1);
    }
    ~RegisteredChild() {
        end();
        int status = 0;
        (void)::waitpid(pid_, &status, 0);
        for (const int descriptor : {registered_[0], registered_[1], release_[0], release_[1]}) ::close(descriptor);
    }
    int pid() const { return pid_; }
    // Lets the child end and waits until it has, without collecting it.
    void end() {
        if (ended_) return;
        ended_ = true;
        char byte = 1;
        (void)::write(release_[1], &byte, 1);
        siginfo_t info{};
        (void)::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }

private:
    int registered_[2]{-1, -1};
    int release_[2]{-1, -1};
    pid_t pid_ = -1;
    bool ended_ = false;
};

TEST(ApplicationProcessesTest, AProcessThatEndedIsNoLongerListedEvenBeforeItsParentCollectsIt) {
    test_support::TemporaryHome home;
    RegisteredChild child;
    const auto running = ApplicationProcesses::others();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].processIdentifier, child.pid());
    EXPECT_EQ(running[0].bundleIdentifier, "com.example.child");

    // It ended without taking its entry away, and is a zombie until collected.
    child.end();
    EXPECT_TRUE(ApplicationProcesses::others().empty());
}

}  // namespace
}  // namespace platform::appkit

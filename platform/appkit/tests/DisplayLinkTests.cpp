/*
 * Checks on a test clock that a display link calls back 60 times a second, keeps its cadence over
 * a long run and after a busy main loop, and makes no more calls once stopped or destroyed.
 */
#include "platform/appkit/DisplayLink.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"

#include <vector>

using namespace std::chrono_literals;

namespace platform::appkit::testing {
namespace {

class DisplayLinkTest : public AppKitTest {
protected:
    std::chrono::nanoseconds sinceStart() const { return loop.now() - start; }

    runtime::Instant start = loop.now();
    std::vector<std::chrono::nanoseconds> frames;
};

TEST_F(DisplayLinkTest, SixtyFramesASecondWithoutDriftUntilStopped) {
    DisplayLink link([this] { frames.push_back(sinceStart()); });
    EXPECT_FALSE(link.isRunning());
    link.start();
    loop.advance(1s);
    ASSERT_EQ(frames.size(), 60u);
    EXPECT_EQ(frames.front(), std::chrono::nanoseconds(16'666'666));
    // Frame times are counted from the start: adding up sixty truncated intervals of 16,666,666 ns
    // would give 999,999,960 ns, not a full second.
    EXPECT_EQ(frames.back(), 1s);
    loop.advance(59s);
    EXPECT_EQ(frames.size(), 3600u);
    EXPECT_EQ(frames.back(), 60s);

    link.stop();
    loop.advance(1s);
    EXPECT_EQ(frames.size(), 3600u);
    EXPECT_EQ(link.frameCount(), 3600u);
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST_F(DisplayLinkTest, FramesMissedWhileTheMainLoopWasBusyAreSkipped) {
    DisplayLink link([this] {
        frames.push_back(sinceStart());
        // The first frame holds the main loop for five frame intervals.
        if (frames.size() == 1) runtime::Dispatcher::current().blockCurrentThread(80ms);
    });
    link.start();
    loop.advance(200ms);
    ASSERT_GE(frames.size(), 2u);
    // The next frame is the first one due after the busy stretch, on the original cadence.
    EXPECT_EQ(frames[1], std::chrono::nanoseconds(100'000'000));
    // Busy until about 96.7 ms, the link skips frames 2 to 5; frames 6 to 12, at 100 to 200 ms,
    // join the first to make 8.
    EXPECT_EQ(frames.size(), 8u);
}

TEST_F(DisplayLinkTest, DestroyingARunningLinkCancelsItsFrame) {
    auto link = std::make_unique<DisplayLink>([this] { frames.push_back(sinceStart()); });
    link->start();
    link.reset();
    loop.advance(1s);
    EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace platform::appkit::testing

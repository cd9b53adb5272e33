/*
 * Drives the chat's loading view on a test loop whose time is moved by hand, and checks its
 * time-out, the cancelling of it and the retry button. The fixture hosts the view over a shared
 * AIChatState; the tests change that state or the time, let the loop settle, then read the state,
 * the error reports, the log and the view tree. After a change, host.update() has to run before
 * the tree is searched.
 */
#include "Scribora/web-editor/AIChatLoadingStateView.hpp"
#include "Scribora/web-editor/AIChatState.hpp"

#include "platform/foundation/LogCapture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Scribora {
namespace {

using namespace std::chrono_literals;
using LoadingState = AIChatState::LoadingState;

class AIChatLoadingStateViewTest : public ::testing::Test {
protected:
    AIChatLoadingStateViewTest()
        : host([this] {
                   return AIChatLoadingStateView{platform::foundation::Logger("test", "AIChatLoadingStateView"),
                                                 chatState, [this] { ++retries; }}
                       .body();
               },
               {300, 300}) {
        // The first draw and idle run start the time-out, so the 30 seconds count from the end of
        // this constructor.
        host.update();
        loop.runUntilIdle();
    }

    std::size_t timeoutReports() const {
        std::size_t count = 0;
        for (const auto& report : tracker->errorReports()) {
            if (report.message == "AIChatLoadingTimeout") {
                EXPECT_EQ(report.summary, "loading timed out after 30 seconds");
                ++count;
            }
        }
        return count;
    }
    // Each match adds 1, as the comparison's bool converts to a number.
    std::size_t cancellationLines() const {
        std::size_t count = 0;
        for (const auto& message : logs.messages()) {
            count += message == "waitForLoad() > loading complete, timeout cancelled";
        }
        return count;
    }
    void setState(LoadingState state) {
        chatState->loadingState.set(state);
        // Lets a cancelled time-out wake and write its line before the test looks.
        loop.runUntilIdle();
    }
    void pressRetry() {
        // Brings the retry button into the tree after a change to error; the update at the end
        // shows the state the press led to. A failed ASSERT leaves only this helper, not the
        // calling test.
        host.update();
        const auto retry = host.find("AIChatLoadingRetry");
        ASSERT_TRUE(retry);
        ASSERT_TRUE(retry->tap());
        loop.runUntilIdle();
        host.update();
    }

    // Members are built in this order and destroyed in reverse. The host comes last because its
    // view uses the state, the counter, the loop and the recorders.
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    platform::foundation::LogCapture logs;
    std::shared_ptr<AIChatState> chatState = std::make_shared<AIChatState>();
    int retries = 0;
    platform::ui::ViewHost host;
};

TEST_F(AIChatLoadingStateViewTest, APageThatNeverReportsTimesOutOnceAfterThirtySeconds) {
    EXPECT_TRUE(host.find("AIChatLoadingProgress"));
    loop.advance(29s);
    EXPECT_EQ(chatState->loadingState.get(), LoadingState::loading);
    loop.advance(1s);
    EXPECT_EQ(chatState->loadingState.get(), LoadingState::error);
    EXPECT_EQ(timeoutReports(), 1u);
    // Another minute shows that the time-out does not start itself again.
    loop.advance(60s);
    EXPECT_EQ(timeoutReports(), 1u);

    host.update();
    EXPECT_TRUE(host.find("AIChatLoadingError"));
    EXPECT_FALSE(host.find("AIChatLoadingProgress"));
    EXPECT_TRUE(host.find("AIChatLoadingRetry"));
}

TEST_F(AIChatLoadingStateViewTest, AnOutcomeInTimeCancelsTheTimeOut) {
    // Both outcomes share one fixture, so the first round has to leave the view loading with a
    // time-out pending for the second.
    for (const LoadingState outcome : {LoadingState::done, LoadingState::error}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        loop.advance(10s);
        setState(outcome);
        EXPECT_EQ(cancellationLines(), 1u);
        loop.advance(60s);
        EXPECT_EQ(timeoutReports(), 0u);
        EXPECT_EQ(chatState->loadingState.get(), outcome);
        if (outcome == LoadingState::done) {
            host.update();
            EXPECT_FALSE(host.find("AIChatLoadingProgress"));
            EXPECT_FALSE(host.find("AIChatLoadingRetry"));
            // Back to loading as a reload does: no new time-out starts by itself.
            setState(LoadingState::loading);
            loop.advance(60s);
            EXPECT_EQ(timeoutReports(), 0u);
            // Only the error state offers retry; the press starts the 30 seconds that the next
            // round cuts short after 10.
            setState(LoadingState::error);
            pressRetry();
        }
        // The count covers everything captured so far, so it is reset to let the next round expect
        // 1 again.
        logs.clear();
    }
}

TEST_F(AIChatLoadingStateViewTest, RetryStartsLoadingAgainWithATimeOutFromTheLastPress) {
    setState(LoadingState::error);
    loop.advance(5s);
    pressRetry();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(chatState->loadingState.get(), LoadingState::loading);
    EXPECT_TRUE(host.find("AIChatLoadingProgress"));

    loop.advance(10s);
    setState(LoadingState::error);
    pressRetry();
    EXPECT_EQ(retries, 2);

    // The presses came at 5 s and 15 s, so their time-outs would end at 35 s and 45 s. At 44 s
    // nothing has been reported; one second later there is exactly one report.
    loop.advance(29s);
    EXPECT_EQ(timeoutReports(), 0u) << "the first press's time-out is gone";
    loop.advance(1s);
    EXPECT_EQ(timeoutReports(), 1u);
    EXPECT_EQ(chatState->loadingState.get(), LoadingState::error);
}

}  // namespace
}  // namespace Scribora

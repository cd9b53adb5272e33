/*
 * Exercises the view shown while the editor loads, moving time by advancing a test loop. The
 * fixture renders the view through a host from a shared EditorState, and the view itself writes
 * back to that state when loading times out or is retried. Tests change the state or advance the
 * loop, then call host.update() before looking up elements by identifier. Outcomes are read from
 * the state, the recorded error reports and the captured log lines.
 */
#include "Scribora/web-editor/EditorLoadingStateView.hpp"
#include "Scribora/web-editor/EditorState.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "platform/foundation/Bundle.hpp"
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
using EditorLoading = EditorState::LoadingState;

class EditorLoadingStateViewTest : public ::testing::Test {
protected:
    // Runs once before the first fixture is built, so every view in the suite sees the app's
    // resources as the main bundle. TearDownTestSuite clears it again so that later suites do not
    // inherit it.
    static void SetUpTestSuite() {
        platform::foundation::Bundle::setMain(*platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
    }
    static void TearDownTestSuite() { platform::foundation::Bundle::setMain(std::nullopt); }

    // The host gets a builder that reads editorState and retries through this, so both must exist
    // before the host does. The update and the idle run let the first render and the work it
    // queues finish before a test body starts.
    EditorLoadingStateViewTest()
        : host([this] {
                   return EditorLoadingStateView{platform::foundation::Logger("test", "EditorLoadingStateView"),
                                                 editorState, [this] { ++retries; }}
                       .body();
               },
               {300, 300}) {
        host.update();
        loop.runUntilIdle();
    }

    std::size_t timeoutReports() const {
        std::size_t count = 0;
        for (const auto& report : tracker->errorReports()) {
            if (report.message == "EditorLoadingTimeout") {
                EXPECT_EQ(report.summary, "loading timed out after 30 seconds");
                ++count;
            }
        }
        return count;
    }
    std::size_t completionLines() const {
        std::size_t count = 0;
        for (const auto& message : logs.messages()) count += message == "loading complete";
        return count;
    }
    // The loop runs before the host updates so that work triggered by the new state is finished
    // when the elements are rendered again.
    void setState(EditorLoading state) {
        editorState->loadingState.set(state);
        loop.runUntilIdle();
        host.update();
    }
    std::string shownText(const std::string& identifier) {
        const auto element = host.find(identifier);
        return element ? element->text : "<none>";
    }

    // Members are destroyed in reverse order, so the host goes first, while the state, the counter
    // and the loop its view uses are still alive. Keep the loop first and the host last.
    platform::runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    platform::foundation::LogCapture logs;
    std::shared_ptr<EditorState> editorState = std::make_shared<EditorState>();
    int retries = 0;
    platform::ui::ViewHost host;
};

TEST_F(EditorLoadingStateViewTest, EachStateShowsItsCharacterTextsAndButton) {
    struct Case {
        EditorLoading state;
        const char* character;
        std::string title, subtitle;
        bool retry;
    };
    const Case cases[] = {
        {EditorLoading::loading, "EditorLoadingCharacterReading", "Loading the editor…", "This takes only a moment.",
         false},
        {EditorLoading::error, "EditorLoadingCharacterError", "The editor could not be loaded",
         "Check your connection and try again. If it keeps failing, restart Scribora.", true},
        {EditorLoading::done, nullptr, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        setState(c.state);
        // The null check comes first because the done case has no character, and a std::string
        // must not be built from a null pointer.
        EXPECT_EQ(bool(host.find("EditorLoadingCharacterReading")), c.character && std::string(c.character) == "EditorLoadingCharacterReading");
        EXPECT_EQ(bool(host.find("EditorLoadingCharacterError")), c.character && std::string(c.character) == "EditorLoadingCharacterError");
        EXPECT_EQ(shownText("EditorLoadingTitle"), c.title);
        EXPECT_EQ(shownText("EditorLoadingSubtitle"), c.subtitle);
        EXPECT_EQ(bool(host.find("EditorLoadingRetry")), c.retry);
    }
}

TEST_F(EditorLoadingStateViewTest, TwoPlaceholdersOnOneLineBecomeTwoNamesWithTheWordsBetweenKept) {
    // A match running from the first "%{" to the last "}" would swallow the words between and give
    // "restart Scribora.".
    EXPECT_EQ(replacingPlaceholder("restart %{brand} or reinstall %{brand}.", kProductName),
              "restart Scribora or reinstall Scribora.");
}

TEST_F(EditorLoadingStateViewTest, APageThatNeverFinishesTimesOutOnceAtThirtySeconds) {
    loop.advance(29s);
    EXPECT_EQ(editorState->loadingState.get(), EditorLoading::loading);
    EXPECT_EQ(timeoutReports(), 0u);
    loop.advance(1s);
    EXPECT_EQ(editorState->loadingState.get(), EditorLoading::error);
    EXPECT_EQ(timeoutReports(), 1u);
    // Ninety more seconds cover three further 30 second periods, so a timer that repeated would
    // show up as extra reports.
    loop.advance(90s);
    EXPECT_EQ(timeoutReports(), 1u);
    host.update();
    EXPECT_TRUE(host.find("EditorLoadingRetry"));
}

TEST_F(EditorLoadingStateViewTest, APageThatFinishesCancelsTheTimeOut) {
    loop.advance(10s);
    setState(EditorLoading::done);
    EXPECT_EQ(completionLines(), 1u);
    loop.advance(60s);
    EXPECT_EQ(timeoutReports(), 0u);
    EXPECT_EQ(editorState->loadingState.get(), EditorLoading::done);
}

TEST_F(EditorLoadingStateViewTest, ClosingTheWindowWhileLoadingCancelsTheTimeOut) {
    loop.advance(10s);
    host.setOnScreen(false);
    loop.runUntilIdle();
    // Going off screen logs the same completion line as finishing does, but the state stays at
    // loading. At 70 seconds in total the limit is long past and nothing was reported.
    EXPECT_EQ(completionLines(), 1u);
    loop.advance(60s);
    EXPECT_EQ(timeoutReports(), 0u);
    EXPECT_EQ(editorState->loadingState.get(), EditorLoading::loading);
}

TEST_F(EditorLoadingStateViewTest, RetryLoadsAgainWithATimeOutFromThePress) {
    loop.advance(30s);
    ASSERT_EQ(editorState->loadingState.get(), EditorLoading::error);
    loop.advance(5s);
    host.update();
    const auto retry = host.find("EditorLoadingRetry");
    ASSERT_TRUE(retry);
    ASSERT_TRUE(retry->tap());
    loop.runUntilIdle();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(editorState->loadingState.get(), EditorLoading::loading);
    // The press came at 35 seconds, so the second time-out is due at 65. At 64 there is still one
    // report; a limit counted from the first time-out would have fired at 60.
    loop.advance(29s);
    EXPECT_EQ(timeoutReports(), 1u);
    loop.advance(1s);
    EXPECT_EQ(timeoutReports(), 2u);
}

}  // namespace
}  // namespace Scribora

#include "Scribora/web-editor/AIChatLoadingStateView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"

#include <chrono>

namespace Scribora {

namespace runtime = platform::runtime;
using namespace platform::ui;
using LoadingState = AIChatState::LoadingState;

namespace {

constexpr auto kAIChatLoadingTimeout = std::chrono::seconds(30);

// The view's pending time-out: at most one, cancelled once the page reported
// its outcome. Lives as long as the view keeps its place.
class AIChatLoadingTimeout : public platform::reactive::ObservableObject {
public:
    AIChatLoadingTimeout(std::shared_ptr<AIChatState> chatState, platform::foundation::Logger log)
        : chatState_(std::move(chatState)), log_(std::move(log)) {
        subscription_ = chatState_->loadingState.sink([this](LoadingState state) {
            if (state == LoadingState::done || state == LoadingState::error) cancel();
        });
    }
    ~AIChatLoadingTimeout() override { cancel(); }

    void waitForLoad() {
        cancel();
        task_ = runtime::spawn(runtime::Executor::main(), [chatState = chatState_, log = log_]() -> runtime::Task<void> {
            try {
                co_await runtime::sleep(kAIChatLoadingTimeout);
            } catch (const runtime::CancellationError&) {
                // Ended early: the outcome is looked at below.
            }
            if (runtime::isCancelled()) {
                log.info("%{public}s > loading complete, timeout cancelled", "waitForLoad()");
                co_return;
            }
            reportAndLogErrorEvent("AIChatLoadingTimeout", "loading timed out after 30 seconds",
                                   SourceLocation{"Scribora/AIChatLoadingStateView", "waitForLoad()", __LINE__});
            chatState->loadingState.set(LoadingState::error);
        });
    }

private:
    void cancel() {
        if (task_) task_->cancel();
        task_.reset();
    }

    std::shared_ptr<AIChatState> chatState_;
    platform::foundation::Logger log_;
    std::optional<runtime::Task<void>> task_;
    platform::reactive::Cancellable subscription_;
};

View aiChatLoadingIndicator(LoadingState state) {
    switch (state) {
    case LoadingState::loading:
        return ProgressView().accessibilityIdentifier("AIChatLoadingProgress");
    case LoadingState::error:
        return SystemImage("exclamationmark.triangle.fill")
            .resizable()
            .scaledToFit()
            .frame(64, std::nullopt)
            .opacity(0.5)
            .accessibilityIdentifier("AIChatLoadingError");
    case LoadingState::done:
        break;
    }
    return EmptyView();
}

}  // namespace

View AIChatLoadingStateView::body() const {
    auto chatState = this->chatState;
    auto log = this->log;
    auto onRetry = this->onRetry;
    return WithStateObject<AIChatLoadingTimeout>(
        [chatState, log] { return std::make_shared<AIChatLoadingTimeout>(chatState, log); },
        [chatState, onRetry](AIChatLoadingTimeout& timeout) {
            const LoadingState state = chatState->loadingState.get();
            ViewList rows{
                VStack(HorizontalAlignment::center, 8,
                       {
                           Image("Scribora")
                               .clipShape(Shape::roundedRectangle(10, RoundedCornerStyle::continuous))
                               .padding(20),
                           aiChatLoadingIndicator(state),
                       })
                    .padding(Edges::bottom, 12),
            };
            if (state == LoadingState::error) {
                rows.push_back(Button(localizedText("EditorLoadingRetry"),
                                      [chatState, onRetry, &timeout] {
                                          chatState->loadingState.set(LoadingState::loading);
                                          if (onRetry) onRetry();
                                          timeout.waitForLoad();
                                      })
                                   .buttonStyle(ButtonStyles::automatic())
                                   .accessibilityIdentifier("AIChatLoadingRetry"));
            }
            return VStack(HorizontalAlignment::center, 8, rows)
                .padding()
                .frame(FrameOptions{.maxWidth = 400})
                .onAppear([&timeout] { timeout.waitForLoad(); })
                .observe(*chatState);
        });
}

}  // namespace Scribora

/*
 * Draws the cover over the loading chat and runs the time-out that belongs to it. The chat state's
 * loadingState is the shared signal: the view reads it to choose its rows, the time-out sets it to
 * error when it expires, and a change to done or error cancels the time-out. Appearing starts the
 * wait, and so does each retry.
 */
#include "Scribora/web-editor/AIChatLoadingStateView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "Scribora/web-editor/WebPageLoadingTimeout.hpp"

namespace Scribora {

using namespace platform::ui;
using LoadingState = AIChatState::LoadingState;

namespace {

// The time-out, cancelled once the page reported its outcome.
class AIChatLoadingTimeout : public WebPageLoadingTimeout {
public:
    // The expiry callback holds the chat state by shared pointer, so the state is still there when
    // the time runs out.
    AIChatLoadingTimeout(std::shared_ptr<AIChatState> chatState, platform::foundation::Logger log)
        : WebPageLoadingTimeout(std::move(log),
                                {"AIChatLoadingTimeout", "waitForLoad() > loading complete, timeout cancelled",
                                 SourceLocation{"Scribora/AIChatLoadingStateView", "waitForLoad()", __LINE__}},
                                [chatState] { chatState->loadingState.set(LoadingState::error); }) {
        // An expiry also comes through here, since the callback above sets the state to error.
        subscription_ = chatState->loadingState.sink([this](LoadingState state) {
            if (state == LoadingState::done || state == LoadingState::error) cancel();
        });
    }

private:
    // Kept as a member because the sink captures this: the subscription goes when the time-out
    // does.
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
        // A loaded page needs no indicator, so this leads to the empty view. There is no default
        // case, which lets a compiler warn about a state added later.
        break;
    }
    return EmptyView();
}

}  // namespace

View AIChatLoadingStateView::body() const {
    // Copied so that the closures below hold their own values and do not depend on this struct,
    // which may be gone when they run.
    auto chatState = this->chatState;
    auto log = this->log;
    auto onRetry = this->onRetry;
    // The first closure makes the time-out; the second builds the view around it and runs again
    // when the chat state changes.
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
                                          // The state goes back to loading first, which replaces
                                          // the warning and takes the retry button away. Then the
                                          // owner's reload is called, if there is one, and the
                                          // wait begins anew.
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

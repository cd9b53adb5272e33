/*
 * Builds the view that covers the editor while its page loads, choosing character, texts and retry
 * button from the shared loading state. body() ties a time-out object to the view: it starts when
 * the view appears and is cancelled when the view goes or the state leaves loading. On expiry the
 * time-out writes error into the same state the view observes, so a slow page and a failure set by
 * the controller look alike on screen. Retry puts the state back to loading, calls the owner's
 * callback and starts the wait again.
 */
#include "Scribora/web-editor/EditorLoadingStateView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/AnimatedImageView.hpp"
#include "Scribora/web-editor/EditorState.hpp"
#include "Scribora/web-editor/WebPageLoadingTimeout.hpp"

namespace Scribora {

using namespace platform::ui;
using EditorLoading = EditorState::LoadingState;

namespace {

// The time-out, cancelled as soon as the page reported its outcome.
class EditorLoadingTimeout : public WebPageLoadingTimeout {
public:
    EditorLoadingTimeout(std::shared_ptr<EditorState> editorState, platform::foundation::Logger log)
        : WebPageLoadingTimeout(std::move(log),
                                {"EditorLoadingTimeout", "loading complete",
                                 SourceLocation{"Scribora/EditorLoadingStateView", "waitForLoad()", __LINE__}},
                                [editorState] { editorState->loadingState.set(EditorLoading::error); }) {
        // The time-out's own error passes through here as well as the controller's done or error,
        // so no wait goes on once the state has left loading.
        subscription_ = editorState->loadingState.sink([this](EditorLoading state) {
            if (state != EditorLoading::loading) cancel();
        });
    }

private:
    // Keeps the sink above, whose callback holds a bare this, so the subscription must not outlive
    // this object.
    platform::reactive::Cancellable subscription_;
};

// Done has no picture: it leaves the switch and gets the empty view. With no default case, a
// compiler can warn here when a state is added.
View editorLoadingCharacter(EditorLoading state) {
    switch (state) {
    case EditorLoading::loading:
        return AnimatedImageView{"character_reading_small", {120, 120}}.body().accessibilityIdentifier(
            "EditorLoadingCharacterReading");
    case EditorLoading::error:
        return AnimatedImageView{"character_error_small", {120, 120}}.body().accessibilityIdentifier(
            "EditorLoadingCharacterError");
    case EditorLoading::done:
        break;
    }
    return EmptyView();
}

std::string editorLoadingTitle(EditorLoading state) {
    switch (state) {
    case EditorLoading::loading: return localizedText("EditorLoadingTitle");
    case EditorLoading::error: return localizedText("EditorLoadingErrorTitle");
    case EditorLoading::done: break;
    }
    return {};
}

std::string editorLoadingSubtitle(EditorLoading state) {
    switch (state) {
    case EditorLoading::loading: return localizedText("EditorLoadingSubTitle");
    // Of the loading and error texts, only this one has a placeholder to fill, with the product's
    // name.
    case EditorLoading::error: return replacingPlaceholder(localizedText("EditorLoadingErrorSubTitle"), kProductName);
    case EditorLoading::done: break;
    }
    return {};
}

// No line limit and a height free to grow let long translations wrap within the view's 400 points
// instead of being cut off.
View editorLoadingText(std::string text, const char* font, double size, const char* color, const char* identifier) {
    return Text(std::move(text))
        .font(Font::custom(font, size))
        .foregroundColor(Color::asset(color))
        .lineLimit(std::nullopt)
        .multilineTextAlignment(TextAlignment::center)
        .fixedSize(false, true)
        .accessibilityIdentifier(identifier);
}

}  // namespace

View EditorLoadingStateView::body() const {
    // The closures below take copies and not this, because the struct is usually a temporary that
    // is gone once body() returns.
    auto editorState = this->editorState;
    auto log = this->log;
    auto onRetry = this->onRetry;
    return WithStateObject<EditorLoadingTimeout>(
        [editorState, log] { return std::make_shared<EditorLoadingTimeout>(editorState, log); },
        [editorState, onRetry](EditorLoadingTimeout& timeout) {
            const EditorLoading state = editorState->loadingState.get();
            ViewList rows{
                editorLoadingCharacter(state).frame(120, 120).padding(Edges::bottom, 12),
                editorLoadingText(editorLoadingTitle(state), "OpenSans-SemiBold", 26, "color-text-default",
                                  "EditorLoadingTitle")
                    .padding(Edges::bottom, 2),
                editorLoadingText(editorLoadingSubtitle(state), "OpenSans-Regular", 16, "color-text-subtle",
                                  "EditorLoadingSubtitle")
                    .padding(Edges::bottom, 12),
            };
            if (state == EditorLoading::error) {
                rows.push_back(Button(localizedText("EditorLoadingRetry"),
                                      [editorState, onRetry, &timeout] {
                                          // Loading must be set before the wait starts, as any
                                          // other state cancels it. The wait comes last, so it is
                                          // counted from after the reload was asked for.
                                          editorState->loadingState.set(EditorLoading::loading);
                                          if (onRetry) onRetry();
                                          timeout.waitForLoad();
                                      })
                                   .buttonStyle(ButtonStyles::automatic())
                                   .accessibilityIdentifier("EditorLoadingRetry"));
            }
            return VStack(HorizontalAlignment::center, 0, rows)
                .padding()
                .frame(FrameOptions{.maxWidth = 400})
                .onAppear([&timeout] { timeout.waitForLoad(); })
                .onDisappear([&timeout] { timeout.cancel(); })
                .observe(*editorState);
        });
}

}  // namespace Scribora

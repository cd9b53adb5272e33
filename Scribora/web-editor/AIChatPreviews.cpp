// Named previews of the chat tab's loading view, for tools/render-preview: the
// page still loading, and the error state with its retry button, at the
// sidebar's first size.

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/AIChatLoadingStateView.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "Scribora/web-editor/WebPageLoadingPreview.hpp"

#include <memory>

namespace Scribora {
namespace {

using platform::ui::PreviewRegistration;

platform::ui::Preview chatLoadingPreview(std::string name, AIChatState::LoadingState state) {
    return webPageLoadingPreview(std::move(name), {320, 640}, [state] {
        auto chatState = std::make_shared<AIChatState>();
        chatState->loadingState.set(state);
        return AIChatLoadingStateView{appLogger("AIChatLoadingStateView"), chatState, [] {}}.body();
    });
}

const PreviewRegistration kChatLoading{chatLoadingPreview("ai-chat.loading", AIChatState::LoadingState::loading)};
const PreviewRegistration kChatError{chatLoadingPreview("ai-chat.error", AIChatState::LoadingState::error)};

}  // namespace
}  // namespace Scribora

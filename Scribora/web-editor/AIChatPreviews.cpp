// Named previews of the chat tab's loading view in the sidebar, for
// tools/render-preview: the page still loading, and the error state with its
// retry button, at the sidebar's first size.

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/AIChatLoadingStateView.hpp"
#include "Scribora/web-editor/AIChatState.hpp"
#include "Scribora/web-editor/EditorAssistantTab.hpp"
#include "Scribora/web-editor/EditorAssistantTabSwitcher.hpp"
#include "Scribora/web-editor/EditorAssistantTitleBar.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <memory>

namespace Scribora {
namespace {

using namespace platform::ui;

constexpr Size kChatTabSize{320, 640};

Preview chatLoadingPreview(std::string name, AIChatState::LoadingState state) {
    return {std::move(name),
            [state] {
                auto chatState = std::make_shared<AIChatState>();
                chatState->loadingState.set(state);
                // The sidebar's chrome on its chat tab, the loading view centred below.
                const Binding<EditorAssistantTab> chatTab([] { return EditorAssistantTab::aiChat; },
                                                          [](EditorAssistantTab) {});
                return VStack(HorizontalAlignment::center, 0,
                              {EditorAssistantTitleBar{appLogger("EditorAssistantTitleBar")}.body(),
                               EditorAssistantTabSwitcher{chatTab}.body(),
                               AIChatLoadingStateView{appLogger("AIChatLoadingStateView"), chatState, [] {}}
                                   .body()
                                   .frame(300, 300)
                                   .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})})
                    .background(Color::asset("color-bgnd-default"));
            },
            kChatTabSize, ColorScheme::light};
}

const PreviewRegistration kChatLoading{chatLoadingPreview("ai-chat.loading", AIChatState::LoadingState::loading)};
const PreviewRegistration kChatError{chatLoadingPreview("ai-chat.error", AIChatState::LoadingState::error)};

}  // namespace
}  // namespace Scribora

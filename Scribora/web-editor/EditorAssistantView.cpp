#include "Scribora/web-editor/EditorAssistantView.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SystemInfo.hpp"
#include "Scribora/web-editor/AIChatRepresentable.hpp"
#include "Scribora/web-editor/AIChatStorageAgreementView.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/web-editor/EditorAssistantTabSwitcher.hpp"
#include "Scribora/web-editor/EditorAssistantTitleBar.hpp"
#include "Scribora/web-editor/EditorWritingAssistantView.hpp"

namespace Scribora {

using namespace platform::ui;

View EditorAssistantView::body() const {
    ViewList content{EditorAssistantTitleBar{appLogger("EditorAssistantTitleBar")}.body()};
    const View writing = EditorWritingAssistantView{assistantState}.body();
    if (!isMacOS14OrLater()) {
        content.push_back(writing.id("writing"));
    } else {
        const auto tab = assistantState->selectedTab.get();
        const View chat = hasAgreedToChatHistoryStorage->get()
                              ? AIChatRepresentable{editorAssistantController}.body().id("chat")
                              : AIChatStorageAgreementView{hasAgreedToChatHistoryStorage}.body().id("agreement");
        content.push_back(EditorAssistantTabSwitcher{bind(assistantState->selectedTab)}.body());
        // Both tabs stay in the tree, so the chat keeps its page while hidden.
        content.push_back(ZStack(Alignment::center(),
                                 {writing.opacity(tab == EditorAssistantTab::writing ? 1 : 0)
                                      .allowsHitTesting(tab == EditorAssistantTab::writing)
                                      .id("writing"),
                                  chat.opacity(tab == EditorAssistantTab::aiChat ? 1 : 0)
                                      .allowsHitTesting(tab == EditorAssistantTab::aiChat)})
                              .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity}));
    }
    return VStack(HorizontalAlignment::center, 0, std::move(content))
        .frame(FrameOptions{.maxWidth = 560, .minHeight = 400, .maxHeight = kInfinity, .alignment = Alignment::top()})
        .background(Color::asset("color-bgnd-default"))
        .observe(*assistantState)
        .observe(*hasAgreedToChatHistoryStorage);
}

}  // namespace Scribora

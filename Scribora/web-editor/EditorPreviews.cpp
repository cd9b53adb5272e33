// Named previews of the editor window's loading view, for tools/render-preview:
// the page still loading and the error state with its retry button, centred
// in the window at its size.

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/EditorLoadingStateView.hpp"
#include "Scribora/web-editor/EditorState.hpp"
#include "Scribora/web-editor/WebPageLoadingPreview.hpp"

#include <memory>

namespace Scribora {
namespace {

using platform::ui::PreviewRegistration;

platform::ui::Preview editorLoadingPreview(std::string name, EditorState::LoadingState state) {
    return webPageLoadingPreview(std::move(name), {1140, 720}, [state] {
        auto editorState = std::make_shared<EditorState>();
        editorState->loadingState.set(state);
        return EditorLoadingStateView{appLogger("EditorLoadingStateView"), editorState, [] {}}.body();
    });
}

const PreviewRegistration kEditorLoading{editorLoadingPreview("web-editor.loading", EditorState::LoadingState::loading)};
const PreviewRegistration kEditorError{editorLoadingPreview("web-editor.error", EditorState::LoadingState::error)};

}  // namespace
}  // namespace Scribora

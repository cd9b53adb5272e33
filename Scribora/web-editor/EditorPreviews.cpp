// Named previews of the editor window's loading view, for tools/render-preview:
// the page still loading and the error state with its retry button, centred
// in the window at its size.

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/EditorLoadingStateView.hpp"
#include "Scribora/web-editor/EditorState.hpp"
#include "platform/ui/Preview.hpp"

#include <memory>

namespace Scribora {
namespace {

using namespace platform::ui;

constexpr Size kEditorWindowSize{1140, 720};

Preview editorLoadingPreview(std::string name, EditorState::LoadingState state) {
    return {std::move(name),
            [state] {
                auto editorState = std::make_shared<EditorState>();
                editorState->loadingState.set(state);
                return EditorLoadingStateView{appLogger("EditorLoadingStateView"), editorState, [] {}}
                    .body()
                    .frame(300, 300)
                    .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})
                    .background(Color::asset("color-bgnd-default"));
            },
            kEditorWindowSize, ColorScheme::light};
}

const PreviewRegistration kEditorLoading{editorLoadingPreview("web-editor.loading", EditorState::LoadingState::loading)};
const PreviewRegistration kEditorError{editorLoadingPreview("web-editor.error", EditorState::LoadingState::error)};

}  // namespace
}  // namespace Scribora

#include "Scribora/web-editor/EditorAssistantLoadingView.hpp"

namespace Scribora {

using namespace platform::ui;

View EditorAssistantLoadingView() {
    return ProgressView().frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})
        .accessibilityIdentifier("EditorAssistantLoading");
}

}  // namespace Scribora

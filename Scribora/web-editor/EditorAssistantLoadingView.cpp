/*
 * Stacks three animated placeholder blocks of equal width, each 89 points high, and pins them to
 * the top of the space the tab offers, so that spare height stays below them.
 */
#include "Scribora/web-editor/EditorAssistantLoadingView.hpp"

#include "Scribora/selection-tools/SkeletonLoadingView.hpp"

namespace Scribora {

using namespace platform::ui;

View EditorAssistantLoadingView() {
    return SkeletonLoadingView{.elements = 3,
                               .elementHeight = 89,
                               .cornerRadius = 16,
                               .shortLastElement = false,
                               .animateHorizontally = true}
        .body()
        .padding(16)
        .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::top()})
        .accessibilityIdentifier("EditorAssistantLoading");
}

}  // namespace Scribora

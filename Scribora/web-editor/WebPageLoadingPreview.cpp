#include "Scribora/web-editor/WebPageLoadingPreview.hpp"

#include <utility>

namespace Scribora {

using namespace platform::ui;

// Puts the loading view in a fixed light scheme and builds it only when the preview's closure is
// called.
Preview webPageLoadingPreview(std::string name, Size size, std::function<View()> loadingView) {
    return {std::move(name),
            [loadingView = std::move(loadingView)] {
                // The inner frame fixes the view's size; the outer one grows, so the background
                // fills the window.
                return loadingView()
                    .frame(300, 300)
                    .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})
                    .background(Color::asset("color-bgnd-default"));
            },
            size, ColorScheme::light};
}

}  // namespace Scribora

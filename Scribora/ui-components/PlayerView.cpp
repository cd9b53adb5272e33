/*
 * Wraps a PlayerUIView created on demand with an empty rectangle; its size comes later through
 * setHostedFrame().
 */
#include "Scribora/ui-components/PlayerView.hpp"

#include "Scribora/ui-components/PlayerUIView.hpp"

namespace Scribora {

platform::ui::View PlayerView::body() const {
    // Copied so that the factory closure does not depend on this PlayerView's lifetime.
    const auto fileName = this->fileName;
    const auto fileExtension = this->fileExtension;
    return platform::ui::PlatformView<PlayerUIView>(
        "PlayerView(" + fileName + "." + fileExtension + ")",
        [fileName, fileExtension] { return std::make_shared<PlayerUIView>(fileName, fileExtension, platform::ui::Rect{}); },
        [](PlayerUIView&) {});
}

}  // namespace Scribora

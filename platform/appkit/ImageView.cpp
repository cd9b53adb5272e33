/*
 * Shows an image and works out which animation frame is due and where it goes. No timer advances
 * the frames: the index is computed from the time since shownAt_ whenever it is asked for, and
 * setImage restarts that time. Drawing picks the frame first and then the target rectangle.
 */
#include "platform/appkit/ImageView.hpp"

#include "platform/ui/ImageDrawing.hpp"

#include <algorithm>
#include <chrono>

namespace platform::appkit {

ImageView::ImageView(ui::Rect frame, std::optional<Image> image)
    : View(frame), image(std::move(image)), shownAt_(runtime::now()) {}

void ImageView::setImage(Image shown) {
    image = std::move(shown);
    shownAt_ = runtime::now();
}

void ImageView::sizeToFit() {
    if (image) setFrame({frame().x, frame().y, image->size.width, image->size.height});
}

std::size_t ImageView::currentFrameIndex() const {
    if (!animates || !image || !image->asset || image->asset->frames.empty()) return 0;
    const double elapsed = std::chrono::duration<double>(runtime::now() - shownAt_).count();
    // With a frame duration of 0.1 and 4 frames, 0.65 seconds give step 6 and so frame 2. Negative
    // time counts as zero, since a negative double has no defined conversion to an unsigned
    // integer.
    const auto step = static_cast<std::size_t>(std::max(0.0, elapsed) / image->asset->frameDuration);
    return step % image->asset->frames.size();
}

ui::Size ImageView::sizeThatFits(ui::ProposedSize) const { return image ? image->size : ui::Size{}; }

void ImageView::drawHosted(ui::DrawingContext& context, ui::Rect rect) const {
    if (!image || !image->asset) return;
    const auto& asset = image->asset->frames.empty() ? *image->asset : image->asset->frames[currentFrameIndex()];
    ui::Rect target = rect;
    const auto natural = image->size;
    const bool fitsWhole = imageScaling == ImageScaling::proportionallyUpOrDown ||
                           (imageScaling == ImageScaling::proportionallyDown &&
                            (natural.width > rect.width || natural.height > rect.height));
    if (fitsWhole && natural.width > 0 && natural.height > 0) {
        // The smaller ratio keeps the whole image inside: 32 by 16 in 16 by 16 gives 0.5, so 16 by
        // 8, centred.
        const double scale = std::min(rect.width / natural.width, rect.height / natural.height);
        const ui::Size size{natural.width * scale, natural.height * scale};
        target = {rect.midX() - size.width / 2, rect.midY() - size.height / 2, size.width, size.height};
    } else if (imageScaling != ImageScaling::axesIndependently) {
        // Natural size, centred; with no scaling a large image reaches past rect.
        target = {rect.midX() - natural.width / 2, rect.midY() - natural.height / 2, natural.width, natural.height};
    }
    context.drawImage(asset, target);
}

}  // namespace platform::appkit

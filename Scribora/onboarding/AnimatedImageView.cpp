/*
 * Shows a named image in a native image view with its animation playing. body() stores the name
 * and size as one immutable shared value in view state, and both the closure that creates the
 * native view and the one that updates it read from that value. Each closure ends by fitting the
 * view, so creation and update scale the picture alike.
 */
#include "Scribora/onboarding/AnimatedImageView.hpp"

#include "platform/appkit/ImageView.hpp"

#include <memory>
#include <utility>

namespace Scribora {

namespace appkit = platform::appkit;
namespace ui = platform::ui;

namespace {

struct AnimatedImageInputs {
    std::string imageName;
    ui::Size size;
};

void fitAnimatedImage(appkit::ImageView& view) {
    view.imageScaling = appkit::ImageScaling::proportionallyUpOrDown;
    view.sizeToFit();
}

}  // namespace

ui::View AnimatedImageView::body() const {
    return ui::WithState<std::shared_ptr<const AnimatedImageInputs>>(
        std::make_shared<const AnimatedImageInputs>(AnimatedImageInputs{imageName, size}),
        [](ui::Binding<std::shared_ptr<const AnimatedImageInputs>> state) {
            const auto inputs = state.get();
            return ui::PlatformView<appkit::ImageView>(
                       "AnimatedImageView",
                       [inputs] {
                           // A name that finds no image gives an empty one, so the view is still
                           // created and takes up its frame.
                           auto image = appkit::Image::named(inputs->imageName).value_or(appkit::Image::empty({}));
                           image.size = inputs->size;
                           auto view = std::make_shared<appkit::ImageView>(ui::Rect{}, std::move(image));
                           view->animates = true;
                           fitAnimatedImage(*view);
                           return view;
                       },
                       [inputs](appkit::ImageView& view) {
                           // An unknown name keeps what is shown.
                           if (auto image = appkit::Image::named(inputs->imageName)) {
                               image->size = inputs->size;
                               // The size is set before the comparison, and a view that already
                               // holds an equal image is left alone.
                               if (!(view.image == image)) view.setImage(std::move(*image));
                           }
                           fitAnimatedImage(view);
                       })
                .frame(inputs->size.width, inputs->size.height)
                .accessibilityIdentifier(inputs->imageName);
        });
}

}  // namespace Scribora

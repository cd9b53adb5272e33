/*
 * Free helpers for images, the pasteboard, screens, accessibility and animation. The image helpers
 * return images that draw through a closure owning its text or source, so nothing of the caller's
 * has to stay alive for drawing. Both accessibility overloads mark their object as an element and
 * then go through one step that extends the application's child list. The spinner runs in two
 * phases that share one animation key, and that key also tells whether it already spins.
 */
#include "Scribora/settings-store/AppKitExtensions.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Layer.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/ui/ImageDrawing.hpp"

#include <algorithm>

#include <numbers>

namespace Scribora {

namespace appkit = platform::appkit;
namespace ui = platform::ui;
using namespace std::chrono_literals;

namespace {

void appendAccessibilityChild(appkit::AccessibilityChild child) {
    auto& application = appkit::Application::shared();
    // The list is read, extended and set back whole, so children registered earlier stay in it.
    auto children = application.accessibilityChildren();
    children.push_back(std::move(child));
    application.setAccessibilityChildren(std::move(children));
}

// One counter-clockwise turn a second.
appkit::LayerAnimation rotation(double repeatCount, appkit::TimingFunction timing) {
    // The end value is a full turn, which looks the same as the start, so repeats join without a
    // jump.
    return {.keyPath = "transform.rotation",
            .fromValue = 0,
            .toValue = -2 * std::numbers::pi,
            .duration = 1s,
            .repeatCount = repeatCount,
            .timing = timing};
}

}  // namespace

appkit::Image clippedToCircle(const appkit::Image& image) {
    // The asset's size wins over the image's own. A 36 by 24 representation gives a side of 24,
    // and a zero-sized one gives 1, so the new image is never empty.
    const ui::Size representation = image.asset ? image.asset->size : image.size;
    const double side = std::max(1.0, std::min(representation.width, representation.height));
    auto source = image.drawing();
    appkit::Image clipped = appkit::Image::drawn(
        {side, side}, [source = std::move(source)](ui::DrawingContext& context, ui::Rect bounds) {
            ui::Path oval;
            oval.addEllipse(bounds);
            // The clip only affects what is drawn after it, so it has to come before the image.
            context.addClip(oval);
            // Without a source drawing the result stays blank but still counts as drawn.
            if (source) context.drawImage(*source, bounds, 1);
            return true;
        });
    // The flag is kept in two places, the image and its asset, and both must agree.
    clipped.isTemplate = image.isTemplate;
    clipped.asset->isTemplate = image.isTemplate;
    return clipped;
}

appkit::Image textImage(std::string text, ui::Size size) {
    return appkit::Image::drawn(size, [text = std::move(text)](ui::DrawingContext& context, ui::Rect bounds) {
        context.drawText(text, bounds);
        return true;
    });
}

std::vector<appkit::PasteboardItem> snapshotItems(const appkit::Pasteboard& pasteboard) {
    std::vector<appkit::PasteboardItem> snapshot;
    for (const auto& item : pasteboard.items()) {
        appkit::PasteboardItem copy;
        for (const auto& type : item.types()) {
            // A type whose data cannot be read is left out, but its item is still added, so the
            // number and order of items hold.
            if (auto data = item.data(type)) copy.setData(type, *data);
        }
        snapshot.push_back(std::move(copy));
    }
    return snapshot;
}

platform::ui::Point offsetFromPrimaryScreen(const appkit::Screen& screen) {
    const auto screens = appkit::Screen::screens();
    // The first screen in the list counts as the primary one; the empty check must come before
    // front().
    if (screens.empty() || screens.front() == screen) return {0, 0};
    // With a primary height of 900, a screen with minX 1440 and maxY 1080 gives (-1440, 180).
    return {-screen.frame.minX(), screen.frame.maxY() - screens.front().frame.height};
}

void addToAppAccessibilityChildren(appkit::View& view) {
    view.accessibility().isElement = true;
    // The weak reference keeps the registration from prolonging the view's life.
    appendAccessibilityChild(appkit::WeakRef<appkit::View>(&view));
}

void addToAppAccessibilityChildren(appkit::Window& window) {
    window.accessibility().isElement = true;
    appendAccessibilityChild(appkit::WeakRef<appkit::Window>(&window));
}

void startRotationAnimation(appkit::View& view) {
    appkit::Layer& layer = view.layer();
    // Both phases store their turn under "rotation", so this check covers the first turn as well
    // as the endless one.
    if (layer.animation("rotation")) return;
    // The anchor in the middle makes the layer turn about its centre. The frame is set afterwards
    // because a layer's frame depends on its anchor point.
    layer.anchorPoint = {0.5, 0.5};
    layer.frame = {0, 0, view.frame().width, view.frame().height};
    appkit::WeakRef<appkit::View> spinning(&view);
    // The first closure adds one accelerating turn with a half-second fade; the completion then
    // continues at constant speed. The completion holds the view weakly, since the view may be
    // gone by then.
    appkit::animationTransaction(
        [&layer] {
            layer.addAnimation(rotation(1, appkit::TimingFunction::easeIn), "rotation");
            layer.addAnimation({.keyPath = "opacity",
                                .fromValue = 0,
                                .toValue = 1,
                                .duration = 500ms,
                                .repeatCount = 1,
                                .timing = appkit::TimingFunction::easeIn},
                               "fadeIn");
        },
        [spinning] {
            // A spinner hidden and stopped during its first turn stays stopped.
            if (auto* view = spinning.get(); view && !view->isHidden()) {
                view->layer().addAnimation(
                    rotation(appkit::LayerAnimation::kRepeatForever, appkit::TimingFunction::linear), "rotation");
            }
        });
}

void moveToBottomCenterOfScreen(appkit::Window& window) {
    const auto screen = window.screen();
    const auto frame = window.frame();
    // A window without a screen, or with its origin outside that screen, stays where it is.
    if (!screen || !screen->frame.contains(frame.origin())) return;
    // The gap below the window is half its height: on a 1440 by 900 screen at (0, 0), a 400 by 100
    // window goes to (520, 50).
    window.setFrame({screen->frame.midX() - frame.width / 2, screen->frame.minY() + frame.height / 2, frame.width,
                     frame.height},
                    true, true);
}

}  // namespace Scribora

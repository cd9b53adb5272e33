/*
 * Each mouse override hands the event to the base web view first and then uses it for the window:
 * the press decides whether a drag may move it, the drag acts on that flag and the release clears
 * it.
 */
#include "Scribora/web-editor/DraggableWebView.hpp"

#include "platform/appkit/Event.hpp"
#include "platform/appkit/Window.hpp"

namespace Scribora {

DraggableWebView::DraggableWebView(platform::ui::Rect frame, platform::web::WebViewConfiguration configuration)
    : platform::web::WebView(frame, std::move(configuration)) {}

void DraggableWebView::mouseDown(const platform::appkit::Event& event) {
    platform::web::WebView::mouseDown(event);
    if (auto* window = this->window()) {
        // Window coordinates grow upwards, so in a window 640 points high a press at y 600 allows
        // dragging and one at y 584 does not.
        dragShouldRepositionWindow = event.locationInWindow.y > window->frame().height - draggableAreaHeight;
        window->endDrag();
    }
}

void DraggableWebView::mouseDragged(const platform::appkit::Event& event) {
    platform::web::WebView::mouseDragged(event);
    if (auto* window = this->window(); window && dragShouldRepositionWindow) window->performDrag(event);
}

void DraggableWebView::mouseUp(const platform::appkit::Event& event) {
    platform::web::WebView::mouseUp(event);
    dragShouldRepositionWindow = false;
    if (auto* window = this->window()) window->endDrag();
}

}  // namespace Scribora

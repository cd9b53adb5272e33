/*
 * Places the chat's view controller in the declarative view tree and paints its content by hand. A
 * hosted wrapper owns the controller, passes size changes on to it and draws either the page's
 * paragraphs or the loading view. Making a wrapper also records its chat state in a weak slot,
 * which hostedChatState() reads back.
 */
#include "Scribora/web-editor/AIChatRepresentable.hpp"

#include "Scribora/web-editor/AIChatViewController.hpp"
#include "Scribora/web-editor/DraggableWebView.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/PlatformView.hpp"

#include <memory>

namespace Scribora {

namespace {

using namespace platform::ui;

// Weak, so the slot never keeps a chat's state alive: after the last owner goes, lock() yields
// null. A newer wrapper overwrites the entry.
std::weak_ptr<AIChatState>& lastHostedChatState() {
    static std::weak_ptr<AIChatState> state;
    return state;
}

// Draws the page as its text once the chat shows it, the loading view over
// the empty tab before.
class AIChatHostedController final : public HostedPlatformView {
public:
    // The controller member is declared below, but its initialiser runs before this body, so it is
    // already set here.
    AIChatHostedController() { lastHostedChatState() = controller->chatState; }

    const std::shared_ptr<AIChatViewController> controller = std::make_shared<AIChatViewController>();

    // The first call also loads the controller's view, and with it starts the page.
    void setHostedFrame(Rect frame) override { controller->resizeContent(frame.size()); }

    void drawHosted(DrawingContext& context, Rect rect) const override {
        if (!controller->isViewLoaded()) return;
        const auto& webView = controller->webView();
        // Having a web view is not enough: it exists while the page is still loading and joins the
        // view only in showWebView().
        if (webView && webView->superview() == controller->view()) {
            std::string text;
            for (const auto& paragraph : webView->paragraphs()) text += (text.empty() ? "" : "\n\n") + paragraph;
            context.drawText(text, {rect.x + 16, rect.y + 16, rect.width - 32, rect.height - 32});
            return;
        }
        const auto& loading = controller->loadingStateView();
        if (!loading) return;
        // With rect.y 0 and height 640, a 300 high frame at y 0 is drawn from 640 - 0 - 300 = 340
        // down to 640, the lower edge.
        const Rect frame = loading->frame();
        // The view's frame is measured from the bottom, the render's from the top.
        const Rect target{rect.x + frame.x, rect.y + rect.height - frame.y - frame.height, frame.width, frame.height};
        context.drawBitmap(loading->host().render(2), target);
    }
};

}  // namespace

std::shared_ptr<AIChatState> AIChatRepresentable::hostedChatState() { return lastHostedChatState().lock(); }

View AIChatRepresentable::body() const {
    const auto chatDelegate = aiChatDelegate;
    return PlatformView<AIChatHostedController>(
               "AIChatViewController", [] { return std::make_shared<AIChatHostedController>(); },
               [chatDelegate](AIChatHostedController& hosted) { hosted.controller->delegate = chatDelegate.get(); })
        .frame(FrameOptions{.maxWidth = kInfinity, .maxHeight = kInfinity})
        .accessibilityIdentifier("AIChatRepresentable");
}

}  // namespace Scribora

#pragma once

// A web view whose top band moves its window: a press in the top 56 points
// of the window followed by a drag drags the window. The page still gets
// every press, drag and release.

#include "platform/web/WebView.hpp"

namespace Scribora {

class DraggableWebView : public platform::web::WebView {
public:
    DraggableWebView(platform::ui::Rect frame, platform::web::WebViewConfiguration configuration);

    double draggableAreaHeight = 56;
    bool dragShouldRepositionWindow = false;

    void mouseDown(const platform::appkit::Event& event) override;
    void mouseDragged(const platform::appkit::Event& event) override;
    void mouseUp(const platform::appkit::Event& event) override;
};

}  // namespace Scribora

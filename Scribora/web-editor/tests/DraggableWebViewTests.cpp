/*
 * Checks that a press near the top of the web view moves its borderless window while the page
 * still receives the mouse events. The fixture loads a small page whose script posts the type of
 * each mousedown and mouseup to a message handler, which collects them in a vector. Tests feed
 * synthesised press, drag and release events straight to the view and compare the window's x
 * before and after. Page messages are read after the loop has drained.
 */
#include "Scribora/web-editor/DraggableWebView.hpp"

#include "platform/appkit/Event.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/web/Delegates.hpp"
#include "platform/web/UserContentController.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

using platform::appkit::Event;
using platform::appkit::EventType;

class DraggableWebViewPageMessages final : public platform::web::ScriptMessageHandler {
public:
    // Message bodies in order of arrival; the order is compared as well as the content.
    std::vector<std::string> bodies;
    void userContentController(platform::web::UserContentController&, const platform::web::ScriptMessage& message) override {
        bodies.push_back(message.body);
    }
};

class DraggableWebViewTest : public ::testing::Test {
protected:
    DraggableWebViewTest() : window({100, 100, 400, 600}, platform::appkit::WindowStyleMask::borderless) {
        platform::web::WebViewConfiguration configuration;
        configuration.userContentController->addScriptMessageHandler(page, "page");
        webView = std::make_shared<DraggableWebView>(platform::ui::Rect{0, 0, 400, 600}, configuration);
        window.setContentView(webView);
        webView->loadHTMLString("<script>for (const t of ['mousedown', 'mouseup'])"
                                " addEventListener(t, (e) => webkit.messageHandlers.page.postMessage(t));</script>",
                                *platform::foundation::URL::parse("https://chat.example.test/"));
        // Lets the load finish, so that the script's listeners are in place before a test presses.
        loop.runUntilIdle();
    }

    Event mouse(EventType type, double yFromTop, double screenX) const {
        Event event;
        event.type = type;
        event.window = const_cast<platform::appkit::Window*>(&window);
        // Window coordinates count from the bottom: 40 from the top of the 600-point window is y =
        // 560.
        event.locationInWindow = {20, window.frame().height - yFromTop};
        event.screenLocation = platform::ui::Point{screenX, 300};
        return event;
    }

    // Press, two drag steps 30 points apart, release; how far the window moved.
    double pressAndDrag(double yFromTop) {
        const double before = window.frame().x;
        webView->mouseDown(mouse(EventType::leftMouseDown, yFromTop, 120));
        // The first step, 120 to 125, moves nothing and sets the starting point; 125 to 155 then
        // gives the 30 the first test expects, not 35.
        webView->mouseDragged(mouse(EventType::leftMouseDragged, yFromTop, 125));
        webView->mouseDragged(mouse(EventType::leftMouseDragged, yFromTop, 155));
        webView->mouseUp(mouse(EventType::leftMouseUp, yFromTop, 155));
        return window.frame().x - before;
    }

    platform::runtime::TestLoop loop;
    test_support::TemporaryHome home;
    platform::appkit::Window window;
    DraggableWebViewPageMessages page;
    std::shared_ptr<DraggableWebView> webView;
};

TEST_F(DraggableWebViewTest, APressInTheTopBandDragsTheWindowAndThePageGetsEveryPress) {
    EXPECT_DOUBLE_EQ(pressAndDrag(40), 30);
    EXPECT_DOUBLE_EQ(pressAndDrag(60), 0);
    loop.runUntilIdle();
    EXPECT_THAT(page.bodies, ::testing::ElementsAre("mousedown", "mouseup", "mousedown", "mouseup"));
}

TEST_F(DraggableWebViewTest, AReleaseEndsTheDrag) {
    webView->mouseDown(mouse(EventType::leftMouseDown, 40, 120));
    webView->mouseUp(mouse(EventType::leftMouseUp, 40, 120));
    const double before = window.frame().x;
    // The same two-step drag moves the window by 30 while a press is held.
    webView->mouseDragged(mouse(EventType::leftMouseDragged, 40, 130));
    webView->mouseDragged(mouse(EventType::leftMouseDragged, 40, 160));
    EXPECT_FALSE(webView->dragShouldRepositionWindow);
    EXPECT_DOUBLE_EQ(window.frame().x, before);
}

}  // namespace
}  // namespace Scribora

/*
 * Shows popovers from a status item's button and checks their place, their content size, the order
 * of their reports and what closes them. The fixture builds one transient popover with fixed
 * content and records delegate calls and shown values side by side. Clicks in another window and
 * deactivating the application stand for the user turning elsewhere. Content driven by a model is
 * refitted when the loop runs after a change.
 */
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Popover.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/View.hpp"

#include <algorithm>

namespace platform::appkit {
namespace popover_tests {

class PopoverTest : public testing::AppKitTest {
protected:
    PopoverTest() {
        auto controller = std::make_shared<ViewController>();
        // The view's frame gives the popover its size, which the placement test counts on: 380
        // wide and 500 high.
        controller->setView(std::make_shared<HostingView>([] { return ui::Text("cards"); }, Rect{0, 0, 380, 500}));
        popover.setContentViewController(controller);
        popover.behavior = PopoverBehavior::transient;
        popover.setDelegate(&log);
        // Subscribing delivers the current value at once, so the recorded list starts with false
        // before anything is shown.
        shownSubscription = popover.shownPublisher().sink([this](bool shown) { shownValues.push_back(shown); });
    }

    struct Log : PopoverDelegate {
        std::vector<std::string> calls;
        void popoverWillShow(Popover&) override { calls.push_back("willShow"); }
        void popoverDidShow(Popover&) override { calls.push_back("didShow"); }
        void popoverDidClose(Popover&) override { calls.push_back("didClose"); }
    } log;
    std::shared_ptr<StatusItem> item = StatusBar::system().statusItem(StatusItem::kSquareLength);
    Popover popover;
    std::vector<bool> shownValues;
    // Declared last and so destroyed first: the subscription ends before the vector its callback
    // writes to. The log likewise comes before the popover that points to it.
    reactive::Cancellable shownSubscription;
};

TEST_F(PopoverTest, OpensBelowTheButtonCentredOnItAndReportsShownChanges) {
    auto* button = item->button();
    popover.show(button->bounds(), *button, RectEdge::minY);

    const auto buttonFrame = button->accessibilityFrame();
    auto& window = popover.contentWindow();
    EXPECT_TRUE(popover.isShown());
    EXPECT_TRUE(window.isVisible());
    // Centred under the button, unless that would leave the visible frame:
    // the item sits near the right edge, under the menu bar.
    const auto visible = Screen::screens().front().visibleFrame;
    // Half of the width, 190, left of the button's middle, but no further right than keeps all 380
    // units inside the visible frame.
    const double x = std::min(buttonFrame.midX() - 190, visible.maxX() - 380);
    // The y axis points up, so the window's top edge touches the button's bottom edge when its
    // origin lies 500 below that.
    const double y = std::min(buttonFrame.minY() - 500, visible.maxY() - 500);
    EXPECT_EQ(window.frame(), (Rect{x, y, 380, 500}));
    EXPECT_TRUE(window.canBecomeKeyWindow());
    EXPECT_EQ(popover.contentViewController()->view()->window(), &window);

    popover.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shownValues, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"willShow", "didShow", "didClose"}));
}

TEST_F(PopoverTest, TransientPopoverClosesWhenTheUserWorksElsewhere) {
    Application::shared().activate();
    auto* button = item->button();
    Window editor({0, 0, 300, 300}, WindowStyleMask::titled);
    editor.orderFront();

    // Its own window becoming key keeps it open.
    popover.show(button->bounds(), *button, RectEdge::minY);
    // Key status moves to the popover's own window here, which must not be taken for the user
    // leaving it.
    popover.contentWindow().makeKey();
    EXPECT_TRUE(popover.isShown());
    editor.click({10, 10});
    EXPECT_FALSE(popover.isShown());

    popover.show(button->bounds(), *button, RectEdge::minY);
    Application::shared().deactivate();
    EXPECT_FALSE(popover.isShown());

    // The same click and deactivation that closed it before now have no effect; closing is left to
    // the application.
    popover.behavior = PopoverBehavior::applicationDefined;
    Application::shared().activate();
    popover.show(button->bounds(), *button, RectEdge::minY);
    editor.click({10, 10});
    Application::shared().deactivate();
    EXPECT_TRUE(popover.isShown());
}

struct PopoverContentModel : reactive::ObservableObject {
    // Takes the model as its owner, through which a change of the height is announced to
    // observers.
    reactive::Published<double> height{*this, 120};
};

TEST_F(PopoverTest, HostedContentIsFittedWhenShownAndWheneverItChanges) {
    PopoverContentModel model;
    auto hosted = std::make_shared<HostingController>([&model] { return ui::Text("cards").frame(200, model.height.get()); });
    // Without this the host would not learn that the height changed, as the closure merely reads
    // it while the text is being built.
    hosted->hostingView().host().observe(model);
    Popover fitted;
    fitted.setContentViewController(hosted);
    auto* button = item->button();
    fitted.show(button->bounds(), *button, RectEdge::minY);
    auto& window = fitted.contentWindow();
    EXPECT_EQ(window.frame().size(), (Size{200, 120}));
    // Kept so that growth can be told apart from a move: from 120 to 300 the window has to extend
    // 180 downwards and stay attached to the button.
    const double top = window.frame().maxY();

    model.height = 300;
    // The new size is checked after the loop has run, since the refit may wait for a later pass.
    loop.runUntilIdle();
    EXPECT_EQ(window.frame().size(), (Size{200, 300}));
    EXPECT_EQ(window.frame().maxY(), top);
    EXPECT_EQ(hosted->hostingView().frame().size(), (Size{200, 300}));
    fitted.close();
}

TEST_F(PopoverTest, NothingShowsForAViewInNoWindowOrWithoutContent) {
    // Has bounds but belongs to no window, so there is no place on the screen to open at.
    View loose({0, 0, 10, 10});
    popover.show(loose.bounds(), loose, RectEdge::minY);
    EXPECT_FALSE(popover.isShown());

    Popover empty;
    // The anchor is a valid one this time; the missing content view controller alone keeps the
    // popover closed.
    empty.show(item->button()->bounds(), *item->button(), RectEdge::minY);
    EXPECT_FALSE(empty.isShown());
}

}  // namespace popover_tests
}  // namespace platform::appkit

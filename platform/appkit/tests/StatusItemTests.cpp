/*
 * Exercises status items end to end: placement in the menu bar, clicks, the button's view tree and
 * layer animations. The first four tests take an item from the shared status bar and reach
 * everything else through it, the window by reference and the button by pointer, so the item has
 * to stay in scope while either is used. The animation tests need no item. They put a view's layer
 * through time by advancing the fixture's loop, which is what makes their exact end times
 * testable.
 */
#include "platform/appkit/Menu.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"

#include <chrono>

namespace platform::appkit {
namespace {

using namespace std::chrono_literals;
using StatusItemTest = testing::AppKitTest;

TEST_F(StatusItemTest, SquareItemSitsInTheMenuBarOfThePrimaryScreenAndHidesWithItsWindow) {
    auto item = StatusBar::system().statusItem(StatusItem::kSquareLength);
    auto& window = item->window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.level(), WindowLevel(WindowLevel::statusBar));
    EXPECT_FALSE(window.canBecomeKeyWindow());
    EXPECT_EQ(window.frame().size(), (Size{StatusBar::kThickness, StatusBar::kThickness}));
    // 900 is the top of the fixture's screen, and the item touches it. The bar lies above the
    // visible frame, so a position taken from the visible frame would fail here.
    EXPECT_EQ(window.frame().maxY(), 900);
    ASSERT_NE(item->button(), nullptr);
    EXPECT_EQ(item->button()->accessibilityFrame(), window.frame());

    item->setVisible(false);
    EXPECT_FALSE(window.isVisible());
    item->setVisible(true);
    EXPECT_TRUE(window.isVisible());

    // A second item goes to its left; a new display arrangement moves both.
    auto second = StatusBar::system().statusItem(30);
    EXPECT_EQ(second->window().frame().maxX(), window.frame().minX());
    // The new screen is 1200 high, so the first item's top edge has to move from 900 to 1200
    // without the test touching the item. The second item must stay attached to its left edge.
    Screen::setScreens({Screen{{0, 0, 2000, 1200}, {0, 0, 2000, 1175}, 7}});
    EXPECT_EQ(window.frame().maxY(), 1200);
    EXPECT_EQ(second->window().frame().maxX(), window.frame().minX());
}

TEST_F(StatusItemTest, ClickRunsTheActionUnlessTheItemHasAMenu) {
    auto item = StatusBar::system().statusItem(StatusItem::kSquareLength);
    int pressed = 0;
    item->button()->action = [&] { ++pressed; };
    item->button()->performClick();
    EXPECT_EQ(pressed, 1);

    // From here on a click opens the menu instead of running the action. The action is still set,
    // so the count staying at 1 shows that the menu takes precedence.
    item->menu = std::make_shared<Menu>();
    item->button()->performClick();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(item->menuOpenCount(), 1);
}

TEST_F(StatusItemTest, AClickOnTheItemsWindowClicksTheButtonThroughItsImageViews) {
    auto item = StatusBar::system().statusItem(StatusItem::kSquareLength);
    int pressed = 0;
    item->button()->action = [&] { ++pressed; };
    // The image view covers the button's whole bounds, so the click at 11, 11 lands on it first
    // and has to be passed on to the button beneath.
    item->button()->addSubview(std::make_shared<ImageView>(item->button()->bounds(), Image::empty({16, 16})));
    EXPECT_TRUE(item->window().click({11, 11}));
    EXPECT_EQ(pressed, 1);
}

TEST_F(StatusItemTest, ImageViewsLayersAndAccessibilityOfTheButton) {
    auto item = StatusBar::system().statusItem(StatusItem::kSquareLength);
    auto* button = item->button();
    auto background = std::make_shared<ImageView>(button->frame(), Image::empty({16, 16}));
    auto badge = std::make_shared<View>(Rect{13, 13, 8, 8});
    badge->layer().backgroundColor = ui::Color::asset("color-brand-default");
    badge->layer().cornerRadius = 3;
    badge->setHidden(true);
    button->addSubview(background);
    button->addSubview(badge);
    button->accessibility() = {true, "ScriboraMenuBarExtraButton", "Scribora", "Checking", std::nullopt};

    ASSERT_EQ(button->subviews().size(), 2u);
    EXPECT_EQ(button->subviews()[1], badge);
    EXPECT_EQ(badge->window(), &item->window());
    // The badge's own origin is 13, 13 inside the button, and the button starts at the window's
    // origin, so its screen position is the window's origin plus 13 on both axes.
    EXPECT_EQ(badge->accessibilityFrame(), (Rect{item->window().frame().x + 13, item->window().frame().y + 13, 8, 8}));

    background->layer().opacity = 0.5;
    EXPECT_EQ(background->layer().opacity, 0.5);
    EXPECT_TRUE(badge->isHidden());
    badge->removeFromSuperview();
    EXPECT_EQ(button->subviews().size(), 1u);
    EXPECT_EQ(badge->superview(), nullptr);
}

TEST_F(StatusItemTest, FiniteAnimationsEndOnTheClockEndlessOnesStayUntilRemoved) {
    auto view = std::make_shared<ImageView>(Rect{0, 0, 22, 22});
    auto& layer = view->layer();
    bool completed = false;
    // The second function runs when the animations added in the first have all ended. The fade
    // ends at 500ms and the rotation at 1s, so completion comes at 1s.
    animationTransaction(
        [&] {
            layer.addAnimation({"transform.rotation", 0, -6.283, 1s, 1, TimingFunction::easeIn}, "rotation");
            layer.addAnimation({"opacity", 0, 1, 500ms, 1, TimingFunction::easeIn}, "fadeIn");
        },
        [&] {
            completed = true;
            // Reuses the key of the rotation that has just ended. With an endless repeat it has no
            // end on the clock, and only an explicit removal takes it away.
            layer.addAnimation({"transform.rotation", 0, -6.283, 1s, LayerAnimation::kRepeatForever}, "rotation");
        });
    // The rotation was added first but is listed second, so the keys do not come in the order of
    // adding.
    EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"fadeIn", "rotation"}));

    loop.advance(500ms);
    EXPECT_EQ(layer.animation("fadeIn"), nullptr);
    EXPECT_FALSE(completed);
    loop.advance(500ms);
    EXPECT_TRUE(completed);
    ASSERT_NE(layer.animation("rotation"), nullptr);
    EXPECT_TRUE(layer.animation("rotation")->isEndless());

    loop.advance(10s);
    EXPECT_NE(layer.animation("rotation"), nullptr);
    layer.removeAllAnimations();
    EXPECT_TRUE(layer.animationKeys().empty());
}

TEST_F(StatusItemTest, AnAnimationReplacedUnderItsKeyIsNotRemovedByTheOldOnesEnd) {
    auto view = std::make_shared<View>();
    view->layer().addAnimation({"opacity", 0, 1, 1s}, "fade");
    loop.advance(600ms);
    view->layer().addAnimation({"opacity", 1, 0, 1s}, "fade");
    // The clock now stands at 1200ms. The first fade would have ended at 1000ms, while its
    // replacement, started at 600ms, runs until 1600ms. The start value of 1 identifies the
    // survivor as the replacement, and the next step to 1800ms passes its end.
    loop.advance(600ms);
    ASSERT_NE(view->layer().animation("fade"), nullptr);
    EXPECT_EQ(view->layer().animation("fade")->fromValue, 1);
    loop.advance(600ms);
    EXPECT_EQ(view->layer().animation("fade"), nullptr);
}

}  // namespace
}  // namespace platform::appkit

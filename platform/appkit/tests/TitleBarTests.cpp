// A titled window's title bar and toolbar: the buttons' view and what is put
// behind them, the toolbar's band under the title bar, clicks on its items at
// their place, and the key window handing over.

#include "platform/appkit/tests/AppKitTest.hpp"
#include "platform/appkit/Window.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform::appkit {
namespace {

using testing::AppKitTest;

// Supplies a toolbar with three selectable items and logs the identifier of each one clicked. The
// item actions capture this object, so it has to be alive whenever an item is clicked.
struct TitleBarTabs : ToolbarDelegate {
    std::vector<std::string> clicked;
    std::vector<std::string> toolbarDefaultItemIdentifiers(Toolbar&) override { return {"one", "two", "three"}; }
    std::vector<std::string> toolbarSelectableItemIdentifiers(Toolbar&) override { return {"one", "two", "three"}; }
    // Builds an item for whatever identifier it is given, so which items exist is decided by the
    // identifier lists alone.
    std::optional<ToolbarItem> toolbarItem(Toolbar&, const std::string& id) override {
        return ToolbarItem{id, id, std::nullopt, [this](const ToolbarItem& item) { clicked.push_back(item.itemIdentifier); }};
    }
};

class TitleBarTest : public AppKitTest {};

// The bar is reached through the buttons' superview, as client code would do it, so the buttons
// must be direct children of one common view.
TEST_F(TitleBarTest, ATitledWindowsButtonsShareAViewThatFollowsTheTitleBar) {
    Window window({100, 100, 400, 300}, WindowStyleMask::titled | WindowStyleMask::closable);
    auto* close = window.standardWindowButton(WindowButton::closeButton);
    auto* zoom = window.standardWindowButton(WindowButton::zoomButton);
    ASSERT_TRUE(close && zoom);
    ASSERT_TRUE(close->superview());
    EXPECT_EQ(close->superview(), zoom->superview());
    auto* bar = close->superview();
    // The bar is in window coordinates counted from the bottom: it starts at 300, where the
    // content's height ends, and spans the full width of 400.
    EXPECT_EQ(bar->frame(), (Rect{0, 300, 400, Window::kTitleBarHeight}));

    // A view put behind the buttons and pinned to the bar grows with it.
    auto backdrop = std::make_shared<View>();
    // Subviews are listed from back to front, so a view added below the others becomes the first
    // entry and leaves the buttons uncovered.
    bar->addSubview(backdrop, SubviewPosition::below);
    backdrop->pinEdgesToSuperview();
    EXPECT_EQ(bar->subviews().front(), backdrop);
    EXPECT_EQ(backdrop->frame(), bar->bounds());
    window.setFrame({100, 100, 520, 340});
    EXPECT_EQ(bar->frame().width, 520);
    EXPECT_EQ(backdrop->frame(), bar->bounds());
    // The button stays centred in the title bar's height, measured from the bar's top. If the
    // title bar were 28 high and the button 14, it would start 21 below the top, with 7 free above
    // and below it.
    EXPECT_EQ(close->frame().y, bar->frame().height - (Window::kTitleBarHeight + close->frame().height) / 2);

    Window untitled({0, 0, 100, 100}, WindowStyleMask::borderless);
    EXPECT_EQ(untitled.standardWindowButton(WindowButton::closeButton), nullptr);
}

TEST_F(TitleBarTest, TheToolbarTakesItsBandFromTheContentAndItsItemsTakeClicksThere) {
    Application::shared().activate(true);
    Window window({100, 100, 400, 300}, WindowStyleMask::titled | WindowStyleMask::closable);
    window.setContentView(std::make_shared<View>());
    TitleBarTabs tabs;
    auto toolbar = std::make_shared<Toolbar>("tabs");
    toolbar->setDelegate(&tabs);
    window.setToolbar(toolbar);
    // The window was created for content 300 high and its frame does not grow for the toolbar, so
    // the content gives up the height of the band.
    EXPECT_EQ(window.contentRect().height, 300 - Window::kToolbarHeight);
    EXPECT_EQ(window.contentView()->frame().height, 300 - Window::kToolbarHeight);
    EXPECT_EQ(window.titleBarRect().height, Window::kTitleBarHeight + Window::kToolbarHeight);
    // The content keeps its size when the window is sized for it.
    window.setContentSize({400, 200});
    // Sizing by content works the other way round: the content gets its full 200 and both bands
    // are added on top to make the frame.
    EXPECT_EQ(window.frame().height, 200 + Window::kTitleBarHeight + Window::kToolbarHeight);

    window.makeKeyAndOrderFront();
    // The frame is in window coordinates, so its middle can be passed straight to a click. An
    // identifier the delegate did not list, such as "four", has no frame.
    const auto two = window.toolbarItemFrame("two");
    ASSERT_TRUE(two);
    EXPECT_FALSE(window.toolbarItemFrame("four"));
    EXPECT_TRUE(window.click({two->midX(), two->midY()}));
    EXPECT_EQ(toolbar->selectedItemIdentifier(), "two");
    EXPECT_EQ(tabs.clicked, std::vector<std::string>{"two"});
    // Between the items and the content nothing is clicked.
    window.click({5, two->midY()});
    EXPECT_EQ(tabs.clicked, std::vector<std::string>{"two"});
}

// A delegate that asks for the key window while being told of the loss must find the successor,
// not null and not itself. It can then tell a handover within the application from a loss of
// focus.
TEST_F(TitleBarTest, TheWindowTakingOverIsAlreadyKeyWhileThePreviousOneResigns) {
    struct Resigning : WindowDelegate {
        Window* keyAtResign = nullptr;
        void windowDidResignKey(Window&) override { keyAtResign = Application::shared().keyWindow(); }
    } resigning;
    // A window becomes key only while the application is active. Without this call neither window
    // would become key and no resignation would be seen.
    Application::shared().activate(true);
    Window first({0, 0, 200, 200}, WindowStyleMask::titled);
    Window second({300, 0, 200, 200}, WindowStyleMask::titled);
    first.setDelegate(&resigning);
    first.makeKeyAndOrderFront();
    second.makeKeyAndOrderFront();
    EXPECT_EQ(resigning.keyAtResign, &second);
    EXPECT_TRUE(second.isKeyWindow());
}

}  // namespace
}  // namespace platform::appkit

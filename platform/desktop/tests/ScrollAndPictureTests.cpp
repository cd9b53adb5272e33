#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/DesktopDrawing.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

namespace platform::desktop {
namespace {

class PlainEditorTest : public ::testing::Test {
protected:
    PlainEditorTest() { reset(); }
    ~PlainEditorTest() override { reset(); }
    static void reset() {
        appkit::Application::shared().resetForTesting();
        appkit::Workspace::shared().resetForTesting();
    }

    runtime::TestLoop loop;
    Desktop desktop;
    // A text area of 640 points in a scroll area of 292 beside a scroll bar.
    ProcessId editor = loadFixture(desktop, std::filesystem::path(AX_FIXTURES_DIR) / "plain-editor.json");
    NodeId scroll = *desktop.find(editor, "scroll");
    NodeId body = *desktop.find(editor, "body");
    NodeId bar = *desktop.find(editor, "scrollBar");
};

TEST_F(PlainEditorTest, TheScrollWheelMovesTheContentOfTheScrollAreaUnderThePointer) {
    std::vector<std::string> announced;
    desktop.addListener([&](const Notification& notification) { announced.push_back(notification.name); });
    desktop.postMouseMoved({400, 300});
    desktop.postScrollWheel(0, -40);
    desktop.postScrollWheel(-3, -60);
    EXPECT_EQ(desktop.node(body)->frame, Rect(151, 32, 576, 640));
    EXPECT_EQ(desktop.layout(body)->boundsForRange({0, 4})->origin, (Point{151, 32})) << "the text moves with its area";
    EXPECT_EQ(desktop.node(scroll)->frame, Rect(150, 128, 600, 292));
    EXPECT_EQ(desktop.node(bar)->frame, Rect(734, 128, 16, 292));
    EXPECT_TRUE(announced.empty());

    // Over the title bar no scroll area is under the pointer; outside the window no application.
    desktop.postMouseMoved({400, 110});
    desktop.postScrollWheel(0, -40);
    desktop.postMouseMoved({1000, 600});
    desktop.postScrollWheel(0, -40);
    EXPECT_EQ(desktop.node(body)->frame, Rect(151, 32, 576, 640));
}

TEST_F(PlainEditorTest, PageUpScrollsTheFocusedElementsScrollAreaByAPageAndAnnouncesIt) {
    desktop.focus(body);
    desktop.postMouseMoved({400, 300});
    desktop.postScrollWheel(0, -340);
    const Rect scrolled = *desktop.node(body)->frame;
    std::vector<std::string> announced;
    desktop.addListener([&](const Notification& notification) {
        if (notification.element.node == scroll) announced.push_back(notification.name);
    });
    auto pageUp = [] {
        const auto source = CGEventSourceCreate(CGEventSourceStateID::privateState);
        CGEventPost(CGEventTapLocation::hidEventTap, CGEventCreateKeyboardEvent(source, 116, true));
        CGEventPost(CGEventTapLocation::hidEventTap, CGEventCreateKeyboardEvent(source, 116, false));
    };
    pageUp();
    EXPECT_EQ(desktop.node(body)->frame, scrolled.offsetBy(0, 292)) << "one page: the area's height";
    EXPECT_EQ(desktop.node(bar)->frame, Rect(734, 128, 16, 292)) << "the scroll bar stays";
    EXPECT_EQ(announced, std::vector<std::string>{"AXLayoutChanged"});
    pageUp();
    EXPECT_EQ(desktop.node(body)->frame->minY(), desktop.node(scroll)->frame->minY()) << "no further than the top";
    pageUp();
    EXPECT_EQ(desktop.node(body)->frame->minY(), desktop.node(scroll)->frame->minY());
    EXPECT_EQ(announced.size(), 2u) << "at the top nothing moves and nothing is announced";
}

TEST_F(PlainEditorTest, ThePictureShowsTheTextInItsCellsInsideItsScrollAreaAndOurWindowsOverIt) {
    // The whole pixels of the character's rectangle: its neighbours' edges may touch the others.
    auto darkestIn = [](const ui::Bitmap& pixels, Rect cell, Point origin) {
        int darkest = 255;
        for (int y = int(cell.minY() - origin.y); y < int(cell.maxY() - origin.y); ++y) {
            for (int x = int(std::ceil(cell.minX() - origin.x)); x < int(std::floor(cell.maxX() - origin.x)); ++x) {
                darkest = std::min(darkest, int(pixels.at(x, y).r));
            }
        }
        return darkest;
    };
    const auto layout = desktop.layout(body);
    DesktopCanvas canvas(Rect(100, 50, 700, 500));
    canvas.drawApplications(desktop);
    const auto pixels = canvas.bitmap();
    EXPECT_LT(darkestIn(pixels, *layout->characterRect(0), {100, 50}), 128);  // "T"
    EXPECT_EQ(darkestIn(pixels, *layout->characterRect(4), {100, 50}), 255);  // a blank
    // Line 25 lies below the scroll area: it is not drawn.
    EXPECT_GT(darkestIn(pixels, *layout->characterRect(471), {100, 50}), 200);

    // One of our windows over the text (platform coordinates: y up from the bottom of the primary screen).
    const double primaryHeight = appkit::Screen::screens().front().frame.height;
    appkit::Window own({160, primaryHeight - 160, 40, 20}, appkit::WindowStyleMask::borderless);
    own.setContentView(std::make_shared<appkit::HostingView>([] { return ui::View(ui::Color::rgb(1, 0, 0)); },
                                                             ui::Rect{0, 0, 40, 20}));
    own.orderFrontRegardless();
    canvas.drawOwnWindows();
    const auto covered = canvas.bitmap().at(180 - 100, 150 - 50);
    EXPECT_EQ(covered, (ui::Bitmap::Pixel{255, 0, 0, 255}));
}

// A press, a drag and a release over the text select what lies between, as
// the text layout places it, and announce each change; the picture draws it.
TEST_F(PlainEditorTest, ADragOverTextSelectsTheCharactersBetweenAndThePictureShowsThem) {
    std::vector<std::string> announced;
    desktop.addListener([&](const Notification& notification) {
        if (notification.name == "AXSelectedTextChanged") announced.push_back(notification.name);
    });
    const auto layout = desktop.layout(body);
    const auto before = [&](std::int64_t index) {  // a point just inside the character's leading half
        const Rect cell = *layout->characterRect(index);
        return Point{cell.minX() + 1, cell.minY() + cell.height() / 2};
    };
    const auto after = [&](std::int64_t index) {
        const Rect cell = *layout->characterRect(index);
        return Point{cell.maxX() - 1, cell.minY() + cell.height() / 2};
    };
    // "test" (11 to 15) on the first line, dragged over from its end back to its start.
    desktop.postMouseDown(after(14));
    EXPECT_EQ(desktop.selectedRange(body), (TextRange{0, 0})) << "a press alone moves nothing";
    desktop.postMouseDragged(before(13));
    desktop.postMouseDragged(before(11));
    desktop.postMouseUp(before(11));
    EXPECT_EQ(desktop.selectedRange(body), (TextRange{11, 4}));
    EXPECT_EQ(announced.size(), 2u) << "the release over the same place announces nothing new";

    // Across lines, and past the end of a line: the line's end, before its break.
    desktop.postMouseDown(before(27));  // "checker."
    const Point pastTheLine{after(59).x + 200, after(59).y};
    desktop.postMouseDragged(pastTheLine);
    desktop.postMouseUp(pastTheLine);
    EXPECT_EQ(desktop.selectedRange(body), (TextRange{27, 33})) << "to the end of \"The second line is fine.\"";

    // A click (press and release in place) keeps the selection.
    desktop.postMouseDown(before(2));
    desktop.postMouseUp(before(2));
    EXPECT_EQ(desktop.selectedRange(body), (TextRange{27, 33}));

    DesktopCanvas canvas(Rect(100, 50, 700, 500));
    canvas.drawApplications(desktop);
    const auto pixels = canvas.bitmap();
    const Rect selectedBlank = *layout->characterRect(39);  // the blank in "The second"
    const Rect plainBlank = *layout->characterRect(4);
    const auto centre = [&](const Rect& cell) {
        return pixels.at(int(cell.minX() + cell.width() / 2 - 100), int(cell.minY() + cell.height() / 2 - 50));
    };
    EXPECT_LT(centre(selectedBlank).r, 200) << "the selection colour";
    EXPECT_EQ(centre(plainBlank).r, 255);
}

TEST_F(PlainEditorTest, PlainViewsAreDrawnByTheirLayersAtTheirPlacesAndHiddenOnesNot) {
    // A window of plain views, as a status item's: a red fill, a green
    // subview in its top-right quarter (views count y up) and a hidden blue one.
    const double primaryHeight = appkit::Screen::screens().front().frame.height;
    appkit::Window own({200, primaryHeight - 240, 40, 40}, appkit::WindowStyleMask::borderless);
    auto content = std::make_shared<appkit::View>(ui::Rect{0, 0, 40, 40});
    content->layer().backgroundColor = ui::Color::rgb(1, 0, 0);
    auto quarter = std::make_shared<appkit::View>(ui::Rect{20, 20, 20, 20});
    quarter->layer().backgroundColor = ui::Color::rgb(0, 1, 0);
    auto hidden = std::make_shared<appkit::View>(ui::Rect{0, 0, 20, 20});
    hidden->layer().backgroundColor = ui::Color::rgb(0, 0, 1);
    hidden->setHidden(true);
    content->addSubview(quarter);
    content->addSubview(hidden);
    own.setContentView(content);
    own.orderFrontRegardless();

    DesktopCanvas canvas(Rect(0, 0, 400, 400));
    canvas.drawOwnWindows();
    const auto pixels = canvas.bitmap();
    EXPECT_EQ(pixels.at(230, 205), (ui::Bitmap::Pixel{0, 255, 0, 255}));  // top right
    EXPECT_EQ(pixels.at(210, 205), (ui::Bitmap::Pixel{255, 0, 0, 255}));  // top left
    EXPECT_EQ(pixels.at(210, 235), (ui::Bitmap::Pixel{255, 0, 0, 255}));  // bottom left: the hidden view's place
}

}  // namespace
}  // namespace platform::desktop

/*
 * Checks the helpers for the pasteboard, screens, accessibility, layer animation, window placement
 * and generated images. The first group works on process-wide state such as the application object
 * and the screen list, so its fixture resets both around each test and owns the loop on which
 * animation time passes. The image tests need no fixture: they render an asset to a bitmap and
 * judge shape, colour and transparency by its pixels.
 */
#include "Scribora/settings-store/AppKitExtensions.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Layer.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

namespace appkit = platform::appkit;
using namespace std::chrono_literals;
using platform::ui::Point;
using platform::ui::Rect;

class AppKitExtensionsTests : public ::testing::Test {
protected:
    // Resetting at both ends keeps out state left by earlier tests and leaves none of this test's
    // screens behind. Both calls run while loop exists, since members are built before the
    // constructor's body and destroyed after the destructor's.
    AppKitExtensionsTests() { reset(); }
    ~AppKitExtensionsTests() override { reset(); }
    static void reset() {
        appkit::Application::shared().resetForTesting();
        appkit::Screen::setScreens(appkit::Screen::defaultScreens());
    }

    platform::runtime::TestLoop loop;
};

TEST_F(AppKitExtensionsTests, PasteboardSnapshotCopiesEveryTypeOfEveryItem) {
    auto& pasteboard = appkit::Pasteboard::named("snapshot-test");
    pasteboard.clearContents();
    appkit::PasteboardItem text;
    text.setString(appkit::PasteboardType::string, "hello");
    text.setData(appkit::PasteboardType::html, "<b>hello</b>");
    appkit::PasteboardItem link;
    link.setString(appkit::PasteboardType::url, "https://example.org");
    pasteboard.writeObjects({text, link});

    const auto snapshot = snapshotItems(pasteboard);
    // The pasteboard is cleared before the snapshot is read, so the checks below hold only if the
    // snapshot has its own copy of the data.
    pasteboard.clearContents();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].types(), (std::vector<std::string>{appkit::PasteboardType::string, appkit::PasteboardType::html}));
    EXPECT_EQ(snapshot[0].data(appkit::PasteboardType::html), "<b>hello</b>");
    EXPECT_EQ(snapshot[1].string(appkit::PasteboardType::url), "https://example.org");
    EXPECT_TRUE(snapshotItems(pasteboard).empty());
}

TEST_F(AppKitExtensionsTests, OffsetFromThePrimaryScreen) {
    const appkit::Screen primary{{0, 0, 2560, 1440}, {0, 0, 2560, 1415}, 1};
    const appkit::Screen left{{-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1080}, 2};
    appkit::Screen::setScreens({primary, left});
    EXPECT_EQ(offsetFromPrimaryScreen(primary), (Point{0, 0}));
    // Measured from the given screen to the primary one: 0 - (-1920) = 1920 between the left
    // edges, and 1080 - 1440 = -360 between the top edges.
    EXPECT_EQ(offsetFromPrimaryScreen(left), (Point{1920, -360}));
    appkit::Screen::setScreens({});
    // With no screens there is no primary one to measure from, and the offset is zero.
    EXPECT_EQ(offsetFromPrimaryScreen(left), (Point{0, 0}));
}

TEST_F(AppKitExtensionsTests, ViewsAndWindowsJoinTheApplicationsAccessibilityChildren) {
    appkit::Window window;
    appkit::View view(Rect{0, 0, 10, 10});
    addToAppAccessibilityChildren(window);
    addToAppAccessibilityChildren(view);
    EXPECT_TRUE(window.accessibility().isElement);
    EXPECT_TRUE(view.accessibility().isElement);
    const auto children = appkit::Application::shared().accessibilityChildren();
    ASSERT_EQ(children.size(), 2u);
    // The application's list holds weak references, so it does not keep the window or view alive.
    // Comparing addresses proves that the entries mean these very objects.
    EXPECT_EQ(std::get<appkit::WeakRef<appkit::Window>>(children[0]).get(), &window);
    EXPECT_EQ(std::get<appkit::WeakRef<appkit::View>>(children[1]).get(), &view);
}

TEST_F(AppKitExtensionsTests, RotationFadesInThenTurnsEndlesslyAndStartsOnce) {
    appkit::View view(Rect{5, 5, 24, 24});
    startRotationAnimation(view);
    const auto* first = view.layer().animation("rotation");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->repeatCount, 1);
    EXPECT_EQ(first->timing, appkit::TimingFunction::easeIn);
    EXPECT_NE(view.layer().animation("fadeIn"), nullptr);
    // The view sits at 5, 5, but after the start its layer's frame has its origin at 0, 0 and the
    // view's size.
    EXPECT_EQ(view.layer().frame, (Rect{0, 0, 24, 24}));

    startRotationAnimation(view);  // spinning already: nothing added
    // By the end of this second the first turn is over, and the loop can run the follow-up that
    // puts the endless turn under the same key.
    loop.advance(1s);
    loop.runUntilIdle();
    const auto* endless = view.layer().animation("rotation");
    ASSERT_NE(endless, nullptr);
    EXPECT_TRUE(endless->isEndless());
    EXPECT_EQ(endless->timing, appkit::TimingFunction::linear);
    EXPECT_DOUBLE_EQ(endless->toValue, -2 * 3.141592653589793);
}

TEST_F(AppKitExtensionsTests, ASpinnerHiddenAndStoppedDuringItsFirstTurnStaysStopped) {
    appkit::View view(Rect{5, 5, 24, 24});
    startRotationAnimation(view);
    loop.advance(500ms);
    view.setHidden(true);
    // Stops the spinner half a second in, before the follow-up to the first turn is due. That
    // follow-up still gets its time below and must not bring the animations back.
    view.layer().removeAllAnimations();
    loop.advance(1s);
    loop.runUntilIdle();
    EXPECT_TRUE(view.layer().animationKeys().empty());
}

TEST_F(AppKitExtensionsTests, MovesToTheBottomCentreOfItsScreen) {
    appkit::Window window;
    window.setFrame({100, 300, 400, 200});
    moveToBottomCenterOfScreen(window);
    const auto screen = appkit::Screen::screens().front().frame;
    // The window is 400 wide, so its left edge goes 200 left of the screen's middle. Its bottom
    // edge ends up 100 above the screen's, and the size stays.
    EXPECT_EQ(window.frame(), (Rect{screen.midX() - 200, screen.minY() + 100, 400, 200}));

    // A window far outside the screens has none to be centred on, so its frame is left alone.
    appkit::Window offScreen;
    offScreen.setFrame({-5000, -5000, 400, 200});
    moveToBottomCenterOfScreen(offScreen);
    EXPECT_EQ(offScreen.frame(), (Rect{-5000, -5000, 400, 200}));
}

}  // namespace
}  // namespace Scribora

namespace Scribora {
namespace {

namespace ui = platform::ui;

// Blue on the left half, red on the right.
appkit::Image halves(ui::Size size, bool isTemplate = false) {
    ui::ImageAsset asset;
    asset.size = size;
    asset.isTemplate = isTemplate;
    ui::Path left, right;
    left.addRect({0, 0, size.width / 2, size.height});
    right.addRect({size.width / 2, 0, size.width / 2, size.height});
    asset.layers = {{left, {0, 0, 1, 1}, std::nullopt}, {right, {1, 0, 0, 1}, std::nullopt}};
    appkit::Image image;
    image.name = "halves";
    image.size = size;
    image.isTemplate = isTemplate;
    image.asset = asset;
    return image;
}

TEST(ClippedToCircle, IsASquareOfTheSmallerSideDrawnThroughACircle) {
    struct Case {
        ui::Size source, clipped;
    };
    // The side is the smaller of width and height but at least 1: 40 by 30 gives 30, while 0.5 by
    // 0.5 and 0 by 12 both give 1.
    for (const auto& c : {Case{{40, 30}, {30, 30}}, Case{{30, 40}, {30, 30}}, Case{{0.5, 0.5}, {1, 1}},
                          Case{{0, 12}, {1, 1}}}) {
        const auto clipped = clippedToCircle(halves(c.source));
        EXPECT_EQ(clipped.size, c.clipped) << c.source.width << "x" << c.source.height;
        ASSERT_TRUE(clipped.asset);
        EXPECT_EQ(clipped.asset->size, c.clipped);
    }

    // The source is stretched over the whole square: its halves stay halves.
    const auto bitmap = ui::renderImage(*clippedToCircle(halves({40, 30})).asset);
    ASSERT_EQ(bitmap.width, 30);
    EXPECT_EQ(bitmap.at(7, 15), (ui::Bitmap::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(bitmap.at(22, 15), (ui::Bitmap::Pixel{255, 0, 0, 255}));
    // The corner samples lie about 19 pixels from the centre, beyond the circle's radius of 15, so
    // they must be clear.
    for (const auto& [x, y] : {std::pair{1, 1}, {28, 1}, {1, 28}, {28, 28}}) EXPECT_EQ(bitmap.at(x, y).a, 0) << x << "," << y;

    EXPECT_TRUE(clippedToCircle(halves({20, 20}, true)).isTemplate);
    EXPECT_TRUE(clippedToCircle(halves({20, 20}, true)).asset->isTemplate);
    EXPECT_FALSE(clippedToCircle(halves({20, 20})).isTemplate);
    // An empty image gives an empty circle, not a failure.
    const auto empty = clippedToCircle(appkit::Image::empty({8, 8}));
    EXPECT_EQ(ui::renderImage(*empty.asset).at(4, 4).a, 0);
}

TEST(TextImage, DrawsTheTextInTheDefaultColourInsideItsBox) {
    const auto image = textImage("W", {20, 20});
    EXPECT_EQ(image.size, (ui::Size{20, 20}));
    EXPECT_FALSE(image.isEmpty());
    const auto bitmap = ui::renderImage(*image.asset);
    int inked = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const auto pixel = bitmap.at(x, y);
            // Skips bare background and the soft edges of the glyph; what remains has to be pure
            // black.
            if (pixel.a < 200) continue;
            ++inked;
            EXPECT_EQ(pixel, (ui::Bitmap::Pixel{0, 0, 0, pixel.a})) << x << "," << y;
        }
    }
    // Without this count a blank image would pass, because the loop would have compared nothing.
    EXPECT_GT(inked, 5);
    EXPECT_EQ(ui::renderImage(*textImage("", {20, 20}).asset).at(10, 10).a, 0);
}

}  // namespace
}  // namespace Scribora

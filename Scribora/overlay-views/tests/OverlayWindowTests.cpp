/*
 * Drives the overlay windows over the simulated desktop and checks both what they list and which
 * pixels they paint. The fixture makes the windows, starts the controller's observation and
 * publishes four corrections; a test then moves, scrolls or refocuses the editor, lets the loop
 * run and compares. Corrections carry the rectangles measured when they were made, so a test that
 * shifts the text calls repositionCorrections() before it expects underlines again. The last test
 * runs on the base fixture alone, without a controller.
 */
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/overlay-views/UnderlinesView.hpp"
#include "Scribora/overlay-views/tests/OverlayViewsTest.hpp"
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

#include <gmock/gmock.h>

#include <cmath>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The underline colours come from the application's asset catalogue.
class AssetColours final : public ::testing::Environment {
public:
    void SetUp() override {
        AssetCatalogue::ofBundle(*platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES)).installInViewLayer();
    }
};
// GoogleTest takes ownership of the environment and deletes it, so it is made with new and not
// freed here. Registering from a static initialiser puts it ahead of RUN_ALL_TESTS, which is when
// environments are set up.
[[maybe_unused]] const auto* const kAssetColours = ::testing::AddGlobalTestEnvironment(new AssetColours);

class OverlayWindowsTest : public OverlayViewsTest {
protected:
    // The base fixture has already set both screens and focused the editor. The corrections come
    // last, so they arrive as a change the controller is watching, and running the loop until idle
    // lets it settle before the test body.
    OverlayWindowsTest() {
        controller.updateWindowsAndScreens();
        controller.startObserving();
        Checker::shared().correctionProposals.set({correction("an", RuleType::grammar, kAnRange),
                                                   correction("the-the", RuleType::style, kTheTheRange),
                                                   correction("speling", RuleType::spelling, kSpelingRange),
                                                   correction("bellow", RuleType::spelling, kBellowRange)});
        loop.runUntilIdle();
    }

    // The underlines a window's content shows, by proposal id.
    static std::vector<std::string> shownIn(ScreenOverlay::OverlayWindow& window) {
        std::vector<std::string> shown;
        for (const auto& element : window.host().elements()) {
            // The prefix "underline." is ten characters long, so substr(10) leaves the id:
            // "underline.the-the" gives "the-the". Elements without the prefix are passed over,
            // and the host's order is kept, which ElementsAre relies on.
            if (element.identifier.rfind("underline.", 0) == 0) shown.push_back(element.identifier.substr(10));
        }
        return shown;
    }

    struct Drawn {
        std::string id;
        std::vector<ui::Rect> rects;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> result;
        for (const auto& underline : underlines.underlines.get()) result.push_back({underline.proposalID, underline.rects});
        return result;
    }

    // The bottom line of a text rectangle has the rule's colour; the middle of the text is left clear.
    static ::testing::AssertionResult underlinedIn(const ui::Bitmap& pixels, const ui::Rect& rect, RuleType type) {
        // Samples single pixels on the rectangle's middle column; the casts drop fractions, so a
        // bottom edge at 150.5 is read at row 149. Colour parts run from 0 to 1 and are scaled to
        // 255 with a tolerance of 2.5, while the line must be fully opaque.
        const auto colour = type.color().color().resolve(ui::ColorScheme::light);
        const auto line = pixels.at(int(rect.midX()), int(rect.maxY() - 1));
        const auto text = pixels.at(int(rect.midX()), int(rect.midY()));
        auto near = [](int actual, double expected) { return std::abs(actual - expected * 255) <= 2.5; };
        if (!near(line.r, colour.r) || !near(line.g, colour.g) || !near(line.b, colour.b) || line.a != 255) {
            return ::testing::AssertionFailure() << "no " << type.caseName() << " line under " << rect.x << "," << rect.y;
        }
        if (text.a != 0) return ::testing::AssertionFailure() << "the text at " << rect.x << "," << rect.y << " is covered";
        return ::testing::AssertionSuccess();
    }

    // Refers to the base's members, which are built before it and destroyed after it.
    OverlayWindowController controller{appLogger("OverlayWindowController"),
                                       {screens, accessibility, geometry, handler, cardState, underlines, highlights}};
};

TEST_F(OverlayWindowsTest, TheEditorsDisplayDrawsOneUnderlinePerVisibleMistakeAndTheOtherNothing) {
    ASSERT_EQ(controller.windows().size(), 2u);
    auto primary = controller.window(1);
    auto right = controller.window(2);
    EXPECT_TRUE(primary->ignoresMouseEvents);
    EXPECT_TRUE(right->ignoresMouseEvents);
    EXPECT_THAT(shownIn(*primary), ElementsAre("an", "the-the", "speling"));  // "bellow" lies below the scroll area
    EXPECT_THAT(shownIn(*right), IsEmpty());
    EXPECT_THAT(drawn(), ElementsAre(Drawn{"an", {cells(0, 8, 2)}}, Drawn{"the-the", {cells(0, 19, 7)}},
                                     Drawn{"speling", {cells(8, 10, 7)}}));
    // Rendered at scale 1, so that the points cells() gives can index the bitmap directly.
    const auto pixels = primary->host().render(1);
    EXPECT_TRUE(underlinedIn(pixels, cells(0, 8, 2), RuleType::grammar));
    EXPECT_TRUE(underlinedIn(pixels, cells(0, 19, 7), RuleType::style));
    EXPECT_TRUE(underlinedIn(pixels, cells(8, 10, 7), RuleType::spelling));
    EXPECT_EQ(pixels.at(int(cells(0, 4, 2).midX()), int(cells(0, 4, 2).maxY() - 1)).a, 0);  // "is"

    // The editor window on the second screen: its display's window takes the underlines.
    simulated.moveWindow(node(editorApp, "window"), {1600, 100});
    loop.advance(kFrame);
    EXPECT_EQ(controller.focusedScreen()->displayNumber, 2u);
    loop.advance(1s);  // the end of the drag
    repositionCorrections();
    primary = controller.window(1);
    right = controller.window(2);
    EXPECT_THAT(shownIn(*primary), IsEmpty());
    EXPECT_THAT(shownIn(*right), ElementsAre("an", "the-the", "speling"));
    // That screen's top-left corner lies at (1440, -180) in global coordinates.
    EXPECT_THAT(drawn(), ElementsAre(Drawn{"an", {cells(0, 8, 2, 1450 - 1440, 180)}},
                                     Drawn{"the-the", {cells(0, 19, 7, 10, 180)}},
                                     Drawn{"speling", {cells(8, 10, 7, 10, 180)}}));
    // The offsets come from the window's move: x goes from 150 to 1600, 1450 to the right, and
    // less the screen's 1440 that leaves 10; y stays at 100, and a screen top at -180 puts
    // everything 180 lower in its overlay.
    EXPECT_TRUE(underlinedIn(right->host().render(1), cells(8, 10, 7, 10, 180), RuleType::spelling));
}

TEST_F(OverlayWindowsTest, ADraggedWindowHidesTheUnderlinesUntilTheRepositioningAfterTheDrag) {
    const auto window = node(editorApp, "window");
    simulated.moveWindow(window, {160, 100});
    loop.advance(kFrame);
    EXPECT_TRUE(handler.isDraggingWindow.get());
    EXPECT_THAT(drawn(), IsEmpty());
    EXPECT_THAT(shownIn(*controller.window(1)), IsEmpty());
    simulated.moveWindow(window, {200, 140});
    // 300 ms without a move does not end the drag, so nothing may reappear yet.
    loop.advance(300ms);
    EXPECT_THAT(drawn(), IsEmpty());

    loop.advance(1s);  // the moves have been quiet: the drag is over
    EXPECT_FALSE(handler.isDraggingWindow.get());
    repositionCorrections();  // what the checker's repositioning publishes after the drag
    // The offset counts from where the window first stood, (150, 100), to (200, 140): 50 right and
    // 40 down, both moves together.
    EXPECT_THAT(drawn(), ElementsAre(Drawn{"an", {cells(0, 8, 2, 50, 40)}}, Drawn{"the-the", {cells(0, 19, 7, 50, 40)}},
                                     Drawn{"speling", {cells(8, 10, 7, 50, 40)}}));
    EXPECT_THAT(shownIn(*controller.window(1)), ElementsAre("an", "the-the", "speling"));
}

TEST_F(OverlayWindowsTest, ScrollingHidesTheUnderlinesAndTheyFollowTheirTextAfterwards) {
    // The pointer goes over the editor first, so that the wheel has it as its target: (400, 300)
    // lies inside the scroll area, which spans x 150 to 750 and y 128 to 420.
    simulated.postMouseMoved({400, 300});
    simulated.postScrollWheel(0, -100);
    loop.runUntilIdle();
    EXPECT_TRUE(handler.isScrolling.get());
    EXPECT_THAT(drawn(), IsEmpty());
    EXPECT_THAT(shownIn(*controller.window(1)), IsEmpty());

    loop.advance(1s);  // the gesture is over
    EXPECT_FALSE(handler.isScrolling.get());
    repositionCorrections();
    // The first line left the scroll area; the ninth moved up with its text.
    EXPECT_THAT(drawn(), ElementsAre(Drawn{"speling", {cells(8, 10, 7, 0, -100)}}));
    // cells() measures from the body's own frame, so a scroll does not show in it and the 100
    // points go in as dy. The first line started at y 132 and now starts at 32, above the scroll
    // area's top at 128.
    EXPECT_TRUE(underlinedIn(controller.window(1)->host().render(1), cells(8, 10, 7, 0, -100), RuleType::spelling));
}

TEST_F(OverlayWindowsTest, TheActiveCorrectionAndTheOpenCardsSentencesAreDrawnMarked) {
    // Index 2 is "speling", the third correction the fixture published.
    cardState.activeProposal.set(ProposalCardState::ActiveProposal::correction(Checker::shared().correctionProposals.get()[2]));
    loop.runUntilIdle();
    const auto window = controller.window(1);
    const auto marked = window->host().find("underline.speling");
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->value, "active");
    EXPECT_EQ(window->host().find("underline.an")->value, "");
    // The active underline is thicker, over a light fill of its colour behind the text.
    const auto pixels = window->host().render(1);
    const ui::Rect speling = cells(8, 10, 7);
    const auto colour = RuleType(RuleType::spelling).color().color().resolve(ui::ColorScheme::light);
    // Three points above the bottom edge tells the two thicknesses apart: covered under the active
    // word, clear under "an" below.
    EXPECT_EQ(pixels.at(int(speling.midX()), int(speling.maxY() - 3)).a, 255);
    EXPECT_NEAR(pixels.at(int(speling.midX()), int(speling.midY())).a, 255 * colour.a * UnderlinesView::kActiveFillOpacity,
                2);
    EXPECT_EQ(pixels.at(int(cells(0, 8, 2).midX()), int(cells(0, 8, 2).maxY() - 3)).a, 0);
}

TEST_F(OverlayWindowsTest, TheSameFocusAnnouncedAgainKeepsTheWindowsAndAScreenChangeMakesThemAgain) {
    const auto before = controller.windows();
    ASSERT_EQ(before.size(), 2u);
    accessibility.focus.set(accessibility.focus.get());
    loop.runUntilIdle();
    // Another element on the same display, and back.
    simulated.focus(node(editorApp, "scrollBar"));
    loop.advance(700ms);
    simulated.focus(body);
    loop.advance(700ms);
    EXPECT_EQ(controller.windows(), before);
    EXPECT_THAT(shownIn(*controller.window(1)), ElementsAre("an", "the-the", "speling"));

    // Adds a display to the left of the primary one; the first two keep their numbers and frames,
    // yet their windows must be made anew too.
    const Screen third = makeScreen({-1280, 0, 1280, 1024}, 3);
    Screen::setScreens({kPrimary, kRight, third});
    loop.runUntilIdle();
    ASSERT_EQ(controller.windows().size(), 3u);
    EXPECT_NE(controller.window(1), before[0]);
    EXPECT_NE(controller.window(2), before[1]);
    EXPECT_THAT(shownIn(*controller.window(1)), ElementsAre("an", "the-the", "speling"));
}

}  // namespace
}  // namespace Scribora::testing

namespace Scribora::testing {
namespace {

TEST_F(OverlayViewsTest, TheEditorIsTheScrollAreaBesideItsScrollBarOrTheWindowAroundALoneOne) {
    EXPECT_EQ(editorElement("com.example.PlainEditor", named(editorApp, "body")), named(editorApp, "scroll"));
    // Loaded but not activated, so the geometry checked below still belongs to the plain editor.
    const auto textEdit = loadFile("textedit.json");
    EXPECT_EQ(editorElement("com.apple.TextEdit", named(textEdit, "body")), named(textEdit, "window"));
    // The focus geometry follows the plain editor's scroll area.
    EXPECT_EQ(geometry.editorBounds.get(), (ui::Rect{150, 128, 600, 292}));
}

}  // namespace
}  // namespace Scribora::testing

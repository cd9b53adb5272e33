// The AI cursor drawn over the checked editor on each overlay screen: where
// its line and head stand, that a hidden cursor takes no mouse anywhere, and
// its expanded content.

#include "AICursorFixture.hpp"

#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "Scribora/selection-tools/AICursorView.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Render.hpp"
#include "screen-overlay/InteractiveAreas.hpp"
#include "screen-overlay/OverlayEnvironment.hpp"
#include "testing/TestScreens.hpp"

namespace Scribora::testing {
namespace ai_cursor_view_tests {

namespace ui = platform::ui;
using platform::appkit::Screen;

// The frames measure y upwards from a shared bottom edge at 0, so the tops stand at 900 and 1080,
// which is where the 180 points in the tests come from.
const Screen kPrimaryScreen = test_support::makeScreen({0, 0, 1440, 900}, 1);
const Screen kSecondScreen = test_support::makeScreen({1440, 0, 1920, 1080}, 2);

class AICursorViewTest : public AICursorTest {
protected:
    // The base constructor has already built and settled the cursor when the two screens are put
    // in place.
    AICursorViewTest() { Screen::setScreens({kPrimaryScreen, kSecondScreen}); }

    // The cursor as the overlay window of `screen` hosts it, at the screen's size.
    std::unique_ptr<ui::ViewHost> host(const Screen& screen) {
        const ScreenOverlay::ScreenInfo info(screen);
        ui::EnvironmentValues environment;
        environment.set(ScreenOverlay::overlayScreenKey, info);
        environment.set(ScreenOverlay::overlayInteractiveAreasKey, areas);
        // The view is built from the fixture's cursor through `this`, so a host must not outlive
        // its test. The environment holds the same `areas` for each host, which lets a test ask
        // the fixture which areas take the mouse.
        auto hosted = std::make_unique<ui::ViewHost>([this] { return AICursorView(*cursor); }, info.frame.size(),
                                                     environment);
        // Without this first update a caller could not look up views in the returned host straight
        // away.
        hosted->update();
        return hosted;
    }
    ui::Rect cell(std::int64_t index) const {
        // Both results are dereferenced unchecked: the editor must have a layout and `index` must
        // name a character in it.
        const auto rect = simulated.layout(node("editor"))->characterRect(index);
        return {rect->minX(), rect->minY(), rect->width(), rect->height()};
    }
    AICursorContentProvider& provider() { return *cursor->providers().front(); }

    std::shared_ptr<ScreenOverlay::InteractiveAreas> areas = std::make_shared<ScreenOverlay::InteractiveAreas>();
};

TEST_F(AICursorViewTest, TheLineRunsDownTheLastCharactersRightEdgeToTheHeadOnEachScreen) {
    select(4, 5);
    ASSERT_TRUE(isShown());
    // The selection covers units 4 to 8, the word "first", so its last character is at 8 and not
    // at 4 + 5.
    const ui::Rect last = cell(8);
    const double h = last.height;
    for (const auto* screen : {&kPrimaryScreen, &kSecondScreen}) {
        SCOPED_TRACE(screen == &kPrimaryScreen ? "primary" : "second");
        auto hosted = host(*screen);
        const auto compact = hosted->find("AICursor");
        ASSERT_TRUE(compact);
        // The screens' bottoms line up; the second starts 1440 points to the
        // right and its top stands 180 points higher.
        const double dx = screen == &kPrimaryScreen ? 0 : -1440;
        // View coordinates run downwards from each screen's own top, so a point lies 180 further
        // down on the screen whose top is 180 higher.
        const double dy = screen == &kPrimaryScreen ? 0 : 180;
        // The frame is centred on the head and does not wrap the whole line. With h = 20 it is 8
        // wide and 24 high, from 8 points above the character's bottom to 16 below it.
        EXPECT_EQ(compact->frame, (ui::Rect{last.maxX() - 4 + dx, last.maxY() + 4 - (h + 4) / 2 + dy, 8, h + 4}));
        EXPECT_FALSE(compact->isAccessibilityHidden);
        // On the primary screen both offsets are zero, so the character's own coordinates can be
        // probed as they are.
        if (screen == &kPrimaryScreen) {
            // The head's centre, 4 points below the character.
            const auto hit = hosted->hitTest({last.maxX(), last.maxY() + 4});
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->identifier, "AICursor");
            EXPECT_TRUE(areas->containsActive({last.maxX(), last.maxY() + 4}));
        }
    }
    auto hosted = host(kPrimaryScreen);
    ASSERT_TRUE(hosted->writePNG(::testing::TempDir() + "ai-cursor-compact.png"));
}

TEST_F(AICursorViewTest, ATwentyPointCharacterGetsATwentyPointLineOverItsRightEdgeAndTheHeadBelowIt) {
    const auto app = focusApplication(R"({
      "bundleIdentifier": "com.example.Notes",
      "windows": [{"frame": [80, 60, 640, 480], "children": [
        {"id": "large", "role": "AXTextArea", "frame": [100, 100, 480, 300],
         "layout": {"fontSize": 15, "lineHeight": 20}, "value": "Large words to select.", "focused": true},
        {"role": "AXStaticText", "value": "Notes"}]}]})",
                                      "large");
    const auto large = *simulated.find(app, "large");
    // Units 6 to 10 are "words", which makes 10 the last character. The range is set directly
    // because select() works on the element named "editor".
    simulated.setSelectedRange(large, {6, 5});
    settleCursor();
    ASSERT_TRUE(isShown());
    const auto cell = *simulated.layout(large)->characterRect(10);
    ASSERT_EQ(cell.height(), 20);
    // Where the overlay draws, at the screen's size.
    const auto picture = host(kPrimaryScreen)->render();
    // Points are cut down to whole pixels, so the half-point offsets below sample inside a pixel
    // instead of on its border. An alpha above 100 counts as drawn, which leaves out faint edge
    // smoothing.
    const auto drawn = [&](double x, double y) { return picture.at(static_cast<int>(x), static_cast<int>(y)).a > 100; };
    const double right = cell.maxX(), top = cell.minY(), bottom = cell.maxY();
    // The line runs down the character's right edge from its top to the head, and no further up.
    for (double y = top + 0.5; y < bottom; ++y) EXPECT_TRUE(drawn(right, y)) << "at " << y;
    EXPECT_FALSE(drawn(right, top - 1.5));
    EXPECT_FALSE(drawn(right - 2, top + 10)) << "the line is one point wide";
    // The head: 8 points across, centred 4 points below the character.
    EXPECT_TRUE(drawn(right - 3.5, bottom + 4) && drawn(right + 3.5, bottom + 4));
    // The head reaches from the character's bottom to 8 points below it, so 0.5 and 7.5 lie just
    // inside, while 9 lies outside.
    EXPECT_TRUE(drawn(right, bottom + 0.5) && drawn(right, bottom + 7.5));
    EXPECT_FALSE(drawn(right - 5.5, bottom + 4) || drawn(right + 5.5, bottom + 4));
    EXPECT_FALSE(drawn(right, bottom + 9));
}

TEST_F(AICursorViewTest, TheOverlaysCursorAppearsAndHidesWithItsProviderAndComesBackAfterACard) {
    // One host for the whole test, as the overlay window keeps it.
    select(4, 0);
    auto hosted = host(kPrimaryScreen);
    const auto shown = [&] {
        // Pending changes must reach the cursor before the host updates, or the tree would still
        // show the earlier state. The view stays in the tree while hidden, so its accessibility
        // flag is what tells the two apart.
        loop.runUntilIdle();
        hosted->update();
        const auto compact = hosted->find("AICursor");
        return compact && !compact->isAccessibilityHidden;
    };
    EXPECT_FALSE(shown());
    select(4, 5);
    ASSERT_TRUE(isShown());
    EXPECT_TRUE(shown());
    ProposalCardState::shared().showCoreToolsMenu(Checker::shared().sentenceRanges.get());
    settleCursor();
    EXPECT_FALSE(shown());
    // Only the card changes here. The selection is still 4 to 8, so the cursor has to return
    // without a new one.
    ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
    settleCursor();
    EXPECT_TRUE(shown());
}

TEST_F(AICursorViewTest, AHiddenCursorIsTransparentAndTakesNoMouseAnywhere) {
    select(4, 5);
    // Taken from the text layout, the point stays valid after the cursor is hidden, so the rows
    // can probe where the head would have been.
    const ui::Point head{cell(8).maxX(), cell(8).maxY() + 4};
    struct Row {
        const char* name;
        std::function<void()> hide;
    };
    const Row rows[] = {
        {"a caret: no frame", [&] { select(4, 0); }},
        {"a card open: an invisible provider", [&] {
             // The row before left a caret. Without a real selection here the cursor would be
             // hidden for lack of a frame, and the card's effect would go untested.
             select(4, 5);
             ProposalCardState::shared().showCoreToolsMenu(Checker::shared().sentenceRanges.get());
             settleCursor();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.hide();
        auto hosted = host(kPrimaryScreen);
        const auto compact = hosted->find("AICursor");
        ASSERT_TRUE(compact);
        EXPECT_TRUE(compact->isAccessibilityHidden);
        EXPECT_FALSE(hosted->hitTest(head)) << "the click goes to the application below";
        // A cursor without a frame could end up at the screen's top-left corner, where an 8-point
        // head would cover this point.
        EXPECT_FALSE(hosted->hitTest({4, 4}));
        EXPECT_TRUE(areas->activeFrames().empty());
        EXPECT_FALSE(hosted->click(head));
        // The search covers the whole tree, so a fully opaque layer at any depth fails the row.
        EXPECT_EQ(hosted->dump().find("opacity(1)"), std::string::npos);
    }
}

TEST_F(AICursorViewTest, TheExpandedContentGrowsFromTheHeadsCentreOnlyWhileExpandedAndVisible) {
    select(4, 5);
    const ui::Point head{cell(8).maxX(), cell(8).maxY() + 4};
    auto hosted = host(kPrimaryScreen);
    UserEventMonitor::shared().commandShortcutEvents.send({});  // keeps the promotion out of the way
    loop.runUntilIdle();
    EXPECT_FALSE(hosted->find("UseAIButton"));
    // Hovering over the compact cursor is what expands the provider; the host then needs an update
    // before the button can be found.
    hosted->find("AICursor")->hover();
    loop.runUntilIdle();
    ASSERT_TRUE(provider().isExpanded());
    hosted->update();
    const auto button = hosted->find("UseAIButton");
    ASSERT_TRUE(button);
    // The button's top-left corner sits on the head's centre, the same corner that the transition
    // below scales from.
    EXPECT_EQ(button->frame.origin(), head) << button->frame.x << "," << button->frame.y << " head " << head.x << "," << head.y;
    // It comes and goes fading and growing from its top-left corner, the head's centre, over 0.24 s.
    const std::string tree = hosted->dump();
    EXPECT_NE(tree.find(".transition(opacity+scale(0.01, 0.00 0.00))"), std::string::npos) << tree;
    EXPECT_NE(tree.find(".animation(easeOut(0.24s)"), std::string::npos) << tree;
    ASSERT_TRUE(hosted->writePNG(::testing::TempDir() + "ai-cursor-expanded.png"));

    // Hidden while expanded: no expanded content.
    ProposalCardState::shared().showCoreToolsMenu(Checker::shared().sentenceRanges.get());
    // Opening the card makes the provider invisible, and that alone must remove the button, with
    // no hover change to collapse it.
    settleCursor();
    hosted->update();
    EXPECT_FALSE(hosted->find("UseAIButton"));
}

}  // namespace ai_cursor_view_tests
}  // namespace Scribora::testing

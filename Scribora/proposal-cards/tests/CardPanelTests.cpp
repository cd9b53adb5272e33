// The cards as the panel shows them: the controller's content drawn at the
// panel's frame, where a card cut off or a label cut short is what the user
// would see.

#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Preview.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace card_panel_tests {

using platform::ui::Element;
using platform::ui::ViewHost;
using platform::ui::ViewKind;

// The fixture supplies the controller whose window both tests measure.
class CardPanelTest : public testing::CardTest {};

// Half a point of rounding allowed.
bool liesInsidePanel(const platform::ui::Rect& panel, const platform::ui::Rect& frame) {
    return frame.minX() >= panel.minX() - 0.5 && frame.minY() >= panel.minY() - 0.5 &&
           frame.maxX() <= panel.maxX() + 0.5 && frame.maxY() <= panel.maxY() + 0.5;
}

TEST_F(CardPanelTest, EveryCardFitsItsPanelWithNoLabelCutShort) {
    const auto& registry = platform::ui::PreviewRegistry::shared();
    std::vector<std::string> names;
    for (const auto& name : registry.names())
        if (name.starts_with("cards.panel.")) names.push_back(name);
    // The exact count stops the loop from passing over an empty selection; it has to change when a
    // preview with this prefix is added or removed.
    ASSERT_EQ(names.size(), 4u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto* preview = registry.find(name);
        ViewHost host(preview->body, preview->size);
        // The window's frame and the elements are read only after both calls, so that they belong
        // to this preview.
        preview->prepare(host);
        host.update();
        const auto panel = controller.window.frame();
        // The host must have the panel's size, or the checks below would measure a layout the
        // panel does not show.
        ASSERT_EQ(host.size(), panel.size());
        // Inside the screen, as placed.
        const auto screen = platform::appkit::Screen::screens().front().visibleFrame;
        EXPECT_GE(panel.minX(), screen.minX());
        EXPECT_LE(panel.maxX(), screen.maxX());
        const auto card = host.find("ProposalCardController");
        // Ends the test when the card is not found, since the next line reads it.
        ASSERT_TRUE(card);
        EXPECT_GT(card->frame.height, 40);
        // Elements are measured from the host's own corner, so the bounds start at 0, 0 and not at
        // the panel's place on screen.
        const platform::ui::Rect bounds{0, 0, panel.width, panel.height};
        for (const Element& element : host.elements()) {
            // Hidden elements and those without width draw nothing that could be cut off.
            if (element.isHidden || element.frame.width <= 0) continue;
            EXPECT_TRUE(liesInsidePanel(bounds, element.frame)) << element.path << " " << element.text << " at "
                                                        << element.frame.x << "," << element.frame.y << " "
                                                        << element.frame.width << "x" << element.frame.height;
            if (element.kind == ViewKind::text) {
                EXPECT_FALSE(element.isTruncated()) << element.text;
            }
        }
    }
    // The long change needs more than the narrow card's width and gets it.
    const auto* longChange = registry.find("cards.panel.long-change");
    // 400 is well past kNarrowWidth, 240, so a host this wide cannot come from the narrow card's
    // minimum.
    ViewHost host(longChange->body, longChange->size);
    longChange->prepare(host);
    EXPECT_GT(host.size().width, 400);
}

TEST_F(CardPanelTest, ARowWiderThanTheScreenTruncatesInsideTheCard) {
    platform::appkit::Screen narrow;
    // With 320 across, the cap in cardSize is 320 - 16 = 304, less than the long replacement below
    // needs.
    narrow.frame = {0, 0, 320, 900};
    narrow.visibleFrame = {0, 0, 320, 876};
    platform::appkit::Screen::setScreens({narrow});
    platform::appkit::Event::setMouseLocation({100, 700});
    auto proposal = spellingCorrection();
    proposal.text = "at this point in time";
    proposal.replacements = {MXCore::CoreReplacementProposal("now, or at any later time the whole team agrees on")};
    MXCore::TextDiff added;
    added.value = "now";
    added.added = true;
    proposal.textDiffs = {added};
    controller.showCorrectionCard(proposal);
    // A cast to a reference throws when the content is another kind of view, so the test fails at
    // once.
    auto& hosting = dynamic_cast<platform::appkit::HostingView&>(*controller.window.contentView());
    auto& host = hosting.host();
    host.update();
    const auto panel = controller.window.frame();
    EXPECT_LE(panel.width, 320 - 2 * controller.window.xPadding);
    const platform::ui::Rect bounds{0, 0, panel.width, panel.height};
    // Staying inside the panel would also hold for a short text; a truncated label shows that the
    // row really met the cap.
    bool truncated = false;
    for (const Element& element : host.elements()) {
        if (element.isHidden || element.frame.width <= 0) continue;
        EXPECT_TRUE(liesInsidePanel(bounds, element.frame)) << element.path << " " << element.text;
        if (element.kind == ViewKind::text && element.isTruncated()) truncated = true;
    }
    EXPECT_TRUE(truncated);
}

}  // namespace card_panel_tests
}  // namespace Scribora

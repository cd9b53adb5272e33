#include "Scribora/proposal-cards/ProposalCardView.hpp"
#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

using ActiveProposal = ProposalCardState::ActiveProposal;
using platform::ui::Query;
using platform::ui::ViewHost;
using ::testing::HasSubstr;

class ProposalCardViewTest : public testing::CardTest {
protected:
    ProposalCardViewTest() : host([this] { return view.body(); }, platform::ui::Size{440, 280}) {}

    std::optional<platform::ui::Element> cardElement() {
        host.update();
        return host.find("ProposalCardController");
    }

    ProposalCardView view{cardState};
    ViewHost host;
};

TEST_F(ProposalCardViewTest, ShowsTheCardOfTheActiveProposal) {
    auto recommendation = spellingCorrection("R1");
    recommendation.type = RuleType::recommendation;
    recommendation.replacements = {MXCore::CoreReplacementProposal("a"), MXCore::CoreReplacementProposal("b")};
    auto correction = spellingCorrection();
    correction.replacements = {MXCore::CoreReplacementProposal("a"), MXCore::CoreReplacementProposal("b"),
                               MXCore::CoreReplacementProposal("c"), MXCore::CoreReplacementProposal("d")};
    struct Case {
        const char* name;
        ActiveProposal active;
        const char* shown;
        std::size_t rows;
    };
    const Case cases[] = {
        {"a recommendation", ActiveProposal::correction(recommendation), "PremiumRecommendationProposalView", 1},
        {"another correction", ActiveProposal::correction(correction), "CorrectionItemView", 3},
        {"the selection tools", ActiveProposal::coreToolsMenu({}), "paraphrase", 1},
        {"the smart reply", ActiveProposal::mailSmartReply(), "MailSmartReplyView", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cardState.activeProposal = c.active;
        ASSERT_TRUE(cardElement());
        EXPECT_EQ(host.findAll(Query::byIdentifier(c.shown)).size(), c.rows);
    }

    cardState.activeProposal = ActiveProposal::none();
    ASSERT_TRUE(cardElement());
    EXPECT_EQ(cardElement()->frame.width, 0);
}

TEST_F(ProposalCardViewTest, TheToolboxClosedUndrawnOpensAgainOnItsList) {
    cardState.activeProposal = ActiveProposal::coreToolsMenu({});
    ASSERT_TRUE(cardElement());
    ASSERT_TRUE(host.find(Query::byIdentifier("translate")));
    host.find(Query::byIdentifier("translate"))->tap();
    host.update();
    ASSERT_TRUE(host.find(Query::byIdentifier("CoreToolsTranslationCardView")));
    host.update();
    EXPECT_TRUE(host.find(Query::byIdentifier("CoreToolsTranslationCardView"))) << "kept while the menu shows";

    // Closed and opened again with no drawing between, as a hidden panel is.
    cardState.activeProposal = ActiveProposal::none();
    cardState.activeProposal = ActiveProposal::coreToolsMenu({});
    ASSERT_TRUE(cardElement());
    EXPECT_FALSE(host.find(Query::byIdentifier("CoreToolsTranslationCardView")));
    EXPECT_TRUE(host.find(Query::byIdentifier("translate")));
}

TEST_F(ProposalCardViewTest, TheCardSitsNextToTheTextWithItsChrome) {
    cardState.activeProposal = ActiveProposal::correction(spellingCorrection());
    cardState.alignTop = true;
    const auto underText = cardElement()->frame;
    EXPECT_EQ(underText.y, 0);
    EXPECT_EQ(underText.x, 0);
    EXPECT_THAT(host.dump(), HasSubstr("RoundedRectangle(8, continuous)"));
    EXPECT_THAT(host.dump(), HasSubstr("Color asset(color-bgnd-default)"));

    cardState.alignTop = false;
    EXPECT_EQ(cardElement()->frame.maxY(), 280);

    cardState.activeProposal = ActiveProposal::mailSmartReply();
    host.update();
    EXPECT_THAT(host.dump(), HasSubstr("RoundedRectangle(16, continuous)"));
    EXPECT_THAT(host.dump(), HasSubstr("material(ultraThin)"));
}

TEST_F(ProposalCardViewTest, HoveringTheCardKeepsItOpen) {
    cardState.activeProposal = ActiveProposal::correction(spellingCorrection());
    cardElement()->hover();
    EXPECT_TRUE(cardState.isCardHovered);
    host.mouseMoved({430, 270});
    EXPECT_FALSE(cardState.isCardHovered);
}

}  // namespace
}  // namespace Scribora

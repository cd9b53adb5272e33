// The teaser over the composer: where it stands, what it says, and the click
// test against its frame on displays of other scales and places.

#include "MailReplyFixture.hpp"

#include "Scribora/mail-reply/MailSmartReplyInlineTeaserView.hpp"
#include "platform/ui/Host.hpp"

#include <algorithm>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using Status = SmartReplyStatus;
using TeaserState = MailSmartReplyController::TeaserViewState;
using DisplayGeometry = ScreenOverlay::FocusElementGeometry::DisplayGeometry;

class MailSmartReplyTeaserTest : public MailReplyTest {
protected:
    MailSmartReplyTeaserTest()
        : host([] { return MailSmartReplyInlineTeaserView{MailSmartReplyController::shared(), UserMouseMonitor::shared(), ui::Rect{}}.body(); },
               {1440, 900}) {
        answerAnalysis(R"([{"question":"Lunch?","optionA":"Yes","optionB":"No"},{"question":"Table?","optionA":"Yes","optionB":"No"}])");
        openComposer("mail-smart-reply-blank.json");
        awaitRequests(1);
    }
    ~MailSmartReplyTeaserTest() override { UserMouseMonitor::shared().onMouseClick = std::nullopt; }

    void placeOn(DisplayGeometry display, ui::Rect editor) {
        auto& geometry = ScreenOverlay::FocusElementGeometry::shared();
        geometry.focusDisplayGeometry = display;
        geometry.editorBounds = editor;
        loop.runUntilIdle();
        host.update();
        loop.runUntilIdle();
        host.update();
    }
    std::optional<ui::Element> teaser() { return host.find(ui::Query::byText(ui::localizedString("InlineTeaserAppleMailLabelIntro"))); }
    void clickAt(ui::Point point) {
        UserMouseMonitor::shared().onMouseClick = point;
        loop.runUntilIdle();
    }
    std::size_t teaserEvents() const {
        std::size_t count = 0;
        for (const auto& event : tracker->events()) count += event.event == TrackerEvent::inline_teaser_interaction;
        return count;
    }

    ui::ViewHost host;
};

TEST_F(MailSmartReplyTeaserTest, HiddenItDrawsNothingAndTestsNoClick) {
    controller().teaserViewState = TeaserState::hidden();
    host.update();
    EXPECT_FALSE(host.find("MailSmartReplyInlineTeaser"));
    clickAt({250, 190});
    EXPECT_EQ(teaserEvents(), 0u);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
}

TEST_F(MailSmartReplyTeaserTest, StandsInsideTheEditorsCornerWithTheLabelOfItsStatus) {
    placeOn(DisplayGeometry{}, {200, 170, 700, 510});
    ASSERT_EQ(controller().teaserViewState.get(), TeaserState::visible({200, 170}));
    const auto label = teaser();
    ASSERT_TRUE(label);
    // The label row starts 32 points right of and 12 below the corner (plus its own padding of 1).
    EXPECT_GE(label->frame.x, 232);
    EXPECT_LT(label->frame.x, 240);
    EXPECT_GE(label->frame.y, 182);
    EXPECT_LT(label->frame.y, 190);
    EXPECT_TRUE(host.findText(ui::localizedString("InlineTeaserAppleMailLabelHere")));
    EXPECT_TRUE(host.findText(ui::localizedString("InlineTeaserAppleMailLabelOr")));

    controller().status = Status::draftingDirectReply();
    loop.runUntilIdle();
    host.update();
    EXPECT_TRUE(host.findText(ui::localizedString("InlineTeaserAppleMailDraftingReply")));
    EXPECT_FALSE(teaser());
}

TEST_F(MailSmartReplyTeaserTest, AClickOnItStartsTheFlowOnceOnAnyDisplay) {
    struct Case {
        const char* name;
        DisplayGeometry display;
    };
    DisplayGeometry retina;
    retina.conversion = {2, 0, 0};
    DisplayGeometry beside;
    beside.conversion = {1, -1440, 180};
    for (const Case& c : std::vector<Case>{{"scale 2", retina}, {"offset from the primary", beside}}) {
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
        loop.runUntilIdle();
        placeOn(c.display, {200, 170, 700, 510});
        const auto label = teaser();
        ASSERT_TRUE(label) << c.name;
        const std::size_t before = teaserEvents();
        // Beside the teaser: nothing.
        clickAt({label->frame.x - 20, label->frame.y});
        EXPECT_EQ(teaserEvents(), before) << c.name;
        const ui::Point onIt{label->frame.x + 2, label->frame.y + label->frame.height / 2};
        clickAt(onIt);
        EXPECT_EQ(teaserEvents(), before + 1) << c.name;
        EXPECT_FALSE(ProposalCardState::shared().activeProposal->isNone()) << c.name;
        // The same place again is no new click.
        clickAt(onIt);
        EXPECT_EQ(teaserEvents(), before + 1) << c.name;
    }
    const auto events = tracker->events();
    const auto found = std::find_if(events.rbegin(), events.rend(),
                                    [](const auto& e) { return e.event == TrackerEvent::inline_teaser_interaction; });
    ASSERT_NE(found, events.rend());
    const auto& event = *found;
    EXPECT_EQ(event.context, TrackerEventContext::inline_teaser);
    EXPECT_EQ(event.type, TrackerEventType::user);
    EXPECT_EQ(event.appID, "com.apple.mail");
    EXPECT_EQ(event.properties->at("action"), "opened-smart-reply");
    EXPECT_EQ(event.properties->at("actionSource"), "clicked-inline-teaser");
    EXPECT_EQ(event.properties->at("submissionId"), controller().submissionID.uuidString());
}

}  // namespace
}  // namespace Scribora::testing

// The smart-reply card as the user meets it: its title, body and footer for
// every status, the answer pickers, the quick replies, the retry and the
// close button.

#include "MailReplyFixture.hpp"

#include "Scribora/mail-reply/MailSmartReplyView.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "platform/ui/Host.hpp"

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using Status = SmartReplyStatus;
using SRServices::MailSmartReplyAnswerOptions;
using SRServices::MailSmartReplyResponse;

const platform::foundation::Uuid kLunchQuestion = platform::foundation::Uuid::random();
const platform::foundation::Uuid kTableQuestion = platform::foundation::Uuid::random();

std::vector<MailSmartReplyAnswerOptions> cardQuestions() {
    return {{kLunchQuestion, "Lunch on Friday?", "Yes", "No"}, {kTableQuestion, "Book a table?", "Please do", "I will"}};
}
std::vector<MailSmartReplyResponse> cardQuickReplies() {
    return {{"Gladly", "Accept the lunch", "Yes, gladly."},
            {"Not this week", "Decline politely", "Sorry, not this week."},
            {"Next week", "Suggest another day", "How about next Friday?"}};
}

class MailSmartReplyViewTest : public MailReplyTest {
protected:
    MailSmartReplyViewTest() : host([] { return MailSmartReplyView{MailSmartReplyController::shared()}.body(); }, {440, 280}) {}

    void show(Status status) {
        loop.runUntilIdle();
        if (status.is(Status::Case::answerOptions)) controller().answerOptions = status.options();
        controller().status = std::move(status);
        loop.runUntilIdle();
        host.update();
    }
    bool has(const std::string& identifier) { return host.find(identifier).has_value(); }
    void tap(const std::string& identifier) {
        const auto element = host.find(identifier);
        ASSERT_TRUE(element) << identifier;
        EXPECT_TRUE(element->tap()) << identifier;
        loop.runUntilIdle();
        host.update();
    }

    // The card opened in each status and closed by its button: one event each,
    // and the status back at its start.
    void openAnalysedComposerAndCloseTheCardInEveryStatus() {
        answerAnalysis(R"([{"question":"Lunch?","optionA":"Yes","optionB":"No"},{"question":"Table?","optionA":"Yes","optionB":"No"}])");
        openComposer("mail-smart-reply-blank.json");
        awaitRequests(1);
        for (const Status& status : {Status::analyzingEmailThread(), Status::answerOptions(cardQuestions()),
                                     Status::quickReplies(cardQuickReplies()), Status::draftingReply(), Status::error()}) {
            ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::mailSmartReply();
            settleReplies();
            show(status);
            const std::size_t before = smartReplyEvents("closed-smart-reply").size();
            tap("MailSmartReplyClose");
            EXPECT_EQ(smartReplyEvents("closed-smart-reply").size(), before + 1) << status.description();
            EXPECT_EQ(controller().status.get(), Status::initial()) << status.description();
        }
    }

    ui::ViewHost host;
};

TEST_F(MailSmartReplyViewTest, EveryStatusShowsItsTitleBodyAndFooter) {
    struct Case {
        Status status;
        const char* title;
        const char* body;    // an identifier the body holds
        const char* footer;  // the footer's button; none without a footer
    };
    const char* skeleton = "MailSmartReplySkeleton";
    for (const Case& c : std::vector<Case>{
             {Status::initial(), "MailSmartReplyHeaderTitleQuestions", skeleton, nullptr},
             {Status::analyzingEmailThread(), "MailSmartReplyHeaderTitleAnalyzing", skeleton, "MailSmartReplyFooterProgress"},
             {Status::answerOptions(cardQuestions()), "MailSmartReplyHeaderTitleQuestions", "MailSmartReplyAnswer1B",
              "MailSmartReplyFooterActionSubmitPartial"},
             {Status::answerOptions({}), "MailSmartReplyHeaderTitleQuestions", nullptr,
              "MailSmartReplyFooterActionSubmitPartial"},
             {Status::quickReplies(cardQuickReplies()), "MailSmartReplyHeaderTitleSingleQuestionAnswers",
              "MailSmartReplyOption2", nullptr},
             {Status::draftingReply(), "MailSmartReplyHeaderTitleGenerating", skeleton, "MailSmartReplyFooterProgress"},
             {Status::draftingDirectReply(), "MailSmartReplyHeaderTitleQuestions", skeleton, nullptr},
             {Status::generatedReply("Yes."), "MailSmartReplyHeaderTitleQuestions", skeleton, nullptr},
             {Status::error(), "MailSmartReplyHeaderTitleQuestions", "MailSmartReplyContentActionError", nullptr},
         }) {
        const std::string name = c.status.description();
        show(c.status);
        EXPECT_TRUE(host.findText(ui::localizedString(c.title))) << name;
        EXPECT_TRUE(has("MailSmartReplyClose")) << name;
        if (c.body) {
            EXPECT_TRUE(has(c.body)) << name;
        }
        EXPECT_EQ(has("MailSmartReplySkeleton"), c.body == skeleton) << name;
        EXPECT_EQ(has("MailSmartReplyAnswer0None"), c.status.is(Status::Case::answerOptions) && !c.status.options().empty())
            << name;
        for (const char* footer : {"MailSmartReplyFooterProgress", "MailSmartReplyFooterActionSubmitFull",
                                   "MailSmartReplyFooterActionSubmitPartial"}) {
            EXPECT_EQ(has(footer), c.footer && std::string(c.footer) == footer) << name << " " << footer;
        }
        EXPECT_EQ(has("MailSmartReplyContentActionError"), c.status.is(Status::Case::error)) << name;
    }
}

TEST_F(MailSmartReplyViewTest, AnsweringEveryQuestionTurnsThePartialSubmitIntoTheFullOne) {
    show(Status::answerOptions(cardQuestions()));
    const auto selected = [this](const std::string& identifier) { return host.find(identifier)->value == "selected"; };
    // The "no answer" segment comes first and is chosen while nothing is answered.
    EXPECT_TRUE(selected("MailSmartReplyAnswer0None"));
    EXPECT_LT(host.find("MailSmartReplyAnswer0None")->frame.x, host.find("MailSmartReplyAnswer0A")->frame.x);

    tap("MailSmartReplyAnswer0A");
    EXPECT_EQ(controller().selectedAnswers.get(), (std::map<platform::foundation::Uuid, std::string>{{kLunchQuestion, "Yes"}}));
    EXPECT_TRUE(selected("MailSmartReplyAnswer0A"));
    EXPECT_TRUE(has("MailSmartReplyFooterActionSubmitPartial"));
    tap("MailSmartReplyAnswer1B");
    EXPECT_TRUE(has("MailSmartReplyFooterActionSubmitFull"));
    EXPECT_FALSE(has("MailSmartReplyFooterActionSubmitPartial"));
    // Back to no answer for one question: the partial submit again.
    tap("MailSmartReplyAnswer0None");
    EXPECT_EQ(controller().selectedAnswers->count(kLunchQuestion), 0u);
    EXPECT_TRUE(has("MailSmartReplyFooterActionSubmitPartial"));
}

TEST_F(MailSmartReplyViewTest, TheThirdQuickReplyIsWrittenWithItsIndex) {
    answerAnalysis(R"([{"question":"Lunch?","optionA":"Yes","optionB":"No"},{"question":"Table?","optionA":"Yes","optionB":"No"}])");
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    const std::u16string quoted = composerText();
    show(Status::quickReplies(cardQuickReplies()));
    tap("MailSmartReplyOption2");
    settleReplies();
    EXPECT_EQ(composerText(), u"How about next Friday?" + quoted);
    const auto inserted = smartReplyEvents("inserted-smart-reply");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].properties->at("optionIndex"), 2);
    EXPECT_EQ(inserted[0].properties->at("actionSource"), "clicked-submit-single-follow-up");
}

TEST_F(MailSmartReplyViewTest, CloseInEveryStatusResets) {
    openAnalysedComposerAndCloseTheCardInEveryStatus();
    const auto closed = smartReplyEvents("closed-smart-reply");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back().properties->at("actionSource"), "clicked-close-smart-reply");
}

TEST_F(MailSmartReplyViewTest, RetryAfterTheClosesSkipsTheCache) {
    openAnalysedComposerAndCloseTheCardInEveryStatus();
    // The retry asks the backend again, though the thread is cached. The count
    // is taken before the tap: the request can reach the server within it.
    const std::size_t analyses = requestsTo(kAnalyzePath).size();
    const std::size_t requests = server.requestCount();
    show(Status::error());
    tap("MailSmartReplyContentActionError");
    awaitRequests(requests + 1);
    EXPECT_EQ(requestsTo(kAnalyzePath).size(), analyses + 1);
    EXPECT_EQ(controller().status->options().size(), 2u);
}

}  // namespace
}  // namespace Scribora::testing

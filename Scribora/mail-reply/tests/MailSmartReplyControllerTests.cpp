#include "MailReplyFixture.hpp"

#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"

#include <unicode/locid.h>

namespace Scribora::testing {
namespace {

using Status = SmartReplyStatus;
using TeaserState = MailSmartReplyController::TeaserViewState;

constexpr const char* kTwoQuestions =
    R"([{"question":"Lunch on Friday?","optionA":"Yes","optionB":"No"},)"
    R"({"question":"Book a table?","optionA":"Please do","optionB":"I will"}])";

class MailSmartReplyControllerTest : public MailReplyTest {
protected:
    // The recorders write into this fixture's members.
    ~MailSmartReplyControllerTest() override { subscriptions.clear(); }

    // The overlay knows the focused display and the editor's place on it.
    void placeEditor() {
        auto& geometry = ScreenOverlay::FocusElementGeometry::shared();
        geometry.focusDisplayGeometry = ScreenOverlay::FocusElementGeometry::DisplayGeometry{};
        geometry.editorBounds = platform::ui::Rect{200, 170, 700, 510};
        loop.runUntilIdle();
    }
    // Every status from now on, as its description.
    void recordStatuses() {
        controller().status.publisher().removeDuplicates().dropFirst().sink([this](const Status& s) { history.push_back(s.description()); })
            .store(subscriptions);
    }
    std::vector<std::string> history;
};

// ---- availability and the teaser ------------------------------------------------------------

TEST_F(MailSmartReplyControllerTest, BlankQuotedReplyTurnsActiveAndAnalysesTheThread) {
    answerAnalysis(kTwoQuestions);
    const auto before = controller().submissionID;
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    EXPECT_EQ(controller().featureAvailability.get(), Availability::active);
    EXPECT_NE(controller().submissionID, before);
    const auto analyses = requestsTo(kAnalyzePath);
    ASSERT_EQ(analyses.size(), 1u);
    EXPECT_EQ(body(analyses[0])["content"], platform::foundation::toUtf8(composerText()));
    EXPECT_NE(body(analyses[0])["content"].get<std::string>().find("Shall we have lunch on Friday?"), std::string::npos);
    EXPECT_EQ(controller().status->options().size(), 2u);

    // The checker busy: disabled once 100 ms passed without a further change, active again after it.
    Checker::shared().status = Checker::Status::checking();
    loop.advance(90ms);
    EXPECT_EQ(controller().featureAvailability.get(), Availability::active);
    loop.advance(20ms);
    EXPECT_EQ(controller().featureAvailability.get(), Availability::disabled);
    Checker::shared().status = Checker::Status::done();
    loop.advance(110ms);
    loop.runUntilIdle();
    EXPECT_EQ(controller().featureAvailability.get(), Availability::active);
    // The same thread again comes from the cache.
    settleReplies();
    EXPECT_EQ(requestsTo(kAnalyzePath).size(), 1u);
}

TEST_F(MailSmartReplyControllerTest, AvailabilityFollowsTheComposerAndTheFocus) {
    answerAnalysis(kTwoQuestions);
    struct Case {
        const char* name;
        const char* fixture;
        Availability availability;
    };
    for (const Case& c : std::vector<Case>{
             {"a word typed", "mail-smart-reply-typed.json", Availability::disabled},
             {"quoting nothing", "mail-smart-reply-unquoted.json", Availability::disabled},
         }) {
        openComposer(c.fixture);
        placeEditor();
        EXPECT_EQ(controller().featureAvailability.get(), c.availability) << c.name;
        EXPECT_FALSE(controller().teaserViewState->isVisible()) << c.name;
    }
    EXPECT_EQ(server.requestCount(), 0u);

    // Typing one word into the blank reply disables it and hides the teaser.
    openComposer("mail-smart-reply-blank.json");
    placeEditor();
    awaitRequests(1);
    EXPECT_EQ(controller().teaserViewState.get(), TeaserState::visible({200, 170}));
    AccessibilityExtensions::setSelectedTextMarkerRange(AXUIElement::forNode(mailNode("body")), 0, 0);
    type(u"Sure");
    loop.advance(1s);
    loop.runUntilIdle();
    EXPECT_EQ(controller().featureAvailability.get(), Availability::disabled);
    EXPECT_FALSE(controller().teaserViewState->isVisible());

    // Another application.
    focusOn("editor");
    EXPECT_EQ(controller().featureAvailability.get(), Availability::unavailable);
    EXPECT_FALSE(controller().teaserViewState->isVisible());
}

TEST_F(MailSmartReplyControllerTest, TeaserHidesWhileTheWindowIsDraggedOrTheReplyIsWritten) {
    answerAnalysis(kTwoQuestions);
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    EXPECT_FALSE(controller().teaserViewState->isVisible());  // no display geometry yet
    placeEditor();
    EXPECT_TRUE(controller().teaserViewState->isVisible());
    UserEventHandler::shared().isDraggingWindow = true;
    loop.runUntilIdle();
    EXPECT_FALSE(controller().teaserViewState->isVisible());
    UserEventHandler::shared().isDraggingWindow = false;
    loop.runUntilIdle();
    EXPECT_EQ(controller().teaserViewState.get(), TeaserState::visible({200, 170}));
    controller().status = Status::generatedReply("Yes.");
    loop.runUntilIdle();
    EXPECT_FALSE(controller().teaserViewState->isVisible());
}

// ---- the requests -----------------------------------------------------------------------------

TEST_F(MailSmartReplyControllerTest, RequestsCarryTheThreadTheUserAndTheLanguages) {
    UErrorCode localeStatus = U_ZERO_ERROR;
    const icu::Locale previous = icu::Locale::getDefault();
    icu::Locale::setDefault(icu::Locale("de_DE"), localeStatus);
    answerAnalysis(R"([{"question":" | Lunch on Friday? ","optionA":"|Yes| ","optionB":"  No"},)"
                   R"({"question":"Book a table?","optionA":"Please do","optionB":"I will"}])");
    answerGeneration("Yes, see you on Friday.");
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    Checker::shared().language = SupportedLanguageVariant(SupportedLanguageVariant::en_us);

    const auto analysis = body(requestsTo(kAnalyzePath).at(0));
    EXPECT_EQ(analysis["promptVersion"], 10);
    EXPECT_EQ(analysis["variables"]["sender"], "Bob Stone");
    EXPECT_EQ(analysis["variables"]["uiLanguage"], "German");
    const std::string recipients = analysis["variables"]["recipients"];
    EXPECT_NE(recipients.find("Ann Lee"), std::string::npos);
    EXPECT_NE(recipients.find("Carl Diaz"), std::string::npos);
    const auto& options = controller().status->options();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].question, "Lunch on Friday?");
    EXPECT_EQ(options[0].optionA, "Yes");
    EXPECT_EQ(options[0].optionB, "No");

    // One of two questions answered.
    controller().selectedAnswers = std::map<platform::foundation::Uuid, std::string>{{options[1].id, "Please do"}};
    controller().dispatchGenerateMultiQuestionsReply();
    awaitRequests(2);
    const auto generation = body(requestsTo(kGeneratePath).at(0));
    EXPECT_EQ(generation["promptVersion"], 9);
    EXPECT_EQ(generation["variables"]["answersText"], "Q: Book a table?\nA: Please do");
    EXPECT_EQ(generation["variables"]["emailLanguage"], "English");
    EXPECT_EQ(generation["variables"]["emailThread"], analysis["content"]);
    EXPECT_EQ(generation["variables"]["recipients"], recipients);
    icu::Locale::setDefault(previous, localeStatus);

    const auto submissionId = controller().submissionID.uuidString();
    struct Expected {
        const char* action;
        const char* actionSource;
        TrackerEventType type;
    };
    for (const Expected& e : std::vector<Expected>{
             {"submitted-mail-thread", "clicked-smart-reply", TrackerEventType::system},
             {"submitted-multiple-questions", "multiple-questions-result", TrackerEventType::system},
             {"applied-smart-reply", "clicked-submit-follow-up", TrackerEventType::user},
             {"inserted-smart-reply", "clicked-submit-follow-up", TrackerEventType::user},
         }) {
        const auto events = smartReplyEvents(e.action);
        ASSERT_EQ(events.size(), 1u) << e.action;
        EXPECT_EQ(events[0].event, TrackerEvent::smart_reply_interaction);
        EXPECT_EQ(events[0].context, TrackerEventContext::smart_reply_card);
        EXPECT_EQ(events[0].type, e.type) << e.action;
        EXPECT_EQ(events[0].appID, "com.apple.mail");
        EXPECT_EQ(events[0].properties->at("actionSource"), e.actionSource) << e.action;
        EXPECT_EQ(events[0].properties->at("submissionId"), submissionId) << e.action;
    }
    const auto applied = smartReplyEvents("applied-smart-reply")[0].properties;
    EXPECT_EQ(applied->at("followUpQuestions"), 2);
    EXPECT_EQ(applied->at("answeredQuestions"), 1);
    EXPECT_EQ(composerText().rfind(u"Yes, see you on Friday.", 0), 0u);
}

TEST_F(MailSmartReplyControllerTest, SingleQuestionGoesToQuickReplies) {
    answerAnalysis(R"([{"question":"Lunch on Friday?","optionA":"Yes","optionB":"No"}])");
    answerQuickReplies(R"([{"title":"Yes","summary":"Accept","emailText":"Yes, gladly."},)"
                       R"({"title":"No","summary":"Decline","emailText":"Sorry, I can't."}])");
    recordStatuses();
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(2);
    EXPECT_EQ(history, (std::vector<std::string>{"Analyzing Email Thread", "Drafting Reply", "quickReplies count: 2"}));
    const auto quick = body(requestsTo(kSentimentRepliesPath).at(0));
    EXPECT_EQ(quick["promptVersion"], 8);
    EXPECT_EQ(smartReplyEvents("submitted-single-question").size(), 1u);
}

TEST_F(MailSmartReplyControllerTest, NoQuestionWritesTheReplyDirectly) {
    answerAnalysis("[]");
    answerGeneration("Thanks, Ann!");
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    EXPECT_EQ(controller().status.get(), Status::answerOptions({}));
    recordStatuses();
    UserSelectionHelper::shared().triggerMailSmartReply();
    awaitRequests(2);
    EXPECT_EQ(history, (std::vector<std::string>{"Drafting Reply for direct apply", "reply length: 12"}));
    EXPECT_EQ(body(requestsTo(kGeneratePath).at(0))["variables"]["answersText"], "");
    EXPECT_TRUE(smartReplyEvents("applied-smart-reply").empty());
    EXPECT_EQ(composerText().rfind(u"Thanks, Ann!", 0), 0u);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
}

TEST_F(MailSmartReplyControllerTest, FailuresEndInErrorWithTheirReports) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::function<void()> act;
        std::size_t requests;
        const char* report;
    };
    const auto analyse = [this] { controller().dispatchAnalyzeMailThread(true); };
    for (const Case& c : std::vector<Case>{
             {"empty thread", [] {}, [this] { controller().emailThread.clear(); controller().dispatchAnalyzeMailThread(true); }, 0,
              nullptr},
             {"Mail not focused", [] {}, [this] { AXMonitor::shared().focus.set(focusRecord("editor")); controller().dispatchAnalyzeMailThread(true); },
              0, nullptr},
             {"a 500 answer", [this] { server.respond("POST", kAnalyzePath, test_support::ScriptedResponse::json("{}", 500)); },
              analyse, 1, "Smart Reply Analyze returned returned NetworkingError"},
             {"no data", [this] { server.respond("POST", kAnalyzePath, test_support::ScriptedResponse::json(R"({"message":"none"})")); },
              analyse, 1, nullptr},
             {"empty quick replies", [this] { answerQuickReplies("[]"); },
              [this] { controller().answerOptions = std::vector<SRServices::MailSmartReplyAnswerOptions>{}; controller().dispatchGenerateQuickReplies(); },
              1, "Generate single question Smart Reply returned empty response"},
         }) {
        answerAnalysis("[]");
        openComposer("mail-smart-reply-blank.json");
        awaitRequests(1);
        c.script();
        const std::size_t before = server.requestCount();
        const std::size_t reportsBefore = tracker->errorReports().size();
        c.act();
        if (c.requests) awaitRequests(before + c.requests);
        settleReplies();
        EXPECT_EQ(controller().status.get(), Status::error()) << c.name;
        EXPECT_EQ(server.requestCount(), before + c.requests) << c.name;
        const auto reports = tracker->errorReports();
        if (c.report) {
            ASSERT_EQ(reports.size(), reportsBefore + 1) << c.name;
            EXPECT_EQ(reports.back().message, c.report) << c.name;
        }
        controller().resetForTesting();
    }
    const auto empty = tracker->errorReports().back();
    EXPECT_EQ(empty.summary, "SmartReply Empty Response");
}

TEST_F(MailSmartReplyControllerTest, NewerAnalysisCancelsTheRunningOneSilently) {
    answerAnalysis(kTwoQuestions);
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    server.respond("POST", kAnalyzePath,
                   std::vector<test_support::ScriptedResponse>{
                       [] {
                           auto slow = test_support::ScriptedResponse::json(R"({"message":"","data":[]})");
                           slow.delay = 5s;
                           return slow;
                       }(),
                       test_support::ScriptedResponse::json(std::string(R"({"message":"ok","data":)") + kTwoQuestions + "}")});
    controller().dispatchAnalyzeMailThread(true);
    EXPECT_TRUE(loop.runUntil([&] { return server.requestCount() == 2; }));
    controller().dispatchAnalyzeMailThread(true);
    awaitRequests(3);
    EXPECT_TRUE(loop.runUntil([&] { return controller().status->is(Status::Case::answerOptions); }));
    EXPECT_EQ(controller().status->options().size(), 2u);
    EXPECT_TRUE(tracker->errorReports().empty());
}

// ---- the analysis cache ---------------------------------------------------------------------

TEST_F(MailSmartReplyControllerTest, CacheAnswersRepeatsAndKeepsTenThreads) {
    answerAnalysis(kTwoQuestions);
    openComposer("mail-smart-reply-blank.json");
    awaitRequests(1);
    const auto first = controller().status->options();
    const auto run = [this](bool sendToServer) {
        auto analysing = controller().analyze(sendToServer);
        EXPECT_TRUE(loop.runUntil([&] { return analysing.isCompleted(); }));
        return analysing.result();
    };
    // The same thread again: no request, no event, the same questions.
    EXPECT_EQ(run(false), first);
    EXPECT_EQ(requestsTo(kAnalyzePath).size(), 1u);
    EXPECT_EQ(smartReplyEvents("submitted-mail-thread").size(), 1u);
    // The retry asks again; the newer answer stands in front.
    const auto retried = run(true);
    ASSERT_TRUE(retried);
    EXPECT_NE(retried->at(0).id, first.at(0).id);
    EXPECT_EQ(requestsTo(kAnalyzePath).size(), 2u);
    EXPECT_EQ(run(false), retried);

    // Eleven threads: the first is asked again.
    const std::u16string firstThread = controller().emailThread;
    for (int i = 0; i < 10; ++i) {
        controller().emailThread = u"Thread " + platform::foundation::toUtf16(std::to_string(i));
        run(false);
    }
    EXPECT_EQ(requestsTo(kAnalyzePath).size(), 12u);
    controller().emailThread = firstThread;
    run(false);
    EXPECT_EQ(requestsTo(kAnalyzePath).size(), 13u);
}

}  // namespace
}  // namespace Scribora::testing

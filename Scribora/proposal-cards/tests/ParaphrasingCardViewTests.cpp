/*
 * Renders the paraphrasing card in a view host against a scripted controller and checks what it
 * shows, what it reports to the tracker and what it asks of the controller. Tests of the card
 * alone go through show(), which loads proposals and builds a new state and host, then tap
 * elements and compare recorded events and requests. Work that the card defers waits on the test
 * loop, so the order of taps, loop runs and checks matters. The last two tests install the
 * scripted controller as the shared one and watch the real panel instead.
 */
#include "Scribora/proposal-cards/ParaphrasingCardView.hpp"
#include "Scribora/proposal-cards/ProposalCardView.hpp"
#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "Scribora/proposal-cards/tests/ScriptedParaphrasingController.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

using platform::ui::Query;
using platform::ui::ViewHost;
using Proposals = ParaphrasingCardController::Proposals;
using testing::ScriptedParaphrasingController;
using Detection = LanguageDetector::DetectionResult;

class ParaphrasingCardViewTest : public testing::CardTest {
protected:
    // Every test of this fixture starts from the general mode, which the paraphrases of three()
    // carry too, so that the filter lets them through. The detected language is shared state and
    // is put back in the destructor.
    ParaphrasingCardViewTest() {
        controller.filterByMode() = ScriptedParaphrasingController::mode("general");
        LanguageDetector::shared().sourceLanguage = Detection::variant(*SupportedLanguageVariant::fromRawValue("en-US"));
    }
    ~ParaphrasingCardViewTest() override {
        // The host must go first: the language reset below would otherwise change shared state
        // under a card that still exists.
        host_.reset();
        LanguageDetector::shared().sourceLanguage = Detection::unsupported("");
    }

    // Each call gives a new card state and a new host but keeps the controller and the tracker, so
    // events and requests add up over several calls in one test. The range is a location and a
    // length: the default {10, 25} covers 10 up to 35.
    ViewHost& show(Proposals proposals, SentenceRange::NSRange range = {10, 25}) {
        controller.proposals() = std::move(proposals);
        state = ParaphrasingCardState::make(SentenceRange::make(range), controller, account);
        host_ = std::make_unique<ViewHost>(
            [this] { return ParaphrasingCardView{controller, state, account}.body(); }, platform::ui::Size{480, 400});
        // Work queued while the state and the host were made runs first; the update then evaluates
        // the body again, so the caller sees the settled card.
        loop.runUntilIdle();
        host_->update();
        return *host_;
    }
    static std::vector<ParaphrasingProposal> three() {
        return {ScriptedParaphrasingController::paraphrase("general", "First way."),
                ScriptedParaphrasingController::paraphrase("general", "Second way."),
                ScriptedParaphrasingController::paraphrase("general", "Third way.")};
    }
    bool has(const std::string& identifier) { return host_->find(identifier).has_value(); }

    ScriptedParaphrasingController controller;
    ObservableAccountStatus account;
    std::shared_ptr<ParaphrasingCardState> state;
    // The host's closure reads the controller, the state and the account through this fixture, so
    // it must not outlive them.
    std::unique_ptr<ViewHost> host_;
};

TEST_F(ParaphrasingCardViewTest, TheBodyFollowsTheStatusAndTheTeaser) {
    struct Case {
        const char* name;
        Proposals proposals;
        const char* filter;
        const char* shown;
        bool arrows;
    };
    // The filter works on the mode of each paraphrase: three() yields only general ones, so the
    // filter "paraphrase" leaves nothing and the card shows the same text as with empty proposals.
    // With "formality" the teaser takes the place of the list although paraphrases are loaded.
    const Case cases[] = {
        {"three paraphrases", Proposals::loaded(three()), "general", "ParaphrasingProposalList", true},
        {"loading", Proposals::loading(), "general", "ParaphrasingProgress", false},
        {"empty", Proposals::empty(), "general", nullptr, false},
        {"none for the filter", Proposals::loaded(three()), "paraphrase", nullptr, false},
        {"premium-only mode", Proposals::loaded(three()), "formality", "PremiumTeaserView", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller.filterByMode() = ScriptedParaphrasingController::mode(c.filter);
        show(c.proposals);
        if (c.shown) EXPECT_TRUE(has(c.shown)) << host_->dump();
        else EXPECT_TRUE(host_->findText("No suggestions"));
        EXPECT_EQ(has("SentenceCounter"), c.arrows);
        EXPECT_EQ(has("FeedbackLink"), AppConstants::feedbackFormURL().has_value());
        // The footer depends on the proposals and not on the filter: it is there for three loaded
        // paraphrases even when the filter hides them all, and missing while loading or empty.
        EXPECT_EQ(has("UpgradeToPremiumFooter"), !c.proposals.isEmpty() && !c.proposals.isLoading());
    }
    // The last case left the filter on "formality", under which no rows are shown.
    controller.filterByMode() = ScriptedParaphrasingController::mode("general");
    show(Proposals::loaded(three()));
    EXPECT_EQ(host_->findAll(Query::byIdentifier("ApplyParaphrase")).size(), 3u);
    EXPECT_EQ(host_->findAll(Query::byKind(platform::ui::ViewKind::divider)).size(), 3u);
}

TEST_F(ParaphrasingCardViewTest, EachShowingOfTheCardSendsOneTeaserAndOneFooterAppearance) {
    controller.filterByMode() = ScriptedParaphrasingController::mode("formality");
    // The tracker keeps the events of both showings, so the expected totals are 1 after the first
    // and 2 after the second.
    for (int showing = 1; showing <= 2; ++showing) {
        show(Proposals::loaded(three()));
        EXPECT_TRUE(host_->findText("Sound professional"));
        std::size_t teasers = 0, footers = 0;
        for (const auto& event : events(TrackerEvent::shown_premium_teaser)) {
            // Teaser and footer send the same event and differ only in its context.
            if (event.context == TrackerEventContext::three_beam) ++teasers;
            if (event.context == TrackerEventContext::three_beam_footer) ++footers;
        }
        EXPECT_EQ(teasers, static_cast<std::size_t>(showing));
        EXPECT_EQ(footers, static_cast<std::size_t>(showing));
    }
}

TEST_F(ParaphrasingCardViewTest, TheCounterAndArrowsFollowTheSelectedSentence) {
    struct Case {
        // Zero based, while the counter is one based: index 2 of 5 reads "3/5".
        std::optional<int> index;
        int count;
        std::string counter;
        bool previous, next;
    };
    // An arrow is disabled at its end of the text: both for a single sentence, the next one alone
    // at 5 of 5. Without an index the counter is empty, yet both arrows stay enabled.
    for (const Case& c : {Case{0, 1, "1/1", false, false}, Case{2, 5, "3/5", true, true}, Case{std::nullopt, 4, "", true, true},
                          Case{4, 5, "5/5", true, false}}) {
        SCOPED_TRACE(c.counter);
        controller.setSentencePosition(c.index, c.count);
        show(Proposals::loaded(three()));
        EXPECT_EQ(host_->find("SentenceCounter")->text, c.counter);
        EXPECT_EQ(host_->find("PreviousSentence")->isEnabled, c.previous);
        EXPECT_EQ(host_->find("NextSentence")->isEnabled, c.next);
    }
    controller.setSentencePosition(2, 5);
    show(Proposals::loaded(three()));
    host_->find("NextSentence")->tap();
    host_->find("PreviousSentence")->tap();
    EXPECT_EQ(controller.requests, (std::vector<std::string>{"next", "previous"}));
}

TEST_F(ParaphrasingCardViewTest, TheCardIsAThirdOfTheMainScreenAtMost500Wide) {
    struct Case {
        std::vector<platform::appkit::Screen> screens;
        double width;
    };
    // A third of 1800 is 600 and is cut to 500; a third of 1200 is 400 and stays. With no screen
    // at all the width is computed from 1024, about 341.3.
    const Case cases[] = {
        {{{{0, 0, 1800, 1100}, {0, 0, 1800, 1075}}}, 500},
        {{{{0, 0, 1200, 800}, {0, 0, 1200, 775}}}, 400},
        {{}, 1024.0 / 3},
    };
    for (const auto& c : cases) {
        platform::appkit::Screen::setScreens(c.screens);
        EXPECT_DOUBLE_EQ(ParaphrasingCardView::width(), c.width);
    }
}

TEST_F(ParaphrasingCardViewTest, ApplyReportsTheChoiceBeforeTheTextIsWritten) {
    check();
    Checker::shared().sentenceRanges = {SentenceRange::make({0, 10}), SentenceRange::make({11, 34})};
    auto proposals = three();
    const auto submission = platform::foundation::Uuid::random();
    // Only the second paraphrase has a submission identifier; for the first the event carries an
    // empty string rather than null.
    proposals[1].submissionId = submission;
    struct Case {
        const char* filter;
        std::size_t row;
        Tracker::Value submissionId, mode, strength;
    };
    // The reported mode and strength come from the filter and not from the paraphrase: under "all"
    // a general paraphrase is reported as UNDEFINED with -1.
    const Case cases[] = {
        {"general", 0, "", "STANDARD", ScriptedParaphrasingController::mode("general").strength()},
        {"all", 1, submission.uuidString(), "UNDEFINED", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        controller.filterByMode() = ScriptedParaphrasingController::mode(c.filter);
        // Drops the apply request of the case before, which would fail the emptiness check after
        // the tap.
        controller.requests.clear();
        show(Proposals::loaded(proposals));
        host_->findAll(Query::byIdentifier("ApplyParaphrase"))[c.row].tap();
        const auto sent = events(TrackerEvent::pphr_interaction);
        ASSERT_FALSE(sent.empty());
        // The tap only queues the apply; it reaches the controller when the loop runs below.
        EXPECT_TRUE(controller.requests.empty()) << "the event comes first";
        // The end index is location plus length, 10 + 25 = 35, so it lies just past the sentence.
        const Properties expected{{"action", "selected-sentence-from-beam"}, {"actionSource", "clicked-apply"},
                                  {"submissionId", c.submissionId}, {"modelId", 0}, {"mode", c.mode},
                                  {"strength", c.strength}, {"sentenceStartIndex", 10}, {"sentenceEndIndex", 35},
                                  {"selectedSentenceCount", 1}, {"totalSentences", 2}};
        EXPECT_EQ(sent.back().properties, expected);
        EXPECT_EQ(sent.back().context, TrackerEventContext::toolbox);
        loop.runUntilIdle();
        EXPECT_EQ(controller.requests, std::vector<std::string>{"apply " + proposals[c.row].proposal + " at 10"});
    }
}

TEST_F(ParaphrasingCardViewTest, CopyPutsTheParaphraseOnThePasteboard) {
    show(Proposals::loaded(three()));
    auto& pasteboard = platform::appkit::Pasteboard::general();
    pasteboard.setString("earlier");
    host_->findAll(Query::byIdentifier("CopyParaphrase"))[1].tap();
    EXPECT_EQ(pasteboard.string(platform::appkit::PasteboardType::string), "Second way.");
    EXPECT_EQ(events(TrackerEvent::copied_sentence_from_beams).size(), 1u);
    // Copying leaves the text alone, so nothing is asked of the controller.
    EXPECT_TRUE(controller.requests.empty());
}

TEST_F(ParaphrasingCardViewTest, TheCopyButtonsHighlightTakesOverFromTheRows) {
    show(Proposals::loaded(three()));
    const auto rowValue = [this] { return host_->findAll(Query::byLabel("First way."))[0].value; };
    host_->findAll(Query::byIdentifier("ApplyParaphrase"))[0].hover();
    EXPECT_EQ(rowValue(), "highlighted");
    host_->findAll(Query::byIdentifier("CopyParaphrase"))[0].hover();
    EXPECT_EQ(rowValue(), "copy-highlighted");
    host_->findAll(Query::byIdentifier("ApplyParaphrase"))[0].hover();
    EXPECT_EQ(rowValue(), "highlighted");
}

TEST_F(ParaphrasingCardViewTest, TheListIsReportedAsItLeavesAndReturns) {
    show(Proposals::loaded(three()));
    EXPECT_EQ(events(TrackerEvent::shown_three_beam_widget).size(), 1u);
    // Changes the proposals under the same host, so the list leaves a card that stays; show()
    // would make a new card instead.
    controller.proposals() = Proposals::loading();
    host_->update();
    EXPECT_EQ(events(TrackerEvent::hidden_three_beam_widget).size(), 1u);
    controller.proposals() = Proposals::loaded(three());
    host_->update();
    EXPECT_EQ(events(TrackerEvent::shown_three_beam_widget).size(), 2u);
    EXPECT_EQ(events(TrackerEvent::shown_three_beam_widget).back().type, TrackerEventType::system);
}

TEST_F(ParaphrasingCardViewTest, TheContainerMakesOneCardStatePerPublication) {
    auto scripted = std::make_shared<ScriptedParaphrasingController>();
    ParaphrasingCardController::install(scripted);
    // The panel's own container, as the host re-evaluates it.
    auto& host = dynamic_cast<platform::appkit::HostingView&>(*ProposalCardController::shared().window.contentView()).host();
    check();
    cardState.activeProposal = ProposalCardState::ActiveProposal::paraphrasing(SentenceRange::make({0, 10}));
    for (int i = 0; i < 3; ++i) {
        host.invalidate();
        host.update();
        loop.runUntilIdle();
        // Announces a change of the controller, which must not lead to a second card state; only a
        // new publication of the active proposal may.
        scripted->objectWillChange().send({});
    }
    EXPECT_EQ(scripted->modeInitializations, 1);
    EXPECT_TRUE(host.find("ProposalCardController"));
    // The sentence is the same, but the assignment publishes again, and that alone makes a second
    // state.
    cardState.activeProposal = ProposalCardState::ActiveProposal::paraphrasing(SentenceRange::make({0, 10}));
    host.update();
    loop.runUntilIdle();
    EXPECT_EQ(scripted->modeInitializations, 2);
    cardState.activeProposal = ProposalCardState::ActiveProposal::none();
    host.update();
    // The last card's mode set-up runs on the loop: let it finish while the
    // scripted controller still exists.
    loop.runUntilIdle();
    ParaphrasingCardController::install(nullptr);
}

TEST_F(ParaphrasingCardViewTest, ThePanelReportsTheListAsItComesOnScreenAndLeavesIt) {
    auto scripted = std::make_shared<ScriptedParaphrasingController>();
    // Mode and proposals are set before the installation, so the card has a list to report as soon
    // as it is on screen.
    scripted->filterByMode() = ScriptedParaphrasingController::mode("general");
    scripted->proposals() = Proposals::loaded(three());
    ParaphrasingCardController::install(scripted);
    auto& cards = ProposalCardController::shared();
    const auto count = [this](TrackerEvent event) { return events(event).size(); };
    check();
    cardState.setActiveParaphrasing(SentenceRange::make({0, 10}));
    loop.runUntilIdle();  // placed and ordered front on a later pass
    ASSERT_TRUE(cards.window.isVisible());
    EXPECT_EQ(count(TrackerEvent::shown_three_beam_widget), 1u);
    EXPECT_EQ(count(TrackerEvent::hidden_three_beam_widget), 0u);

    // The panel ordered out keeps its card, which leaves the screen with it.
    cards.window.orderOut();
    EXPECT_EQ(count(TrackerEvent::hidden_three_beam_widget), 1u);
    cards.window.orderFrontRegardless();
    EXPECT_EQ(count(TrackerEvent::shown_three_beam_widget), 2u);

    // Closing reports the list once, as the panel leaves the screen.
    cards.closeCard(false);
    // Lets deferred work finish, so that a late second report would show in the counts: two hidden
    // for two shown.
    loop.runUntilIdle();
    EXPECT_EQ(count(TrackerEvent::hidden_three_beam_widget), 2u);
    EXPECT_EQ(count(TrackerEvent::shown_three_beam_widget), 2u);
    ParaphrasingCardController::install(nullptr);
}

}  // namespace
}  // namespace Scribora

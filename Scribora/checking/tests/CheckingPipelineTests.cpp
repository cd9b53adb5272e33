/*
 * Runs the whole path from typing in a simulated editor to published proposals, statuses and
 * bounds. Focus and text changes reach the shared checker through the shared accessibility
 * monitor, and the tests move the loop's clock on to let the resulting tasks run. The engine's
 * check counter tells a real check from results that were kept or only repositioned. The first
 * group covers checking itself, with superseded checks, gates and pauses; the second covers the
 * event handlers that ask for a check or a new position.
 */
#include "CheckingPipelineFixture.hpp"

#include "Scribora/checking/ProposalProcessor.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/TextLayout.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/TaskSet.hpp"

#include <algorithm>

namespace Scribora::testing {
namespace {

// Holds two mistakes: "an" at 8 with length 2, and "the the" at 19 with length 7.
constexpr const char16_t* kSentence = u"This is an test of the the checker.";

class CheckingPipelineRun : public CheckingPipelineTest {
protected:
    // The editor focused, `text` typed and checked.
    void typeChecked(std::u16string_view text = kSentence) {
        // focusOn lets the check of the still empty editor end first, so the typing that follows
        // starts from a checker at rest.
        focusOn("editor");
        type(text);
        settle();
    }
    int engineChecks() const { return Checker::shared().engineCheckCount(); }
    // Starts a check of the unchanged text; once it has split its sentences
    // the editor's text becomes `text` and the check is restarted, as a caller
    // that changed the text does. Every publication after that of a proposal
    // the new text does not have is kept.
    void setTextDuringCheck(std::u16string text) {
        const std::string newText = platform::foundation::toUtf8(text);
        bool edited = false;
        Checker::shared().status.publisher().sink([&, text](const Checker::Status& status) {
            // The restarted check reports the same status again; without the flag it would set the
            // text and restart once more.
            if (edited || !status.is(Checker::Status::Case::sentenceSplittingDone)) return;
            edited = true;
            simulated.setValue(node("editor"), text);
            tasks.add(CheckerTasks::shared().checkText(kEditorApp, true));
        }).store(subscriptions);
        // The list from the earlier check is handed over on subscribing and does not fit the new
        // text, so dropFirst keeps it from counting as stale. The subscription has to stand before
        // the check below starts, or an early publication would be missed.
        Checker::shared().correctionProposals.publisher().dropFirst().sink([this, newText](const auto& published) {
            for (const auto& proposal : published) {
                const auto at = static_cast<std::size_t>(proposal.absoluteElementLocation);
                // The proposal's location indexes UTF-8 bytes here, so the new text has to be
                // ASCII for the two to agree. With "an" corrected to "a", an old "the the" at 19
                // meets "he the " and counts as stale, while the new one at 18 matches.
                if (newText.compare(at, proposal.text.size(), proposal.text) != 0) staleSeen.push_back(proposal.id);
            }
        }).store(subscriptions);
        tasks.add(CheckerTasks::shared().checkText(kEditorApp, true));
        settle();
        // Without the edit an empty staleSeen would prove nothing.
        EXPECT_TRUE(edited);
    }
    platform::runtime::TaskSet tasks;
    std::vector<std::string> staleSeen;

    // Returns a copy, so bounds taken before a move can still be compared after the checker has
    // published new ones. The result is empty when no proposal has the rule.
    std::vector<Rect> boundsOf(const std::string& ruleID) const {
        for (const auto& proposal : proposals()) {
            if (proposal.ruleId == ruleID) return proposal.bounds;
        }
        return {};
    }
};

TEST_F(CheckingPipelineRun, TypingASentenceShowsItsTwoCorrections) {
    focusOn("editor");
    // Focusing has already run a check of the empty text; its statuses are cleared, and its engine
    // check is kept out by the count taken next.
    statuses.clear();
    const int before = engineChecks();
    type(kSentence);
    settle();

    // The 35 characters arrive 5 ms apart and still lead to a single engine check.
    EXPECT_EQ(engineChecks() - before, 1);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Checking", "Sentence Splitting Done, still Checking", "Matches"}));
    ASSERT_EQ(proposals().size(), 2u);
    struct Expected {
        std::string ruleID, text, title, fix;
        std::int64_t location, length;
    };
    const Expected expected[] = {
        {"AnA", "an", "Wrong article", "a", 8, 2},
        {"RepeatedWords", "the the", "Repeated word", "the", 19, 7},
    };
    const auto layout = simulated.layout(node("editor"));
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& proposal = proposals()[i];
        const auto& want = expected[i];
        EXPECT_EQ(proposal.ruleId, want.ruleID);
        EXPECT_EQ(proposal.text, want.text);
        EXPECT_EQ(proposal.title, want.title);
        ASSERT_FALSE(proposal.replacements.empty());
        EXPECT_EQ(proposal.replacements.front().value, want.fix);
        EXPECT_EQ(proposal.absoluteElementLocation, want.location);
        EXPECT_EQ(proposal.totalElementLength, want.length);
        // Where the editor shows the words, rounded as proposals keep it.
        EXPECT_EQ(proposal.bounds,
                  std::vector<Rect>{ProposalProcessor::roundedToHalf(*layout->boundsForRange({want.location, want.length}))});
    }
    // Both corrections fall into the third field of the counts, and the second set of counts stays
    // empty.
    EXPECT_EQ(Checker::shared().status.get(),
              Checker::Status::proposals(Checker::ProposalCounts{0, 0, 2, 0, 0}, {}));
    ASSERT_EQ(Checker::shared().sentenceRanges->size(), 1u);
    EXPECT_EQ(Checker::shared().sentenceRanges->front()->range.location, 0);
    ASSERT_TRUE(Checker::shared().language.get());
    EXPECT_EQ(Checker::shared().language.get()->variantCode(), "en-US");
    EXPECT_FALSE(Checker::shared().isLanguageForced.get());
}

TEST_F(CheckingPipelineRun, ASupersededCheckPublishesNothingAndTheNewTextKeepsOnlyItsOwnMatches) {
    typeChecked();
    // An edit while the next check runs; its caller restarts the check at once.
    setTextDuringCheck(u"This is a test of the the checker.");
    // The message is evaluated only when the expectation fails, so front() is reached only with an
    // entry in the list.
    EXPECT_TRUE(staleSeen.empty()) << staleSeen.front();
    EXPECT_EQ(proposalTexts(), std::vector<std::string>{"the the"});
}

TEST_F(CheckingPipelineRun, AnUnchangedTextIsRepositionedWithoutAnEngineCheck) {
    typeChecked();
    const int before = engineChecks();
    const auto original = boundsOf("AnA");
    ASSERT_EQ(original.size(), 1u);
    // Gives the first bounds shifted down by dy. The window starts at y 60, so moving it to 100
    // means a shift of 40.
    auto moved = [&original](double dy) {
        Rect rect = original.front();
        rect.origin.y += dy;
        return std::vector<Rect>{rect};
    };

    // The window moved, and the application only says its value changed.
    simulated.moveWindow(node("window"), {80, 100});
    // One announced change starts passes after about 0, 250 and 1500 ms. The window moves before
    // each of them, and the waits of 20, 250 and 1250 ms end just after the pass that should
    // notice the move.
    AXMonitor::shared().textChanged.send({});
    loop.advance(20ms);
    EXPECT_EQ(boundsOf("AnA"), moved(40));
    simulated.moveWindow(node("window"), {80, 120});
    loop.advance(250ms);
    EXPECT_EQ(boundsOf("AnA"), moved(60));
    simulated.moveWindow(node("window"), {80, 140});
    loop.advance(1250ms);
    EXPECT_EQ(boundsOf("AnA"), moved(80));
    simulated.moveWindow(node("window"), {80, 160});
    loop.advance(3s);
    // The last pass is over, so the move to 160 goes unnoticed and the shift stays at 80 instead
    // of becoming 100.
    EXPECT_EQ(boundsOf("AnA"), moved(80));
    EXPECT_EQ(engineChecks(), before);
}

TEST_F(CheckingPipelineRun, ReturningToACheckedElementShowsItsProposalsWithoutAnEngineCheck) {
    typeChecked();
    focusOn("other");
    EXPECT_TRUE(proposals().empty());
    EXPECT_EQ(Checker::shared().status.get(), Checker::Status::done());
    // Counted after the visit to the other element, so only the return to the editor is measured.
    const int before = engineChecks();
    focusOn("editor");
    EXPECT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"}));
    EXPECT_EQ(engineChecks(), before);
}

TEST_F(CheckingPipelineRun, TheGateClearsWithoutCheckingAndItsEndChecksAgain) {
    typeChecked();
    // A copy of the focus record: the cases derive their altered records from it, and refocus puts
    // it back unchanged.
    const auto focused = *AXMonitor::shared().focus.get();
    struct Case {
        const char* what;
        std::function<void()> enter;
        std::function<void()> leave;
        Checker::Status status;
    };
    AXMonitor::Focus excluded = focused;
    excluded.app.appInfo = AppInfo(*AppInfo::excludedBundleIDs().begin());
    AXMonitor::Focus unsupported = focused;
    unsupported.supportsChecking = false;
    auto refocus = [&focused] { AXMonitor::shared().focus.set(focused); };
    // Each case closes the gate with enter and opens it with leave. All of them share one checker,
    // so leave has to undo enter completely or the next case would start gated. Only the user's
    // blocked list reports appDisabled; the other cases report blocked.
    const Case cases[] = {
        {"no focus", [] { AXMonitor::shared().focus.set(std::nullopt); }, refocus, Checker::Status::blocked()},
        {"an excluded application", [&] { AXMonitor::shared().focus.set(excluded); }, refocus,
         Checker::Status::blocked()},
        {"an unsupported element", [&] { AXMonitor::shared().focus.set(unsupported); }, refocus,
         Checker::Status::blocked()},
        {"no permission",
         [] {
             // The process trust and the monitor's published permission are separate values, so
             // both are switched here and both are restored in leave.
             platform::accessibility::ProcessTrust::setTrusted(false);
             AXMonitor::shared().axPermissions.set(false);
         },
         [] {
             platform::accessibility::ProcessTrust::setTrusted(true);
             AXMonitor::shared().axPermissions.set(true);
         },
         Checker::Status::blocked()},
        {"a timed pause",
         [] { Checker::shared().setCheckingPaused(true, platform::runtime::wallNow() + std::chrono::hours(1)); },
         [] { Checker::shared().setCheckingPaused(false, std::nullopt); }, Checker::Status::blocked()},
        {"a pause until resumed", [] { Checker::shared().setCheckingPaused(true, std::nullopt); },
         [] { Checker::shared().checkingPauseState = CheckingPauseState::notPaused(); }, Checker::Status::blocked()},
        {"the user's blocked list", [] { SettingsStore::shared().setAppBlocked(kEditorApp, true); },
         [] { SettingsStore::shared().setAppBlocked(kEditorApp, false); }, Checker::Status::appDisabled()},
    };
    for (const Case& c : cases) {
        const int before = engineChecks();
        c.enter();
        settle();
        EXPECT_TRUE(proposals().empty()) << c.what;
        EXPECT_TRUE(Checker::shared().sentenceRanges->empty()) << c.what;
        EXPECT_EQ(Checker::shared().status.get(), c.status) << c.what;
        // Still gated, the text changes and nothing is checked.
        AXMonitor::shared().textChanged.send({});
        settle();
        EXPECT_TRUE(proposals().empty()) << c.what;
        c.leave();
        settle();
        EXPECT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"})) << c.what;
        // The text is the same as before the gate closed, so the proposals return without another
        // engine check.
        EXPECT_EQ(engineChecks(), before) << c.what;
    }
}

TEST_F(CheckingPipelineRun, AnIgnoredRuleAndADictionaryWordLeaveTheNextCheck) {
    typeChecked(u"This is an test of the the checker with zorblat.");
    ASSERT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the", "zorblat"}));
    const std::string instanceID = *AXMonitor::shared().focus.get()->textFieldIdentifier;
    auto& fields = MXCoreTextFields::shared();
    auto ignoring = fields.ignoreRule("RepeatedWords", "the the", instanceID);
    auto adding = fields.addToDictionary("zorblat", instanceID);
    // Lets the ignored rule and the new word take effect before the next check starts; only then
    // can that check leave out "the the" and "zorblat".
    settle();
    auto rechecking = CheckerTasks::shared().checkText(kEditorApp, true);
    settle();
    EXPECT_EQ(proposalTexts(), std::vector<std::string>{"an"});
}

// Fix-all waits for a check's publication to know its results are fresh:
// a check that ends publishes its list even when nothing in it changed.
TEST_F(CheckingPipelineRun, ACheckOfAnUnchangedTextPublishesItsUnchangedProposals) {
    typeChecked();
    for (const bool sendToServer : {true, false}) {
        int published = 0;
        // Declared inside the loop, so the subscription ends with its round and the first round's
        // counter is not fed by the second. It stands after `published` and is therefore destroyed
        // before the counter it writes to.
        platform::reactive::CancellableSet counting;
        Checker::shared().correctionProposals.publisher().dropFirst().sink(
            [&published](const auto&) { ++published; }).store(counting);
        bool ended = false;
        auto checking = CheckerTasks::shared().checkText(kEditorApp, sendToServer, [&ended] { ended = true; });
        settle();
        EXPECT_TRUE(ended) << sendToServer;
        // Exactly one publication is expected with either flag: none would leave a waiting caller
        // without its signal, and two would announce the end of one check twice.
        EXPECT_EQ(published, 1) << sendToServer;
        EXPECT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"})) << sendToServer;
    }
}

TEST_F(CheckingPipelineRun, AnExpiredPauseEndsAtTheGateAndChecksAgain) {
    typeChecked();
    Checker::shared().setCheckingPaused(true, platform::runtime::wallNow() + 1s);
    settle();
    EXPECT_TRUE(proposals().empty());
    // Two seconds take the clock past the pause's end, which was set one second ahead.
    loop.advance(2s);
    EXPECT_TRUE(Checker::shared().isCheckingEnabledForFocusedApp());
    // The state itself is back to not paused; it does not merely hold an end that has passed.
    EXPECT_FALSE(Checker::shared().checkingPauseState->isPaused());
    settle();
    EXPECT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"}));
}

}  // namespace
}  // namespace Scribora::testing

namespace Scribora::testing {
namespace {

class CheckingPipelineCallers : public CheckingPipelineTest {
protected:
    void typeChecked() {
        focusOn("editor");
        type(kSentence);
        settle();
    }
    // The value -1 stands for no proposals and cannot be mistaken for a real top, as the editor's
    // text starts at 100. A first proposal must have at least one rectangle.
    double firstProposalTop() const { return proposals().empty() ? -1 : proposals().front().bounds.front().minY(); }
};

TEST_F(CheckingPipelineCallers, AScrollsEndAndAMatchNavigationReposition) {
    typeChecked();
    ASSERT_EQ(firstProposalTop(), 100);
    simulated.moveWindow(node("window"), {80, 100});
    UserEventHandler::shared().onScrollEnd();
    // No time is added, so the scroll's end has to reposition at once. The window went from 60 to
    // 100, which takes the top from 100 to 140.
    loop.runUntilIdle();
    EXPECT_EQ(firstProposalTop(), 140);

    simulated.moveWindow(node("window"), {80, 120});
    auto navigating = MatchNavigationHelper::shared().scrollToElementLocation(8, element("editor"));
    // Navigation repositions after 200 ms: at 199 the old top of 140 still stands, and at 201 the
    // window's further 20 points show.
    loop.advance(199ms);
    EXPECT_EQ(firstProposalTop(), 140);
    loop.advance(2ms);
    EXPECT_EQ(firstProposalTop(), 160);
}

TEST_F(CheckingPipelineCallers, AClickWithNoResultsWhileBlockedChecksAgain) {
    typeChecked();
    const int before = Checker::shared().engineCheckCount();
    // As the onboarding leaves it: nothing parsed, blocked.
    Checker::shared().clearProposals();
    Checker::shared().parsedTree = ContentParser::ParsedTree();
    Checker::shared().status = Checker::Status::blocked();
    UserEventHandler::shared().handleClickSideEffects(AXMonitor::shared().focus.get()->app);
    settle();
    EXPECT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"}));
    // Unlike a return from a gate, this costs an engine check, since the parsed text was emptied
    // as well.
    EXPECT_EQ(Checker::shared().engineCheckCount(), before + 1);
    EXPECT_TRUE(logs.contains("rechecking on click because no results"));
}

TEST_F(CheckingPipelineCallers, TheCommandShortcutInWhatsAppAnnouncesATextChangeOnlyWhenCheckingIsEnabled) {
    focusOn("editor");
    // Only the application's identity is changed; the focused element is still the editor, with
    // its support for checking.
    auto whatsApp = *AXMonitor::shared().focus.get();
    whatsApp.app.appInfo = AppInfo("net.whatsapp.WhatsApp");
    AXMonitor::shared().focus.set(whatsApp);
    settle();
    int changes = 0;
    AXMonitor::shared().textChanged.sink([&changes](const platform::reactive::Unit&) { ++changes; }).store(subscriptions);
    Checker::shared().setCheckingPaused(true, std::nullopt);
    UserEventHandler::shared().onKeyboardCommand();
    // Read without running the loop, because the handler announces the change during the call
    // itself, as the count of 1 below shows. That count also rules out an announcement from ending
    // the pause.
    EXPECT_EQ(changes, 0);
    Checker::shared().setCheckingPaused(false, std::nullopt);
    UserEventHandler::shared().onKeyboardCommand();
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace Scribora::testing

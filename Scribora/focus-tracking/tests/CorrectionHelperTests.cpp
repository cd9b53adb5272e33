/*
 * Drives the correction helper against simulated applications and checks what reaches their text,
 * the open card, the applied count, the logs and the error reports. The fixture replaces the
 * helper's checking and engine hooks with recorders, and a scripted check publishes its result on
 * the test loop before it calls back. Tests load an application, put the focus and a parsed tree
 * in place, publish proposals and then run the helper's task by advancing simulated time. The
 * checker, the card state and the focus monitor are shared objects, so the fixture resets them
 * when a test ends.
 */
#include "Scribora/focus-tracking/CorrectionHelper.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/account/Alerts.hpp"
#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/tests/TextInsertionTest.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/foundation/Text.hpp"

#include <deque>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ContentParser::NSRange;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using platform::foundation::toUtf16;
using platform::foundation::toUtf8;
using ActiveProposal = ProposalCardState::ActiveProposal;

// Long enough in simulated time to tell a helper that waits for its check from one that reads the
// results at once.
constexpr auto kCheckDuration = 50ms;
// Each follow-up pass of a fix-all presses this key once, so its key-downs count the passes.
constexpr desktop::CGKeyCode kPageUpKey = 116;

platform::runtime::Task<void> finished() { co_return; }

// The end is exclusive and derived from the length: a start of 80 and a length of 4 give an end of
// 84.
MXCore::TextError coreError(std::string id, long long start, long long length = 3) {
    MXCore::TextError error;
    error.id = std::move(id);
    error.start = start;
    error.length = length;
    error.end = start + length;
    return error;
}

// The checking pipeline as the helper sees it: each check restart is
// recorded; a started check ends kCheckDuration later with the next scripted
// result, then calls its completion.
class CorrectionHelperTest : public TextInsertionTest {
protected:
    // The completion flag tells an awaited check, as fix-all makes, from one that a single apply
    // starts and leaves to itself.
    struct CheckCall {
        std::optional<std::string> app;
        bool sendToServer = false;
        bool withCompletion = false;
    };
    struct CheckResult {
        std::vector<MXCore::TextError> core;
        std::vector<CorrectionProposal> proposals;
        // A cancelled or failed check publishes nothing.
        bool publishes = true;
    };
    // The arguments are kept in the order of the hook's parameters. The flag records whether the
    // call arrived on the JavaScript actor, since a call from elsewhere would otherwise look the
    // same.
    struct EngineCall {
        std::vector<std::string> arguments;
        bool onEngine = false;
    };

    CorrectionHelperTest() {
        // Adding a word while signed out ends in the login alert, so tests start signed in and the
        // one about the alert signs out itself.
        account.isLoggedIn.set(true);
        helper.pipeline.checkText = [this](std::optional<std::string> app, bool sendToServer,
                                           std::function<void()> completion) {
            // The call is recorded before the decision whether a check starts, so a refused
            // request still counts in the tests.
            checkCalls.push_back({app, sendToServer, static_cast<bool>(completion)});
            // Without an application, or in an excluded one, no check is scheduled and the
            // completion is never called. A helper that waited for it here would hang, which the
            // fix-all tests rely on.
            if (app && !AppInfo::excludedBundleIDs().contains(*app)) {
                platform::runtime::Executor::main().postAfter(kCheckDuration, [this, completion] { endCheck(completion); });
            }
            return finished();
        };
        helper.pipeline.ignoreRule = [this](std::string ruleID, std::string phrase, std::string instanceID) {
            engineCalls.push_back({{ruleID, phrase, instanceID}, JavascriptRuntime::JSActor::shared().isCurrent()});
            return finished();
        };
        helper.pipeline.addToDictionary = [this](std::string word, std::string instanceID) {
            engineCalls.push_back({{word, instanceID}, JavascriptRuntime::JSActor::shared().isCurrent()});
            return finished();
        };
    }
    ~CorrectionHelperTest() override {
        // A check that is still scheduled holds a pointer to this fixture, so it has to run before
        // the members go. Only then are the shared objects cleared, or a late check would fill
        // them again for the next test.
        loop.runUntilIdle();
        auto& checker = Checker::shared();
        checker.correctionProposals.set({});
        checker.coreProposals.clear();
        checker.appliedProposals.clear();
        checker.parsedTree.reset();
        ProposalCardState::shared().activeProposal.set(ActiveProposal::none());
        AXMonitor::shared().focus.set(std::nullopt);
        platform::appkit::Alert::resetForTesting();
    }

    void endCheck(const std::function<void()>& completion) {
        CheckResult result;
        // Results are consumed oldest first. With none left the default one applies, which
        // publishes empty lists, so an unscripted check finds a text without errors.
        if (!checkResults.empty()) {
            result = checkResults.front();
            checkResults.pop_front();
        }
        Checker::shared().coreProposals = result.core;
        // The core errors are replaced in either case, but the shown proposals keep their earlier
        // value when the result does not publish.
        if (result.publishes) Checker::shared().correctionProposals.set(result.proposals);
        // The completion comes last because the helper reads the new errors and proposals once it
        // is called.
        if (completion) completion();
    }

    // Focuses `name` and makes the parse one block part of the element `partName`.
    AXUIElement focusOn(ProcessId pid, const std::string& bundleID, std::string_view name = "field",
                        std::string_view partName = "field") {
        // The single part starts at 0, so parsed locations equal element locations. Its text is
        // read now, so the editor must already hold the text the test is about.
        Checker::shared().parsedTree = ParsedTree({part(pid, partName)}, {});
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        focus.element = named(pid, name);
        AXMonitor::shared().focus.set(focus);
        return *focus.element;
    }
    // The scroll to a match repositions the checker's errors in its parsed
    // tree; without a tree the scripted proposals stay as the check left them.
    static void withoutRepositioning() { Checker::shared().parsedTree.reset(); }
    // Both offsets are 0, and the element's current text is taken along with the element itself.
    TextPart part(ProcessId pid, std::string_view name, std::optional<std::string> role = std::nullopt) const {
        return TextPart(named(pid, name), text(pid, name), std::nullopt, 0, 0, std::move(role), TextPartType::block, {});
    }
    // A proposal for `issue` at `location` of the element `partName`, in the
    // parsed text as in the element unless `parsedLocation` says otherwise.
    CorrectionProposal proposal(ProcessId pid, std::string id, std::string issue, std::int64_t location,
                                std::optional<std::string> value, std::string_view partName = "field",
                                std::optional<std::int64_t> parsedLocation = std::nullopt) const {
        CorrectionProposal made;
        made.id = std::move(id);
        made.ruleId = "RULE_" + made.id;
        made.text = std::move(issue);
        made.locationInElement = location;
        made.absoluteElementLocation = location;
        // Lengths are counted in UTF-16 units, as the ranges of the text are, and not in the bytes
        // of the UTF-8 string.
        made.totalElementLength = static_cast<std::int64_t>(toUtf16(made.text).size());
        made.parsedRange = {parsedLocation.value_or(location), made.totalElementLength};
        // There is one replacement even when the value is missing. An entry without a value and an
        // empty list are different cases, and a test that needs the empty list clears it
        // afterwards.
        made.replacements.emplace_back(std::move(value));
        made.textPart = part(pid, partName);
        return made;
    }

    // Read from the simulated application and not from the parsed tree, so it shows what was
    // really written.
    std::u16string text(ProcessId pid, std::string_view name = "field") const { return simulated.text(node(pid, name)); }
    static std::int64_t appliedSuggestions() {
        return SettingsStore::shared().defaults().integer(SettingsKey::appliedSuggestions).value_or(0);
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> messages;
        for (const auto& report : tracker->errorReports()) messages.push_back(report.message + ": " + report.error);
        return messages;
    }
    std::vector<std::string> typed() const {
        std::vector<std::string> chunks;
        for (const auto& chunk : typedChunks()) chunks.push_back(toUtf8(chunk));
        return chunks;
    }
    template <class T>
    T run(platform::runtime::Task<T> task, platform::runtime::Duration enough = 5s) {
        // Simulated time moves on by a fixed amount instead of until the task ends, so a task that
        // never finishes fails the expectation and does not hang the test.
        loop.advance(enough);
        EXPECT_TRUE(task.isCompleted());
        if constexpr (!std::is_void_v<T>) return task.result();
    }

    ObservableAccountStatus account;
    // The helper works on the shared objects and not on copies, so tests set its input and read
    // its effects through them. The account is declared first because this initialiser uses it.
    CorrectionHelper helper{Checker::shared(),         ProposalCardState::shared(),    AXMonitor::shared(),
                            KeyInputManager::shared(), MatchNavigationHelper::shared(), account};
    std::vector<CheckCall> checkCalls;
    std::deque<CheckResult> checkResults;
    std::vector<EngineCall> engineCalls;
};

// ---- single apply -----------------------------------------------------------------------

TEST_F(CorrectionHelperTest, SingleApplyWritesCountsRecordsTheAppliedErrorAndClosesTheCard) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is a cat");
    focusOn(pid, "com.apple.TextEdit");
    // Starting from 4 shows that the count is raised by one and not set to 1.
    SettingsStore::shared().defaults().set(SettingsKey::appliedSuggestions, platform::foundation::PropertyValue(4));
    auto& checker = Checker::shared();
    checker.coreProposals = {coreError("p1", 0, 5), coreError("p2", 9, 1)};
    // The entry of an earlier apply has to be gone afterwards: the list is replaced by the error
    // just applied, not extended.
    checker.appliedProposals = {coreError("earlier", 3)};
    const auto fix = proposal(pid, "p1", "Their", 0, "There");
    // The card shows the very proposal that is applied, so the test can see it close.
    ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(fix));

    run(helper.apply(fix, u"There"));
    EXPECT_EQ(toUtf8(text(pid)), "There is a cat");
    EXPECT_EQ(appliedSuggestions(), 5);
    ASSERT_EQ(checker.appliedProposals.size(), 1u);
    EXPECT_EQ(checker.appliedProposals[0].id, "p1");
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    ASSERT_EQ(checkCalls.size(), 1u);
    // The re-check names the focused application and goes to the server, but carries no
    // completion, so the apply does not wait for it.
    EXPECT_EQ(checkCalls[0].app, "com.apple.TextEdit");
    EXPECT_TRUE(checkCalls[0].sendToServer);
    EXPECT_FALSE(checkCalls[0].withCompletion);
    EXPECT_FALSE(helper.isApplyingInProgress());

    // Without a focus nothing happens, and nothing is said.
    AXMonitor::shared().focus.set(std::nullopt);
    // Logs of the first apply are dropped, so the empty list below speaks of the call without
    // focus alone.
    logs.clear();
    run(helper.apply(fix, u"Those"));
    EXPECT_EQ(toUtf8(text(pid)), "There is a cat");
    EXPECT_EQ(checkCalls.size(), 1u);
    EXPECT_TRUE(logs.messages().empty());
}

// A write first selects the proposal's range and, in most applications here unlike in the first
// two cases, compares the selection with the issue text. In those two the write goes ahead
// unchecked, and in Pages a mismatch stops it.
TEST_F(CorrectionHelperTest, SelectionCheckPerApplication) {
    struct Case {
        std::string app;
        bool overwritten;
    };
    for (const Case& c : std::vector<Case>{
             {"com.apple.iWork.Keynote", true}, {"com.microsoft.teams2", true}, {"com.apple.iWork.Pages", false}}) {
        SCOPED_TRACE(c.app);
        reset();
        checkCalls.clear();
        const ProcessId pid = loadEditor(c.app, u"Their is a cat");
        focusOn(pid, c.app);
        // The card's proposal no longer matches the text: the user typed since.
        const auto stale = proposal(pid, "p1", "These", 0, "There");
        ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(stale));
        // Only the reports this case adds are counted, by their difference.
        const auto before = tracker->errorReports().size();

        run(helper.apply(stale, u"There"));
        EXPECT_EQ(toUtf8(text(pid)), c.overwritten ? "There is a cat" : "Their is a cat");
        // A refused write leaves the card open and starts no re-check, and the refusal is reported
        // once.
        EXPECT_EQ(ProposalCardState::shared().activeProposal->isNone(), c.overwritten);
        EXPECT_EQ(checkCalls.size(), c.overwritten ? 1u : 0u);
        EXPECT_EQ(tracker->errorReports().size() - before, c.overwritten ? 0u : 1u);
        EXPECT_FALSE(helper.isApplyingInProgress());
        simulated.terminate(pid);
    }
    EXPECT_EQ(reports(),
              std::vector<std::string>{"Failed to replace proposal: The selected text did not match the expected text"});
    // Keynote and Teams each count one applied suggestion, and the refusal in Pages counts none.
    EXPECT_EQ(appliedSuggestions(), 2);
}

TEST_F(CorrectionHelperTest, WordAndNotionWriteIntoTheProposalsTextPart) {
    // Word: the focused element is the page; the text sits in a text area on it.
    struct Case {
        std::string app;
        bool intoPart;
    };
    // The same tree runs under both applications. Only in Word does the write reach the body, so
    // the target depends on the application and not on the shape of the tree.
    for (const Case& c : std::vector<Case>{{"com.microsoft.Word", true}, {"com.apple.TextEdit", false}}) {
        SCOPED_TRACE(c.app);
        reset();
        const ProcessId pid = loadApp(
            {{"bundleIdentifier", c.app},
             {"windows",
              {{{"frame", {0, 0, 600, 400}},
                {"children",
                 {{{"id", "page"}, {"role", "AXLayoutArea"}, {"focused", true},
                   {"children", {{{"id", "body"}, {"role", "AXTextArea"}, {"value", "Their is a cat"}}}}}}}}}}});
        // The focus goes to the page while the parsed tree holds the body, which is what separates
        // the two possible targets.
        focusOn(pid, c.app, "page", "body");
        run(helper.apply(proposal(pid, "p1", "Their", 0, "There", "body"), u"There"));
        EXPECT_EQ(toUtf8(text(pid, "body")), c.intoPart ? "There is a cat" : "Their is a cat");

        // A range replacement takes the text area in Word too.
        if (c.intoPart) {
            // The new text comes first and the expected old text second. After the first write the
            // body reads "There is a cat", where "cat" starts at 11.
            const auto result = run(helper.apply(u"dog", u"cat", NSRange{11, 3}));
            EXPECT_TRUE(result.isSuccess()) << (result.error() ? result.error()->description() : "");
            EXPECT_EQ(toUtf8(text(pid, "body")), "There is a dog");
        }
        simulated.terminate(pid);
    }

    // Notion: the caret is in the first block; the proposal is in the last one.
    reset();
    const ProcessId notion = loadFile("notion.json");
    focusOn(notion, "notion.id", "packBlock", "call");
    // "Ann" follows "Call " and so starts at 5 in its own block, not in the page as a whole.
    auto inCall = proposal(notion, "p1", "Ann", 5, "Anna", "call");
    run(helper.apply(inCall, u"Anna"));
    EXPECT_EQ(toUtf8(text(notion, "call")), "Call Anna.");
    // The focused block stays as it was, so nothing was written at the caret.
    EXPECT_EQ(toUtf8(text(notion, "pack")), "Pack the bags.");
}

TEST_F(CorrectionHelperTest, SingleApplyInTheSlackComposerReadsBackInItsParse) {
    // The composer's text is held by the static texts below it; the proposal
    // sits after a blank line and an emoji, as the parser locates it.
    const std::string slack = "com.tinyspeck.slackmacgap";
    const ProcessId pid = loadFile("slack.json");
    const auto before = parse(pid, slack, "composer");
    // The tree comes from the parser here instead of the one-part tree of the focus helper,
    // because the test is about locations in a text put together from several elements.
    Checker::shared().parsedTree = before;
    AXMonitor::Focus focus;
    focus.app.appInfo = AppInfo(slack);
    focus.element = named(pid, "composer");
    AXMonitor::shared().focus.set(focus);
    const auto fix = parsedProposal(before, u"now");
    ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(fix));

    run(helper.apply(fix, u"today"));
    std::u16string expected = before.parsedText();
    // The 3 is the length of "now". The expected text is made from the parse taken before the
    // write, so a shift by the blank line or the emoji would show as a difference.
    expected.replace(static_cast<std::size_t>(fix.parsedRange.location), 3, u"today");
    EXPECT_EQ(toUtf8(parse(pid, slack, "composer").parsedText()), toUtf8(expected));
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
}

// ---- the re-entry guard ----------------------------------------------------------------------

TEST_F(CorrectionHelperTest, OneWriteAtATime) {
    // A web-runtime editor: each fix-all replacement is followed by 200 ms.
    const ProcessId pid = loadEditor("com.hnc.Discord", u"teh cat and teh dog");
    focusOn(pid, "com.hnc.Discord");
    Checker::shared().correctionProposals.set(
        {proposal(pid, "a", "teh", 0, "the"), proposal(pid, "b", "teh", 12, "the")});
    auto fixingAll = helper.applyAllFixes();
    // After 10 ms the run is inside the pause that follows its first replacement, with the second
    // still to come, so the guard is certainly held.
    loop.advance(10ms);
    ASSERT_TRUE(helper.isApplyingInProgress());

    auto single = helper.apply(proposal(pid, "c", "cat", 4, "cow"), u"cow");
    auto ranged = helper.apply(u"cow", u"cat", NSRange{4, 3});
    auto secondFixAll = helper.applyAllFixes();
    // One millisecond is enough because the three calls give up at once and do not queue behind
    // the running one.
    loop.advance(1ms);
    EXPECT_TRUE(single.isCompleted());
    EXPECT_TRUE(secondFixAll.isCompleted());
    ASSERT_TRUE(ranged.isCompleted());
    // Only the range replacement has a result to report the refusal with. The other two just end,
    // which is why the log lines are counted as well.
    EXPECT_EQ(ranged.result(), CorrectionResult::failure(CorrectionError::alreadyInProgress()));
    EXPECT_EQ(ranged.result().error()->description(), "Applying is already in progress");
    EXPECT_EQ(logLines("> apply is already in progress > abort"), 3u);

    // The refused calls have neither released the guard nor disturbed the run: both misspellings
    // are corrected and "cat" is unchanged.
    run(std::move(fixingAll));
    EXPECT_EQ(toUtf8(text(pid)), "the cat and the dog");
    EXPECT_FALSE(helper.isApplyingInProgress());
    // Once the run is over the next write goes through.
    EXPECT_TRUE(run(helper.apply(u"cow", u"cat", NSRange{4, 3})).isSuccess());
    EXPECT_EQ(toUtf8(text(pid)), "the cow and the dog");
}

// ---- fix-all ------------------------------------------------------------------------------------

TEST_F(CorrectionHelperTest, FixAllWorksBackToFrontSkipsWhatHasNoValueAndGoesOnAfterAFailure) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Some teh ox wiht a hat and the bird saw thre fish");
    focusOn(pid, "com.apple.TextEdit");
    ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(proposal(pid, "x", "hat", 19, "cap")));
    // Published order; the two at 40 keep theirs, so the second finds the text changed.
    Checker::shared().correctionProposals.set({
        proposal(pid, "teh", "teh", 5, "the"),
        proposal(pid, "thre", "thre", 40, "there"),
        proposal(pid, "hat", "hat", 19, std::nullopt),
        proposal(pid, "thre-again", "thre", 40, "tree"),
        proposal(pid, "wiht", "wiht", 12, "with"),
    });
    auto noReplacements = proposal(pid, "ox", "ox", 9, std::nullopt);
    // An empty list stands beside the entry without a value at 19. Both have to be skipped without
    // a report.
    noReplacements.replacements.clear();
    auto proposals = Checker::shared().correctionProposals.get();
    proposals.push_back(noReplacements);
    Checker::shared().correctionProposals.set(proposals);

    auto fixing = helper.applyAllFixes();
    loop.advance(1ms);
    // The card closes right at the start and not when the run is over.
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    run(std::move(fixing));
    EXPECT_EQ(typed(), (std::vector<std::string>{"there", "with", "the"}));
    EXPECT_EQ(toUtf8(text(pid)), "Some the ox with a hat and the bird saw there fish");
    // The count covers the three texts typed, not the six proposals published.
    EXPECT_EQ(appliedSuggestions(), 3);
    EXPECT_EQ(reports(), std::vector<std::string>{
                             "🖍️🐕🦺 Failed to replace for proposal: The selected text did not match the expected text"});
    // The re-check was awaited; it found nothing before the last place written.
    ASSERT_EQ(checkCalls.size(), 1u);
    EXPECT_TRUE(checkCalls[0].withCompletion);
    EXPECT_FALSE(helper.isApplyingInProgress());
    EXPECT_TRUE(Checker::shared().appliedProposals.empty());
}

// Two replacements mean two pauses before the check starts, so the first check call marks the end
// of the second pause.
TEST_F(CorrectionHelperTest, FixAllPausesAfterEachReplacement) {
    struct Case {
        std::string app;
        platform::runtime::Duration pause;
    };
    for (const Case& c : std::vector<Case>{{"com.apple.TextEdit", 16ms}, {"com.hnc.Discord", 200ms}}) {
        SCOPED_TRACE(c.app);
        reset();
        checkCalls.clear();
        const ProcessId pid = loadEditor(c.app, u"teh cat and teh dog");
        focusOn(pid, c.app);
        Checker::shared().correctionProposals.set(
            {proposal(pid, "a", "teh", 0, "the"), proposal(pid, "b", "teh", 12, "the")});
        const auto start = loop.now();
        auto fixing = helper.applyAllFixes();
        // The check is started once both pauses are over.
        while (checkCalls.empty() && loop.now() - start < 1s) loop.advance(1ms);
        // The bounds are 32 to 52 ms for TextEdit and 400 to 420 ms for Discord. The pause after
        // the last replacement is included.
        EXPECT_GE(loop.now() - start, 2 * c.pause);
        EXPECT_LT(loop.now() - start, 2 * c.pause + 20ms);
        run(std::move(fixing));
        simulated.terminate(pid);
    }
}

TEST_F(CorrectionHelperTest, FixAllAfterALocationTakesOnlyWhatLiesBeforeItInTheParsedText) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"one teh two teh three teh four");
    focusOn(pid, "com.apple.TextEdit");
    // The parsed text puts a title of 20 units before the element's text:
    // the limit is a parsed location, and all three lie before 30 in the element.
    Checker::shared().correctionProposals.set({
        proposal(pid, "front", "teh", 4, "the", "field", 24),
        proposal(pid, "middle", "teh", 12, "THE", "field", 32),
        proposal(pid, "back", "teh", 22, "Teh", "field", 42),
    });
    run(helper.applyAllFixes(30));
    EXPECT_EQ(toUtf8(text(pid)), "one the two teh three teh four");
}

// The first pass writes at 120. Its check then finds errors at 80 and 100, which lie before that
// place and call for a follow-up, and one at 130, which lies behind it and stays. The second check
// finds nothing, and the run ends.
TEST_F(CorrectionHelperTest, FollowUpPassWaitsForItsCheckAndTakesUpWhatItFindsBeforeTheLastPlace) {
    // Three misspellings at 80, 100 and 120; the card shows only the last one.
    std::u16string start(140, u'.');
    start.replace(80, 4, u"thre");
    start.replace(100, 4, u"wiht");
    start.replace(120, 3, u"teh");
    start.replace(130, 3, u"teh");
    const ProcessId pid = loadEditor("com.apple.TextEdit", start);
    focusOn(pid, "com.apple.TextEdit");
    withoutRepositioning();
    auto& checker = Checker::shared();
    checker.correctionProposals.set({proposal(pid, "at120", "teh", 120, "the")});
    // An earlier check's errors: read before the new check ends, they would end the run.
    checker.coreProposals = {coreError("old", 130)};
    // One result for the first pass and an empty one for the follow-up, consumed in this order.
    checkResults = {
        {{coreError("at80", 80, 4), coreError("at100", 100, 4), coreError("at130", 130)},
         {proposal(pid, "at80", "thre", 80, "three"), proposal(pid, "at100", "wiht", 100, "with"),
          proposal(pid, "at130", "teh", 130, "the")}},
        {{}, {}},
    };

    run(helper.applyAllFixes());
    EXPECT_EQ(typed(), (std::vector<std::string>{"the", "with", "three"}));
    std::u16string expected = start;
    // The expected text is also built from the back, because "three" is one unit longer than
    // "thre" and would shift the later places.
    expected.replace(120, 3, u"the");
    expected.replace(100, 4, u"with");
    expected.replace(80, 4, u"three");
    EXPECT_EQ(toUtf8(text(pid)), toUtf8(expected));
    // One key press for one follow-up pass, against three where the limit is reached.
    EXPECT_EQ(keyDowns(kPageUpKey), 1u);
    // Without a parsed tree the scroll finds no part for the match; the real
    // scroll and its repositioning run in the checking pipeline's tests.
    EXPECT_EQ(checkCalls.size(), 2u);
    // Both scripted results were used, so the run waited for the second check as well before it
    // ended.
    EXPECT_TRUE(checkResults.empty());
    EXPECT_EQ(appliedSuggestions(), 3);
    EXPECT_FALSE(helper.isApplyingInProgress());
}

TEST_F(CorrectionHelperTest, FollowUpPassesAreBounded) {
    // Every check finds the error at 5 again and shows one the editor
    // refuses, each further to the front.
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is a cat on the mat by the door of the house");
    focusOn(pid, "com.apple.TextEdit");
    withoutRepositioning();
    // "zzz" occurs nowhere in the text, so each attempt is refused and reported, and the text
    // never changes.
    const auto refused = [&](std::int64_t location) { return proposal(pid, "p", "zzz", location, "z"); };
    Checker::shared().correctionProposals.set({refused(40)});
    // The error at 5 lies before every place tried, so each check asks for another pass. The shown
    // proposals move from 40 to 30, 20 and 10, because a follow-up takes only what lies before the
    // last place. The one at 8 comes with the fourth check and is no longer tried.
    for (const std::int64_t location : {30, 20, 10, 8}) checkResults.push_back({{coreError("p", 5)}, {refused(location)}});

    run(helper.applyAllFixes());
    EXPECT_EQ(reports().size(), 4u);  // the first pass and three follow-ups
    EXPECT_EQ(keyDowns(kPageUpKey), 3u);
    // One check follows each of the four passes, the last one included, although its result starts
    // nothing more.
    EXPECT_EQ(checkCalls.size(), 4u);
    EXPECT_EQ(logLines("3 follow-up passes made > stop"), 1u);
    EXPECT_FALSE(helper.isApplyingInProgress());
}

TEST_F(CorrectionHelperTest, FixAllRunEndsWithoutAFollowUp) {
    struct Case {
        const char* name;
        std::string app;
        bool checkPublishes;
    };
    // In each case the helper has a reason to go on, an error before the place written, and still
    // must end.
    const std::vector<Case> cases = {
        // Cancelled by a newer check: the proposals shown are those from before the run.
        {"when the check publishes nothing", "com.apple.TextEdit", false},
        // No check starts and none calls back.
        {"at once in an excluded application", *AppInfo::excludedBundleIDs().begin(), true},
        {"at once without a bundle identifier", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        checkCalls.clear();
        const ProcessId pid = loadEditor(c.app, u"Some text, then Their is a cat");
        focusOn(pid, c.app);
        const auto fix = proposal(pid, "p", "Their", 16, "There");
        Checker::shared().correctionProposals.set({fix});
        // The stale error before the place written would otherwise start a follow-up.
        Checker::shared().coreProposals = {coreError("p", 0)};
        // The same error and proposal come back from the check, so a run that took them up would
        // be seen by its key press.
        checkResults = {{{coreError("p", 0)}, {fix}, c.checkPublishes}};

        auto fixing = helper.applyAllFixes();
        // The time covers the check and a second more. A run that waited for a completion that
        // never comes would still be unfinished.
        loop.advance(kCheckDuration + 1s);
        EXPECT_TRUE(fixing.isCompleted());
        EXPECT_FALSE(helper.isApplyingInProgress());
        EXPECT_EQ(toUtf8(text(pid)), "Some text, then There is a cat");
        // The request is made even where no check starts, since the recorder notes it first.
        EXPECT_EQ(checkCalls.size(), 1u);
        EXPECT_EQ(keyDowns(kPageUpKey), 0u);
        checkResults.clear();
        simulated.terminate(pid);
    }
}

TEST_F(CorrectionHelperTest, FixAllWithoutFocusOrProposals) {
    // No focus is in place yet, so the run stops before it asks for a check.
    run(helper.applyAllFixes());
    EXPECT_EQ(logLines("> No focus app or element"), 1u);
    EXPECT_TRUE(checkCalls.empty());

    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Fine text");
    focusOn(pid, "com.apple.TextEdit");
    run(helper.applyAllFixes());
    EXPECT_EQ(logLines("> no proposals to fix"), 1u);
    // With a focus but no proposals the run writes nothing, yet it still asks for the check.
    EXPECT_EQ(checkCalls.size(), 1u);
    EXPECT_FALSE(helper.isApplyingInProgress());
}

// ---- range replacement ----------------------------------------------------------------------------

TEST_F(CorrectionHelperTest, RangeReplacementOutcomes) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is a cat");
    struct Case {
        const char* name;
        bool focused;
        std::u16string replacing;
        NSRange range;
        CorrectionResult result;
        std::string after;
    };
    // "cat" starts at 11 in a text of 14 units. The last range starts at 40, beyond the end, and
    // so fails in the mapping before any selection is compared.
    const std::vector<Case> cases = {
        {"written", true, u"cat", {11, 3}, CorrectionResult::success(), "Their is a dog"},
        {"no focus", false, u"cat", {11, 3}, CorrectionResult::failure(CorrectionError::invalidFocus()),
         "Their is a cat"},
        {"refused by the replacer", true, u"cow", {11, 3},
         CorrectionResult::failure(CorrectionError::textReplacementFailed(
             "The selected text did not match the expected text")),
         "Their is a cat"},
        {"outside every text part", true, u"cat", {40, 3},
         CorrectionResult::failure(
             CorrectionError::textReplacementFailed("The parsed range could not be mapped to the element")),
         "Their is a cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The first case changes the text, so each case restores it. This comes before the focus
        // is set, because the parsed part takes the text as it stands then.
        simulated.setValue(node(pid, "field"), u"Their is a cat");
        AXMonitor::shared().focus.set(std::nullopt);
        if (c.focused) focusOn(pid, "com.apple.TextEdit");
        ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(proposal(pid, "p", "cat", 11, "dog")));
        // The count carries over from case to case, so only the difference is compared.
        const auto applied = appliedSuggestions();

        EXPECT_EQ(run(helper.apply(u"dog", c.replacing, c.range)), c.result);
        EXPECT_EQ(toUtf8(text(pid)), c.after);
        EXPECT_EQ(appliedSuggestions() - applied, c.result.isSuccess() ? 1 : 0);
        // The card closes only on success, so a failed replacement leaves the proposal on screen.
        EXPECT_EQ(ProposalCardState::shared().activeProposal->isNone(), c.result.isSuccess());
        if (!c.result.isSuccess()) {
            // A failure shows before anything is typed, so the text is not left half written.
            EXPECT_TRUE(typedChunks().empty());
        }
        EXPECT_FALSE(helper.isApplyingInProgress());
    }
    // The callers start their own re-check.
    EXPECT_TRUE(checkCalls.empty());
    EXPECT_EQ(CorrectionError::textReplacementFailed("it broke").description(), "Text replacement failed: it broke");
    EXPECT_EQ(CorrectionError::invalidFocus().description(), "No valid focus element or active app");
}

// ---- the engine's rules and dictionary, re-checks -----------------------------------------------------

TEST_F(CorrectionHelperTest, IgnoreAndAddToDictionaryAskTheEngineThenCloseTheCardAndRecheck) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is a cat");
    const auto field = focusOn(pid, "com.apple.TextEdit");
    const auto fix = proposal(pid, "p1", "Their", 0, "There");
    // Computed from the focused element with the same function, so the test expects the identifier
    // of that very field and not a fixed string.
    const std::string instanceID = *textFieldIdentifier(field, std::string("com.apple.TextEdit"));

    ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(fix));
    helper.ignore(fix);
    // The call hands back no task, so the loop is run until the work it has started is over.
    loop.runUntilIdle();
    ASSERT_EQ(engineCalls.size(), 1u);
    // The rule, then the phrase as it stands in the text, then the field. The suggested
    // replacement plays no part.
    EXPECT_EQ(engineCalls[0].arguments, (std::vector<std::string>{"RULE_p1", "Their", instanceID}));
    EXPECT_TRUE(engineCalls[0].onEngine);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    ASSERT_EQ(checkCalls.size(), 1u);
    EXPECT_EQ(checkCalls[0].app, "com.apple.TextEdit");

    // The first request closed the card, so it is opened again for the second.
    ProposalCardState::shared().activeProposal.set(ActiveProposal::correction(fix));
    helper.addToDictionary("Scribora");
    loop.runUntilIdle();
    ASSERT_EQ(engineCalls.size(), 2u);
    EXPECT_EQ(engineCalls[1].arguments, (std::vector<std::string>{"Scribora", instanceID}));
    EXPECT_TRUE(engineCalls[1].onEngine);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    EXPECT_EQ(checkCalls.size(), 2u);

    // Without a rule id, or without a focus, nothing happens.
    auto withoutRule = fix;
    withoutRule.ruleId.reset();
    // The focus is still in place here, so only the missing rule id can stop this call. The two
    // calls below have what they need except the focus.
    helper.ignore(withoutRule);
    AXMonitor::shared().focus.set(std::nullopt);
    helper.ignore(fix);
    helper.addToDictionary("Scribora");
    loop.runUntilIdle();
    EXPECT_EQ(engineCalls.size(), 2u);
    EXPECT_EQ(checkCalls.size(), 2u);
}

TEST_F(CorrectionHelperTest, SignedOutAddingAWordShowsTheLoginAlertAndNeverReachesTheEngine) {
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"Their is a cat");
    focusOn(pid, "com.apple.TextEdit");
    account.isLoggedIn.set(false);
    // The answer is scripted before the call, so the alert finds it when it is shown.
    platform::appkit::Alert::scriptAnswer(platform::appkit::Alert::Answer::button(2));  // Cancel

    helper.addToDictionary("Scribora");
    loop.runUntilIdle();
    ASSERT_EQ(platform::appkit::Alert::history().size(), 1u);
    EXPECT_EQ(platform::appkit::Alert::history()[0].informativeText, Strings::AlertDictionaryLoginDescription());
    // Neither the engine nor a re-check is reached, so cancelling leaves everything as it was.
    EXPECT_TRUE(engineCalls.empty());
    EXPECT_TRUE(checkCalls.empty());
}

TEST_F(CorrectionHelperTest, RecheckTakesTheFocusedApplication) {
    // Without a focus the check is still requested, but with no application named.
    run(helper.recheckFocusedField());
    const ProcessId pid = loadEditor("com.apple.Notes", u"Text");
    focusOn(pid, "com.apple.Notes");
    run(helper.recheckFocusedField());
    ASSERT_EQ(checkCalls.size(), 2u);
    EXPECT_EQ(checkCalls[0].app, std::nullopt);
    EXPECT_EQ(checkCalls[1].app, "com.apple.Notes");
    EXPECT_TRUE(checkCalls[1].sendToServer);
}

TEST_F(CorrectionHelperTest, ClosestProposalTakesTheEarliestOnATie) {
    // With no proposals published there is nothing to choose from, and the answer is empty.
    EXPECT_EQ(helper.closestProposal(15), std::nullopt);
    const ProcessId pid = loadEditor("com.apple.TextEdit", u"0123456789012345678901234");
    Checker::shared().correctionProposals.set(
        {proposal(pid, "ten", "0", 10, "zero"), proposal(pid, "twenty", "0", 20, "zero")});
    struct Case {
        std::int64_t location;
        std::string id;
    };
    // At 15 both proposals are 5 away and the earlier one wins. At 16 the distances are 6 and 4,
    // so the later one does. Locations before the first or after the last proposal, or beyond the
    // text of 25 units, still find the nearest one.
    for (const Case& c : std::vector<Case>{{15, "ten"}, {16, "twenty"}, {-5, "ten"}, {400, "twenty"}}) {
        ASSERT_TRUE(helper.closestProposal(c.location)) << c.location;
        EXPECT_EQ(helper.closestProposal(c.location)->id, c.id) << c.location;
    }
}

}  // namespace
}  // namespace Scribora::testing

/*
 * Writes corrections into the focused application, singly, all in one run or over a given range,
 * and passes ignored rules and new words to the checking engine. The writing calls share one flag,
 * so while one runs another is turned away. Each takes the focused element or a text part's
 * element, picks the replacer for the application and awaits its result. Successes are counted in
 * the settings. The single apply, fix-all and the engine calls also have the text checked again;
 * the range replacement starts no check.
 */
#include "Scribora/focus-tracking/CorrectionHelper.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/account/Alerts.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/AXTextReplacer.hpp"
#include "Scribora/focus-tracking/ElectronTextReplacer.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "platform/runtime/CompletionSource.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <exception>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using namespace std::chrono_literals;
using ContentParser::NSRange;
using platform::accessibility::AXUIElement;
using platform::runtime::Task;

namespace {

constexpr std::string_view kWord = "com.microsoft.Word";
constexpr std::string_view kPages = "com.apple.iWork.Pages";
constexpr std::string_view kNotion = "notion.id";
constexpr std::string_view kMail = "com.apple.mail";
constexpr std::string_view kKeynote = "com.apple.iWork.Keynote";
constexpr std::string_view kNewTeams = "com.microsoft.teams2";

constexpr platform::runtime::Duration kWebRuntimePause = 200ms;
constexpr platform::runtime::Duration kAccessibilityPause = 16ms;

// The reason a range replacement gives when its range lies in no text part.
constexpr const char* kUnmappableRange = "The parsed range could not be mapped to the element";

// A single apply writes into the proposal's own text part in these editors,
// whose focused element is not the element holding the text.
bool writesIntoTextPartOnApply(std::string_view bundleID) {
    return bundleID == kWord || bundleID == kPages || bundleID == kNotion || bundleID == kMail;
}
// These editors report a selection other than the text they select.
bool skipsSelectionCheck(std::string_view bundleID) { return bundleID == kKeynote || bundleID == kNewTeams; }
// Fix-all and range replacements write into a text-area part in these.
bool writesIntoTextAreaPart(std::string_view bundleID) { return bundleID == kWord || bundleID == kPages; }

// Function and line come from the caller: taken here, they would name this helper for every
// failure.
void report(const char* message, const std::string& failure, const char* function, int line) {
    reportAndLogError(message, ReplacerFailure(failure), SourceLocation{"Scribora/CorrectionHelper", function, line});
}

}  // namespace

// Holds isApplyingInProgress for one apply; every way out of it clears the flag.
class CorrectionHelper::ApplyingGuard {
public:
    // Sets the flag without testing it, so callers test it first and let no co_await come between
    // test and guard; otherwise a second apply could slip in. Two guards at once would not work
    // either, as the first to end clears the flag for both.
    explicit ApplyingGuard(CorrectionHelper& helper) : helper_(helper) { helper_.isApplyingInProgress_ = true; }
    ~ApplyingGuard() { helper_.isApplyingInProgress_ = false; }
    ApplyingGuard(const ApplyingGuard&) = delete;
    ApplyingGuard& operator=(const ApplyingGuard&) = delete;

private:
    CorrectionHelper& helper_;
};

// What one pass of fix-all did.
struct CorrectionHelper::PassOutcome {
    // False when the pass found no focus and wrote nothing.
    bool hadFocus = false;
    std::optional<std::string> bundleID;
    // The parsed location of the last proposal attempted; 0 when none was.
    std::int64_t lastAttemptedLocation = 0;
};

CorrectionHelper& CorrectionHelper::shared() {
    // Created on the first call and never deleted, so no destructor runs at exit. The pipeline is
    // filled in here and not by the constructor; the methods below test each of its calls before
    // using it.
    static auto* instance = [] {
        auto* helper =
            new CorrectionHelper(Checker::shared(), ProposalCardState::shared(), AXMonitor::shared(),
                                 KeyInputManager::shared(), MatchNavigationHelper::shared(), AccountController::shared());
        helper->pipeline = PipelineCalls{
            [](std::optional<std::string> activeAppID, bool sendToServer, std::function<void()> completion) {
                return CheckerTasks::shared().checkText(std::move(activeAppID), sendToServer, std::move(completion));
            },
            [](std::string ruleID, std::string phrase, std::string instanceID) {
                return MXCoreTextFields::shared().ignoreRule(std::move(ruleID), std::move(phrase),
                                                            std::move(instanceID));
            },
            [](std::string word, std::string instanceID) {
                return MXCoreTextFields::shared().addToDictionary(std::move(word), std::move(instanceID));
            },
        };
        return helper;
    }();
    return *instance;
}

CorrectionHelper::CorrectionHelper(Checker& checker, ProposalCardState& proposalCardState, AXMonitor& axMonitor,
                                   KeyInputManager& keyInputManager, MatchNavigationHelper& matchNavigationHelper,
                                   ObservableAccountStatus& account)
    : log_(appLogger("CorrectionHelper")),
      checker_(checker),
      proposalCardState_(proposalCardState),
      axMonitor_(axMonitor),
      keyInputManager_(keyInputManager),
      matchNavigationHelper_(matchNavigationHelper),
      account_(account) {}

CorrectionHelper::~CorrectionHelper() = default;

// Each replacer is made on first use and kept by the helper, so the reference stays valid across
// the awaits of an apply.
TextReplacer& CorrectionHelper::replacer(const std::string& bundleID) {
    if (isWebRuntimeApplication(bundleID)) {
        if (!electronTextReplacer_) electronTextReplacer_ = std::make_unique<ElectronTextReplacer>();
        return *electronTextReplacer_;
    }
    if (!axTextReplacer_) axTextReplacer_ = std::make_unique<AXTextReplacer>();
    return *axTextReplacer_;
}

// ---- single apply ------------------------------------------------------------------

Task<void> CorrectionHelper::apply(CorrectionProposal correctionProposal, std::u16string replacement) {
    constexpr const char* method = "apply(correctionProposal:replacement:)";
    // A copy, not a reference: the focus can move while the replacement is awaited, and element
    // and identifier must belong together.
    const auto focus = axMonitor_.focus.get();
    if (!focus || !focus->element) co_return;
    if (isApplyingInProgress_) {
        log_.info("%s > apply is already in progress > abort", method);
        co_return;
    }
    ApplyingGuard applying(*this);
    const std::string bundleID = focus->app.appInfo.bundleID;
    TextReplacer& textReplacer = replacer(bundleID);

    AXUIElement element = *focus->element;
    // In Word, Pages and Mail only a part with a text-area or static-text role takes the place of
    // the focused element; in Notion a part of whatever role does. A part without a role never
    // does.
    if (const auto& part = correctionProposal.textPart; part && part->elementRole && writesIntoTextPartOnApply(bundleID)) {
        const std::string& role = *part->elementRole;
        if (role == "AXTextArea" || bundleID == kNotion || role == "AXStaticText") element = part->element;
    }
    const bool validateSelection = !skipsSelectionCheck(bundleID);

    auto replacing = textReplacer.replace(correctionProposal, std::move(replacement), element, bundleID,
                                          validateSelection);
    const ReplacementResult result = co_await replacing;
    // A refused write leaves the card and the counter as they were and starts no check.
    if (!result.isSuccess()) {
        report("Failed to replace proposal", description(*result.error()), method, __LINE__);
        co_return;
    }

    std::vector<MXCore::TextError> applied;
    // Taken before the new check, which can replace coreProposals. An identifier without a match
    // leaves appliedProposals empty.
    std::copy_if(checker_.coreProposals.begin(), checker_.coreProposals.end(), std::back_inserter(applied),
                 [&](const MXCore::TextError& error) { return error.id == correctionProposal.id; });
    checker_.appliedProposals = std::move(applied);

    // startCheck does not wait for the check's completion callback, so the card may close before
    // new proposals exist.
    auto restarting = startCheck(bundleID);
    co_await restarting;
    didReplace();
}

// ---- fix-all -------------------------------------------------------------------------

Task<void> CorrectionHelper::applyAllFixes(std::optional<std::int64_t> lastAppliedLocation) {
    constexpr const char* method = "applyAllFixes(lastAppliedLocation:)";
    const auto& focus = axMonitor_.focus.get();
    if (!focus || !focus->element) {
        log_.error("🖍️🐕🦺%s > No focus app or element", method);
        co_return;
    }
    if (isApplyingInProgress_) {
        log_.info("%s > apply is already in progress > abort", method);
        co_return;
    }
    ApplyingGuard applying(*this);

    std::optional<std::int64_t> limit = lastAppliedLocation;
    // Alternates passes and checks: a pass writes, the check reads the changed text, and a
    // follow-up pass takes what lies before the last write. A follow-up attempts only locations
    // below its limit, so the limit falls from pass to pass.
    for (int followUpPasses = 0;; ++followUpPasses) {
        auto passing = applyAllFixesPass(limit);
        const PassOutcome pass = co_await passing;
        if (!pass.hadFocus) co_return;
        const std::int64_t last = pass.lastAttemptedLocation;

        // The follow-up reads what the check started here found, never the
        // list of an earlier check: that one's offsets are from before the
        // replacements. A check that ended without publishing proposals
        // (cancelled or failed) leaves nothing fresh to go on.
        std::size_t publishedProposals = 0;
        // Subscribed before the check starts, so that no list is missed; dropFirst leaves out the
        // value handed over on subscribing. The closure writes to a local of this coroutine, so
        // the subscription is cancelled before the count is read and before the returns below.
        auto counting = checker_.correctionProposals.publisher().dropFirst().sink(
            [&publishedProposals](const std::vector<CorrectionProposal>&) { ++publishedProposals; });
        auto checking = checkTextAndWait(pass.bundleID);
        const bool checked = co_await checking;
        counting.cancel();
        if (!checked) co_return;
        if (publishedProposals == 0) {
            log_.info("🖍️🐕🦺%s > the check published no proposals > no follow-up", method);
            co_return;
        }

        const auto& core = checker_.coreProposals;
        // Relies on coreProposals being sorted by start: the first is then the smallest, and if it
        // is not below the last write, nothing before that write remains. A pass that attempted
        // nothing reports 0, so the run ends here, as no start lies below 0.
        if (core.empty() || core.front().start >= last) co_return;
        // The first pass has the number 0, so at most kMaxFollowUpPasses + 1 passes run.
        if (followUpPasses == kMaxFollowUpPasses) {
            log_.info("🖍️🐕🦺%s > %d follow-up passes made > stop", method, kMaxFollowUpPasses);
            co_return;
        }
        // With starts 5, 40 and 90 and a last write at 60, the search from the back gives 40. It
        // cannot come up empty, because the front, 5, has just been tested to lie below 60.
        const auto before = std::find_if(core.rbegin(), core.rend(),
                                         [last](const MXCore::TextError& error) { return error.start < last; });
        const MXCore::TextError match = *before;
        auto paging = keyInputManager_.pressPageUp();
        co_await paging;
        auto scrolling = matchNavigationHelper_.scrollToMatch(match, false);
        co_await scrolling;
        // Keeps the next pass off what was already tried: with a limit of 60, proposals at 60 and
        // beyond are dropped.
        limit = last;
    }
}

Task<CorrectionHelper::PassOutcome> CorrectionHelper::applyAllFixesPass(std::optional<std::int64_t> lastAppliedLocation) {
    constexpr const char* method = "applyAllFixes(lastAppliedLocation:)";
    const auto focus = axMonitor_.focus.get();
    if (!focus || !focus->element) {
        log_.error("🖍️🐕🦺%s > No focus app or element", method);
        co_return PassOutcome{};
    }
    const std::string bundleID = focus->app.appInfo.bundleID;
    closeCard();
    TextReplacer& textReplacer = replacer(bundleID);
    const auto pause = isWebRuntimeApplication(bundleID) ? kWebRuntimePause : kAccessibilityPause;

    // Back to front, so that each replacement leaves the offsets before it as they were.
    std::vector<CorrectionProposal> proposals = checker_.correctionProposals.get();
    // The list is a copy, which the awaits below leave as it is. It is sorted by element location,
    // while the limit and lastAttemptedLocation are parsed offsets; the two must not be mixed.
    std::stable_sort(proposals.begin(), proposals.end(), [](const CorrectionProposal& a, const CorrectionProposal& b) {
        return a.absoluteElementLocation > b.absoluteElementLocation;
    });
    // The limit is the parsed location a pass last wrote at: compared in parsed offsets.
    if (lastAppliedLocation) {
        std::erase_if(proposals, [limit = *lastAppliedLocation](const CorrectionProposal& proposal) {
            return proposal.parsedRange.location >= limit;
        });
    }

    // hadFocus is true from here on, so even a pass without proposals is followed by a check. An
    // empty identifier becomes none.
    PassOutcome outcome{true, bundleID.empty() ? std::nullopt : std::optional<std::string>(bundleID), 0};
    if (proposals.empty()) {
        log_.error("🖍️🐕🦺%s > no proposals to fix", method);
        co_return outcome;
    }
    // Each write of the counter replaces the settings file: the pass adds its
    // successes in one write when it ends, however it ends.
    struct PassCount {
        CorrectionHelper& helper;
        std::int64_t successes = 0;
        ~PassCount() {
            if (successes > 0) helper.addAppliedSuggestions(successes);
        }
    } applied{*this};
    for (const CorrectionProposal& proposal : proposals) {
        AXUIElement element = *focus->element;
        if (writesIntoTextAreaPart(bundleID) && proposal.textPart && proposal.textPart->elementRole == "AXTextArea") {
            element = proposal.textPart->element;
        }
        // A proposal without a replacement value is passed over without a pause and does not move
        // lastAttemptedLocation.
        if (proposal.replacements.empty() || !proposal.replacements.front().value) continue;
        const std::u16string replacement = platform::foundation::toUtf16(*proposal.replacements.front().value);

        // Validation is on for all applications here: should an offset no longer fit the text, the
        // write fails with a mismatch instead of hitting other words.
        auto replacing = textReplacer.replace(proposal, replacement, element, bundleID, true);
        const ReplacementResult result = co_await replacing;
        // Set for failures as well, so a follow-up does not go back to a refused proposal.
        // Attempts at 90, 60 and 30 leave 30.
        outcome.lastAttemptedLocation = proposal.parsedRange.location;
        if (result.isSuccess()) {
            ++applied.successes;
        } else {
            report("🖍️🐕🦺 Failed to replace for proposal", description(*result.error()), method, __LINE__);
        }
        try {
            // Cancellation only cuts the pause short; the remaining proposals are still attempted.
            co_await platform::runtime::sleep(pause);
        } catch (const platform::runtime::CancellationError&) {
        }
    }
    co_return outcome;
}

// ---- range replacement -------------------------------------------------------------------

Task<CorrectionResult> CorrectionHelper::apply(std::u16string proposalText, std::u16string replacing, NSRange range) {
    constexpr const char* method = "apply(proposalText:replacing:in:)";
    const auto focus = axMonitor_.focus.get();
    if (!focus || !focus->element) co_return CorrectionResult::failure(CorrectionError::invalidFocus());
    if (isApplyingInProgress_) {
        log_.info("%s > apply is already in progress > abort", method);
        co_return CorrectionResult::failure(CorrectionError::alreadyInProgress());
    }
    ApplyingGuard applying(*this);

    // Without a parsed tree the list is empty, the mapping finds no place and the call fails
    // below.
    const std::vector<ContentParser::TextPart> noParts;
    const auto mapped =
        textPartsForParsedRange(range, checker_.parsedTree ? checker_.parsedTree->allTextParts() : noParts);
    // A range outside every part has no place in the element: writing at a
    // guessed one would overwrite other text.
    if (mapped.elementRange.isNotFound()) {
        log_.error("%s > parsed range %s lies in no text part > nothing replaced", method,
                   ContentParser::rangeDescription(range));
        report("Failed to replace for proposal", kUnmappableRange, method, __LINE__);
        co_return CorrectionResult::failure(CorrectionError::textReplacementFailed(kUnmappableRange));
    }

    const std::string bundleID = focus->app.appInfo.bundleID;
    TextReplacer& textReplacer = replacer(bundleID);
    AXUIElement element = *focus->element;
    // Only the first part is asked, also when the range spans several; a missing role leaves the
    // focused element in use.
    if (writesIntoTextAreaPart(bundleID) && !mapped.parts.empty() &&
        ax::role(mapped.parts.front().element) == "AXTextArea") {
        element = mapped.parts.front().element;
    }
    log_.debug("%s > replacing in parsed: %s element: %s", method, ContentParser::rangeDescription(range),
               ContentParser::rangeDescription(mapped.elementRange));

    // Mind the names: replacing is the text expected in the range, proposalText is what gets
    // written there.
    auto writing = textReplacer.replace(std::move(replacing), mapped.elementRange, std::move(proposalText), element,
                                        bundleID, true, std::nullopt);
    const ReplacementResult result = co_await writing;
    if (!result.isSuccess()) {
        const std::string reason = description(*result.error());
        report("Failed to replace for proposal", reason, method, __LINE__);
        co_return CorrectionResult::failure(CorrectionError::textReplacementFailed(reason));
    }
    didReplace();
    co_return CorrectionResult::success();
}

// ---- the engine's rules and dictionary -------------------------------------------------

void CorrectionHelper::ignore(const CorrectionProposal& proposal) {
    // Does nothing, and logs nothing, when the rule, the focus or the field identifier is missing.
    if (!proposal.ruleId) return;
    const auto& focus = axMonitor_.focus.get();
    if (!focus || !focus->element) return;
    const auto instanceID = textFieldIdentifier(*focus->element, focusedBundleID());
    if (!instanceID) return;

    std::function<Task<void>()> call;
    // The call is bundled with copies of its arguments, because it can run after the proposal
    // reference has gone. An empty call is still handed on, for the sake of the card and the
    // check.
    if (const auto ignoreRule = pipeline.ignoreRule) {
        call = [ignoreRule, ruleID = *proposal.ruleId, phrase = proposal.text, id = *instanceID] {
            return ignoreRule(ruleID, phrase, id);
        };
    }
    engineCalls_.add(runEngineCall(std::move(call)));
}

void CorrectionHelper::addToDictionary(const std::string& word) {
    // Adding a word needs a logged-in account; ignoring a rule does not.
    if (!account_.isLoggedIn.get()) {
        Alerts::showLoginRequired(LoginRequiredFeature::dictionary);
        return;
    }
    const auto& focus = axMonitor_.focus.get();
    if (!focus || !focus->element) return;
    const auto instanceID = textFieldIdentifier(*focus->element, focusedBundleID());
    if (!instanceID) return;

    std::function<Task<void>()> call;
    if (const auto addWord = pipeline.addToDictionary) {
        call = [addWord, word, id = *instanceID] { return addWord(word, id); };
    }
    engineCalls_.add(runEngineCall(std::move(call)));
}

// The engine call runs on the JavaScript actor; the hop back to the main executor comes before the
// card and the focus are touched. Without an engine call the card still closes and a check is
// still asked for.
Task<void> CorrectionHelper::runEngineCall(std::function<Task<void>()> call) {
    if (call) {
        auto onEngine = JavascriptRuntime::JSActor::shared().run(std::move(call));
        co_await onEngine;
        co_await platform::runtime::hopTo(platform::runtime::Executor::main());
    } else {
        log_.debug("%s > the checking engine is not set up > nothing asked of it", "runEngineCall(_:)");
    }
    closeCard();
    // The focus is read after the engine call, so the application focused by now is checked, not
    // necessarily the one focused at the start.
    auto restarting = startCheck(focusedBundleID());
    co_await restarting;
}

// ---- re-checking ---------------------------------------------------------------------------

Task<void> CorrectionHelper::recheckFocusedField() {
    auto restarting = startCheck(focusedBundleID());
    co_await restarting;
}

// Passes an empty completion, so callers learn that the check was asked for but not when it ended.
Task<void> CorrectionHelper::startCheck(std::optional<std::string> bundleID) {
    const auto call = pipeline.checkText;
    if (!call) {
        log_.debug("%s > the checking pipeline is not set up > no check started", "checkText(activeAppID:)");
        co_return;
    }
    auto starting = call(std::move(bundleID), true, {});
    co_await starting;
}

// Gives true once the completion callback has run, which does not say that proposals were
// published; applyAllFixes counts those itself.
Task<bool> CorrectionHelper::checkTextAndWait(std::optional<std::string> bundleID) {
    const auto call = pipeline.checkText;
    if (!call) {
        log_.debug("%s > the checking pipeline is not set up > no check started", "checkText(activeAppID:)");
        co_return false;
    }
    // The pipeline starts no check, and so never calls back, without an
    // identifier or for an excluded application.
    const bool starts = bundleID && !AppInfo::excludedBundleIDs().contains(*bundleID);
    platform::runtime::CompletionSource finished;
    // The identifier is moved away here, which is why starts has to be worked out before.
    auto starting = call(std::move(bundleID), true, [finished] { finished.complete(); });
    co_await starting;
    // Awaiting a callback that never comes would keep fix-all suspended, and with it the applying
    // flag set, for good.
    if (!starts) co_return false;
    auto waiting = finished.task();
    co_await waiting;
    co_return true;
}

// ---- lookups and closing steps -------------------------------------------------------------

std::optional<CorrectionProposal> CorrectionHelper::closestProposal(std::int64_t location) const {
    // On a tie the earlier one in the list wins, as only a smaller distance replaces it: for
    // location 15 and proposals at 10 and 20, in that order, the result is the one at 10. An empty
    // list gives none.
    const auto& proposals = checker_.correctionProposals.get();
    const CorrectionProposal* closest = nullptr;
    std::int64_t closestDistance = 0;
    for (const CorrectionProposal& proposal : proposals) {
        const std::int64_t distance = std::abs(proposal.absoluteElementLocation - location);
        if (!closest || distance < closestDistance) {
            closest = &proposal;
            closestDistance = distance;
        }
    }
    if (!closest) return std::nullopt;
    return *closest;
}

std::optional<std::string> CorrectionHelper::focusedBundleID() const {
    const auto& focus = axMonitor_.focus.get();
    if (!focus || focus->app.appInfo.bundleID.empty()) return std::nullopt;
    return focus->app.appInfo.bundleID;
}

void CorrectionHelper::closeCard() {
    // Set only when a card is open, so that observers are not told of a change from none to none.
    if (!proposalCardState_.activeProposal.get().isNone()) {
        proposalCardState_.activeProposal.set(ProposalCardState::ActiveProposal::none());
    }
}

void CorrectionHelper::addAppliedSuggestions(std::int64_t count) {
    auto defaults = SettingsStore::shared().defaults();
    // A missing counter starts at 0; a stored 7 and a pass with 3 successes give 10.
    const std::int64_t applied = defaults.integer(SettingsKey::appliedSuggestions).value_or(0);
    defaults.set(SettingsKey::appliedSuggestions, platform::foundation::PropertyValue(applied + count));
}

// Follows one successful write; fix-all does not come here, as it adds its count per pass.
void CorrectionHelper::didReplace() {
    addAppliedSuggestions(1);
    closeCard();
}

}  // namespace Scribora

#pragma once

// The one service that writes a chosen correction or replacement text into
// the focused application, then keeps the checker, the proposal card and the
// usage counter in step: a single apply, fix-all from the back of the text to
// the front, a replacement of a parsed range, ignoring a rule, adding a word
// to the dictionary, re-checking and finding the nearest proposal. Only one
// write runs at a time. Main thread only.

#include "ContentParser/TextPart.hpp"
#include "Scribora/focus-tracking/CorrectionError.hpp"
#include "Scribora/focus-tracking/TextReplacer.hpp"
#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/runtime/TaskSet.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class AXMonitor;
class Checker;
class KeyInputManager;
class MatchNavigationHelper;
class ObservableAccountStatus;
class ProposalCardState;

class CorrectionHelper {
public:
    // The checking pipeline's calls. The shared helper calls CheckerTasks'
    // checkText and MXCoreTextFields' ignoreRule and addToDictionary; a helper
    // made directly has none until its owner sets them, and while one is
    // unset, what would call it is skipped.
    struct PipelineCalls {
        // Restarts the check of the focused field; `completion` (may be empty)
        // runs when the started check ends, also by cancellation, and never
        // when no check was started (no identifier, or an excluded one).
        std::function<platform::runtime::Task<void>(std::optional<std::string> activeAppID, bool sendToServer,
                                                    std::function<void()> completion)>
            checkText;
        // Called on the engine's executor.
        std::function<platform::runtime::Task<void>(std::string ruleID, std::string phrase, std::string instanceID)>
            ignoreRule;
        std::function<platform::runtime::Task<void>(std::string word, std::string instanceID)> addToDictionary;
    };

    // A fix-all run makes at most this many follow-up passes over what the
    // re-check still finds before the last place it wrote.
    static constexpr int kMaxFollowUpPasses = 3;

    // Created on first use and kept until the process ends.
    static CorrectionHelper& shared();
    CorrectionHelper(Checker& checker, ProposalCardState& proposalCardState, AXMonitor& axMonitor,
                     KeyInputManager& keyInputManager, MatchNavigationHelper& matchNavigationHelper,
                     ObservableAccountStatus& account);
    ~CorrectionHelper();
    CorrectionHelper(const CorrectionHelper&) = delete;
    CorrectionHelper& operator=(const CorrectionHelper&) = delete;

    PipelineCalls pipeline;

    // Writes `replacement` over the proposal's text. On success the counter
    // rises, the checker learns what was applied, the check restarts and the
    // card closes; a failure is reported and leaves the card open.
    platform::runtime::Task<void> apply(CorrectionProposal correctionProposal, std::u16string replacement);
    // Writes the first replacement of every shown proposal, from the back of
    // the text to the front, then re-checks and takes up what the re-check
    // still finds before the last place written. `lastAppliedLocation` limits
    // the pass to proposals before that parsed location; none from outside.
    platform::runtime::Task<void> applyAllFixes(std::optional<std::int64_t> lastAppliedLocation = std::nullopt);
    // Writes `proposalText` over the parsed range `range`, whose text should be
    // `replacing`. Starts no re-check: the callers start their own.
    platform::runtime::Task<CorrectionResult> apply(std::u16string proposalText, std::u16string replacing,
                                                    ContentParser::NSRange range);

    // Asks the engine to ignore the proposal's rule for its text, closes the
    // card and re-checks.
    void ignore(const CorrectionProposal& proposal);
    // Adds the word to the user's dictionary, closes the card and re-checks;
    // signed out, shows the alert that the dictionary needs an account.
    void addToDictionary(const std::string& word);
    // Restarts the check of the focused field.
    platform::runtime::Task<void> recheckFocusedField();
    // The shown proposal whose element location is nearest to `location`;
    // the earliest shown one on a tie.
    std::optional<CorrectionProposal> closestProposal(std::int64_t location) const;

    bool isApplyingInProgress() const { return isApplyingInProgress_; }

private:
    class ApplyingGuard;
    struct PassOutcome;

    TextReplacer& replacer(const std::string& bundleID);
    platform::runtime::Task<PassOutcome> applyAllFixesPass(std::optional<std::int64_t> lastAppliedLocation);
    // Starts the check and waits for its end; false when none could start.
    platform::runtime::Task<bool> checkTextAndWait(std::optional<std::string> bundleID);
    platform::runtime::Task<void> startCheck(std::optional<std::string> bundleID);
    // Runs `call` (when set) on the engine's executor, then closes the card and re-checks.
    platform::runtime::Task<void> runEngineCall(std::function<platform::runtime::Task<void>()> call);
    std::optional<std::string> focusedBundleID() const;
    void closeCard();
    // Adds `count` to the stored number of applied suggestions.
    void addAppliedSuggestions(std::int64_t count);
    void didReplace();

    platform::foundation::Logger log_;
    Checker& checker_;
    ProposalCardState& proposalCardState_;
    AXMonitor& axMonitor_;
    KeyInputManager& keyInputManager_;
    MatchNavigationHelper& matchNavigationHelper_;
    ObservableAccountStatus& account_;
    std::unique_ptr<TextReplacer> electronTextReplacer_;
    std::unique_ptr<TextReplacer> axTextReplacer_;
    bool isApplyingInProgress_ = false;
    // The tasks ignore and add-to-dictionary start.
    platform::runtime::TaskSet engineCalls_;
};

}  // namespace Scribora

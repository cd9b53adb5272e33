#pragma once

// The checker of the focused text field: what the current check parsed and
// split into sentences, and the text and screen rectangles of those
// sentences. Main thread only.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/ParsedTree.hpp"
#include "ContentParser/ParserChoice.hpp"
#include "MXCore/EngineResults.hpp"
#include "MXCore/ParaphrasingLanguage.hpp"
#include "MXCore/TextError.hpp"
#include "Scribora/checking/CheckerStatus.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/CheckingPauseState.hpp"
#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "Scribora/proposal-cards/ParaphrasingProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/runtime/TaskSet.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Scribora {

class MXCoreTextFields;

class Checker : public platform::reactive::ObservableObject {
public:
    using Rect = platform::accessibility::Rect;
    using Status = CheckerStatus;
    using ProposalCounts = Scribora::ProposalCounts;

    // Created on first use and kept until the process ends.
    static Checker& shared();
    // Checks through `textFields` and follows nothing (tests).
    explicit Checker(MXCoreTextFields& textFields);
    ~Checker() override;
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    // ---- published state -----------------------------------------------------
    // Blocked until the first focus is checked.
    platform::reactive::Published<Status> status{*this, Status::blocked()};
    platform::reactive::Published<CheckingPauseState> checkingPauseState{*this, CheckingPauseState::notPaused()};
    // The language of the focused text: the user's variant of the engine's language.
    platform::reactive::Published<std::optional<SupportedLanguageVariant>> language{*this, std::nullopt};
    platform::reactive::Published<bool> isLanguageForced{*this, false};
    // Corrections of premium rules the account cannot use: counted, never underlined.
    platform::reactive::Published<std::vector<CorrectionProposal>> paywalledProposals{*this, {}};

    // The corrections shown for the focused field, in the checker's order.
    platform::reactive::Published<std::vector<CorrectionProposal>> correctionProposals{*this, {}};
    // The engine's errors of the last check of the focused field.
    std::vector<MXCore::TextError> coreProposals;
    // The errors a single apply has just written; later processing leaves
    // them out until the re-check no longer reports them.
    std::vector<MXCore::TextError> appliedProposals;

    // The parsed text of the current check; none before the first.
    std::optional<ContentParser::ParsedTree> parsedTree;
    // The sentences of the checked text, in text order.
    platform::reactive::Published<std::vector<SentenceRangeRef>> sentenceRanges{*this, {}};

    // The sentence's global screen rectangles (top-left origin), one per
    // visual line of each visible text part of the current check that its
    // range touches; none, with an error line, when no check is current or
    // no part of the sentence is visible.
    std::vector<Rect> boundsForSentenceRange(const SentenceRange& sentenceRange) const;

    // The sentence's text cut by UTF-16 offsets from the current check's parsed
    // text, on the main loop; none without a check, for a negative location,
    // an empty range or one that ends beyond the text.
    platform::runtime::Task<std::optional<std::u16string>> textForSentenceRange(SentenceRangeRef sentenceRange) const;

    // The part of the current parsed tree whose parsed range holds the start
    // of the engine's match; none, with an error line, when no part does.
    std::optional<ContentParser::TextPart> textPartForCoreProposal(const MXCore::TextError& match) const;

    // The whole text of the focused Mail message: the web area holding the
    // focused element (itself or its nearest ancestor), else its first web-area
    // descendant, read through text markers (empty when unreadable). None for
    // another application, without a focus element or without a web area.
    std::optional<std::u16string> getFullText(const std::string& fromApp) const;

    // ---- parsers ---------------------------------------------------------------
    // Inline: nothing; block: a line feed; inline-block and placeholder: U+2063.
    const ContentParser::TextPartSeparators defaultSeparators;
    // Made on first use with the default separators and kept.
    ContentParser::AXContentParser& parser(ContentParser::ParserKind kind);
    ContentParser::AXContentParser& slackParser() { return parser(ContentParser::ParserKind::slack); }

    // ---- the gate --------------------------------------------------------------
    // Whether the focused application may be checked now; a timed pause that
    // has run out is ended first.
    bool isCheckingEnabledForFocusedApp();
    // The same for a given focus (a monitor of one's own).
    bool isCheckingEnabled(const std::optional<AXMonitor::Focus>& focus);
    // Empties the proposal lists and sentence ranges, publishing only what
    // changes; a card showing one of them closes. The parsed tree stays.
    void clearProposals();
    // Pausing clears the proposals and pauses until `until` (or until resumed).
    void setCheckingPaused(bool paused, std::optional<platform::runtime::WallTime> until);

    // ---- checks ----------------------------------------------------------------
    // Reads the focused field with the application's parser and checks it.
    // With `sendToServer` false an unchanged text is not checked again: the
    // field's last errors are placed in the fresh tree.
    platform::runtime::Task<void> loadProposals(bool sendToServer, std::optional<std::string> activeAppID);
    // Places the last errors in the stored tree again, publishing the
    // corrections only when they moved, and fresh sentence ranges.
    void recalculatePositions(const std::optional<std::string>& activeAppID);
    // Re-sets the open card to the fresh proposal or sentences it shows, or
    // closes it when they are gone.
    void updateActiveItem(const std::vector<CorrectionProposal>& from, const std::vector<SentenceRangeRef>& in,
                          const std::optional<std::string>& activeAppID);

    // ---- reading results ---------------------------------------------------------
    std::optional<CorrectionProposal> correctionProposal(const std::string& withID) const;
    // The available and the premium-only corrections inside the range; zero
    // unless the status is proposals.
    std::pair<ProposalCounts, ProposalCounts> proposalCounts(const SentenceRange& in) const;

    // A paraphrase of `text` by the engine text field of the focused element.
    platform::runtime::Task<ParaphrasingProposal> getParaphrasingProposal(
        std::u16string text, MXCore::ParaphrasingLanguage language, ParaphrasingMode mode, std::string activeApp,
        std::optional<platform::foundation::Uuid> submissionID);

    // Follows the focus, text changes, the permission, the blocked list and
    // the pause, starting and gating checks; the application's start-up calls
    // it once on the shared checker.
    void startObserving();
    // Ends what startObserving began.
    void stopObserving();

    // The number of checks that asked the engine (tests and diagnostics).
    int engineCheckCount() const { return engineCheckCount_; }

private:
    struct Placed;
    void focusDidChange(const std::optional<AXMonitor::Focus>& focus);
    // Checks the focused application, or applies the gate's status at once.
    void checkFocusedApp(const std::optional<AXMonitor::Focus>& focus);
    void applyGateStatus(const std::optional<AXMonitor::Focus>& focus);
    void startCheck(const std::optional<std::string>& bundleID);

    ContentParser::ParsedTree parse(const AXMonitor::Focus& focus, const std::string& appID);
    platform::runtime::Task<void> runCheck(std::uint64_t generation, bool sendToServer, std::string appID,
                                           AXMonitor::Focus focus);
    Placed place(const std::vector<MXCore::TextError>& errors, const ContentParser::ParsedTree& tree) const;
    void publishPlaced(Placed placed);
    static std::vector<SentenceRangeRef> sentenceRangesFor(const std::vector<MXCore::TextOffset>& offsets);
    bool isSuperseded(std::uint64_t generation) const { return generation != generation_; }
    void fail(const MXCore::TextFieldError& error);
    // While a failure that is not the engine's is handled: logs its kind, clears, sets the error.
    void failUnexpectedly();
    // Every gate transition and new element: the running check publishes nothing.
    void supersedeRunningCheck() { ++generation_; }

    platform::foundation::Logger log_;
    MXCoreTextFields& textFields_;
    std::map<ContentParser::ParserKind, std::unique_ptr<ContentParser::AXContentParser>> parsers_;
    // Raised by every check and gate transition; a check whose number is no
    // longer current publishes nothing. Read on the engine's executor too.
    std::atomic<std::uint64_t> generation_ = 0;
    int engineCheckCount_ = 0;
    platform::reactive::CancellableSet cancellables_;
    platform::runtime::TaskSet tasks_;
};

}  // namespace Scribora

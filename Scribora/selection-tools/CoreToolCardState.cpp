/*
 * Holds the result handling that tool cards share: publishing a status, writing a proposal into
 * the text and copying it. Both user actions start from the proposal inside the current status and
 * log an error and stop if there is none. Each sends its event while the active proposal is still
 * in place, because the event hooks may read it.
 */
#include "Scribora/selection-tools/CoreToolCardState.hpp"

#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

CoreToolCardState::CoreToolCardState(foundation::Logger log, const char* statusLogFormat)
    : log_(std::move(log)), statusLogFormat_(statusLogFormat) {}

CoreToolCardState::~CoreToolCardState() { log_.info("%s", "deinit"); }

void CoreToolCardState::setStatus(CoreToolStatus value) {
    // Taken first, because the move on the next line leaves value without usable contents.
    const std::string description = value.description();
    status = std::move(value);
    log_.debug(statusLogFormat_, description);
}

namespace {

// A free coroutine with parameters by value: its frame owns the texts and the logger, so the write
// can finish even if the card state is destroyed meanwhile.
runtime::Task<void> writeSuggestion(foundation::Logger log, std::u16string suggestion, std::u16string inputText,
                                    ContentParser::NSRange range) {
    auto applying = CorrectionHelper::shared().apply(std::move(suggestion), std::move(inputText), range);
    const CorrectionResult result = co_await applying;
    if (result.isSuccess()) {
        log.info("%s > applied translation replacements successfully", "applySuggestion()");
    } else {
        log.error("%s > failed to apply translation replacements: %{public}s", "applySuggestion()",
                  result.error()->description());
    }
}

}  // namespace

void CoreToolCardState::applySuggestion() {
    const auto combined = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    // Points into the published status, so it holds only until the next setStatus. The spawned
    // closure therefore takes converted copies of both texts.
    const auto* proposal = status->proposalValue();
    if (!proposal || !combined) {
        log_.error("%s > no text to apply", "applySuggestion()");
        return;
    }
    trackAppliedSuggestion();
    (void)runtime::spawn(runtime::Executor::main(),
                         [log = log_, suggestion = foundation::toUtf16(proposal->suggestion),
                          input = foundation::toUtf16(proposal->inputText), range = combined->range] {
                             return writeSuggestion(log, suggestion, input, range);
                         });
}

void CoreToolCardState::copySuggestionToClipboard() {
    const auto* proposal = status->proposalValue();
    if (!proposal) {
        log_.error("%s > suggestion text is nil", "copySuggestionToClipboard()");
        return;
    }
    auto& pasteboard = platform::appkit::Pasteboard::general();
    pasteboard.clearContents();
    pasteboard.setString(proposal->suggestion);
    // Must come before the active proposal is reset below, or a hook that reads the proposal would
    // find no sentences.
    trackCopiedSuggestion();
    auto& cardState = ProposalCardState::shared();
    // A proposal that is already none is left alone, which avoids a needless assignment to the
    // published value.
    if (!cardState.activeProposal->isNone()) cardState.activeProposal = ProposalCardState::ActiveProposal::none();
}

}  // namespace Scribora

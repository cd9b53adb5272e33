/*
 * Opens the tools card for a range of the parsed text. It scrolls the range into view, matches it
 * to the checker's sentences, passes them to ProposalCardState as content, then has
 * ProposalCardController place the panel and bring it forward. The steps must run in that order,
 * because the position comes from sentence bounds read after the scroll.
 */
#include "Scribora/selection-tools/CoreToolsController.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/MatchNavigationHelper.hpp"
#include "Scribora/focus-tracking/SentenceRangeSelection.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

#include <string>

namespace Scribora {

namespace {

constexpr const char* kShowCoreToolsMenu = "showCoreToolsMenu(selectedRange:)";

std::string describeRange(const platform::foundation::TextRange& range) {
    return "{" + std::to_string(range.location) + ", " + std::to_string(range.length) + "}";
}

}  // namespace

CoreToolsController& CoreToolsController::shared() {
    static CoreToolsController instance;
    return instance;
}

CoreToolsController::CoreToolsController() : log_(appLogger("CoreToolsController")) {}

// Uses the same overlap test and tolerance as showCoreToolsMenu, so both agree on which selections
// touch a sentence.
bool CoreToolsController::areCoreToolsAvailable() {
    const auto selection = UserSelectionHelper::shared().calculateCurrentParsedSelection();
    if (!selection) return false;
    return !sentenceRangesOverlapping(selection->range, Checker::shared().sentenceRanges.get(), kSentenceTolerance).empty();
}

platform::runtime::Task<void> CoreToolsController::showCoreToolsMenu(
    std::optional<platform::foundation::TextRange> selectedRange) {
    std::optional<platform::foundation::TextRange> range = selectedRange;
    // A range from the caller wins; the current selection is calculated only when none was given.
    if (!range) {
        if (const auto selection = UserSelectionHelper::shared().calculateCurrentParsedSelection()) range = selection->range;
    }
    if (!range) {
        log_.error("🃏 %{public}s > no selection", kShowCoreToolsMenu);
        co_return;
    }
    auto scrolled = MatchNavigationHelper::shared().scrollToParsedTextLocation(range->location, range->length, std::nullopt, false);
    co_await scrolled;

    // Read after the wait, so sentences the checker changed during the scroll are taken as they
    // now stand.
    const auto sentences = sentenceRangesOverlapping(*range, Checker::shared().sentenceRanges.get(), kSentenceTolerance);
    auto& cards = ProposalCardState::shared();
    if (sentences.empty()) {
        log_.error("🃏 %{public}s > no sentence ranges found in selection %{public}s", kShowCoreToolsMenu, describeRange(*range).c_str());
        if (!cards.activeProposal->isNone()) cards.activeProposal = ProposalCardState::ActiveProposal::none();
        co_return;
    }
    // The card hangs at the first and the last sentence (the same one for one).
    std::vector<ProposalCardController::TextRect> anchor = sentences.front()->bounds();
    const auto& last = sentences.back()->bounds();
    // Two boxes for the first sentence and one for the last give three. A single sentence with two
    // boxes gives four, each box twice.
    anchor.insert(anchor.end(), last.begin(), last.end());
    cards.showCoreToolsMenu(sentences);
    auto& controller = ProposalCardController::shared();
    controller.updateCardPosition(anchor, true);
    // The panel never becomes key: it only comes to the front.
    if (controller.window.canBecomeKeyWindow()) controller.window.makeKeyAndOrderFront();
    else controller.window.orderFront();
}

}  // namespace Scribora

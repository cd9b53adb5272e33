/*
 * Connects the cards' five entries to CorrectionHelper. The process has one set, connected when
 * first asked for; code that swaps an entry for its own calls reset() to restore all five.
 */
#include "Scribora/proposal-cards/CorrectionActions.hpp"

#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "platform/foundation/Text.hpp"

namespace Scribora {

CorrectionActions& CorrectionActions::shared() {
    // Connected before the static is ready, so no caller of shared() meets an empty std::function,
    // which throws std::bad_function_call when called.
    static CorrectionActions actions = [] {
        CorrectionActions connected;
        connected.reset();
        return connected;
    }();
    return actions;
}

void CorrectionActions::reset() {
    // The helper is made on first use, not when the cards are.
    apply = [](const CorrectionProposal& proposal, const std::string& replacement) {
        return CorrectionHelper::shared().apply(proposal, platform::foundation::toUtf16(replacement));
    };
    ignore = [](const CorrectionProposal& proposal) { CorrectionHelper::shared().ignore(proposal); };
    addToDictionary = [](const std::string& word) { CorrectionHelper::shared().addToDictionary(word); };
    recheckFocusedField = [] { return CorrectionHelper::shared().recheckFocusedField(); };
    closestProposal = [](std::int64_t location) { return CorrectionHelper::shared().closestProposal(location); };
}

}  // namespace Scribora

#pragma once

// What the proposal cards ask of text insertion: write a replacement, ignore
// a rule, add a word to the dictionary, check the field again, and find the
// correction nearest to the caret. Each entry calls CorrectionHelper::shared()
// (apply(correctionProposal:replacement:), ignore(_:), addToDictionary(_:),
// recheckFocusedField(), closestProposal(to:)); tests script them.

#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Scribora {

struct CorrectionActions {
    std::function<platform::runtime::Task<void>(const CorrectionProposal&, const std::string& replacement)> apply;
    std::function<void(const CorrectionProposal&)> ignore;
    std::function<void(const std::string& word)> addToDictionary;
    std::function<platform::runtime::Task<void>()> recheckFocusedField;
    std::function<std::optional<CorrectionProposal>(std::int64_t selectionLocation)> closestProposal;

    // The process's entries, connected to text insertion.
    static CorrectionActions& shared();
    // Puts back the entries that call text insertion.
    void reset();
};

}  // namespace Scribora

/*
 * Builds the status values through named factories, so a payload is filled in just where its case
 * calls for it, and reads them back by switching on that case. The description and the comparison
 * dereference the error without a check; they rely on the error factory being what creates that
 * case.
 */
#include "Scribora/checking/CheckerStatus.hpp"

namespace Scribora {

// Listing all the types without a default lets the compiler warn when a new one has no counter.
// Adding style, picky and spelling gives style 1, other 2, total 3.
void ProposalCounts::add(RuleType type) {
    switch (type.value()) {
    case RuleType::style: ++style; break;
    case RuleType::punctuation: ++punctuation; break;
    case RuleType::grammar: ++grammar; break;
    case RuleType::recommendation: ++recommendations; break;
    case RuleType::spelling:
    case RuleType::picky:
    case RuleType::paraphrase: ++other; break;
    }
}

CheckerStatus CheckerStatus::proposals(ProposalCounts available, ProposalCounts paywalled) {
    CheckerStatus status(Case::proposals);
    status.available_ = available;
    status.paywalled_ = paywalled;
    return status;
}

CheckerStatus CheckerStatus::error(MXCore::TextFieldError error) {
    CheckerStatus status(Case::error);
    status.error_ = std::move(error);
    return status;
}

std::string CheckerStatus::description() const {
    switch (case_) {
    case Case::proposals: return "Matches";
    case Case::error: return "Error: " + error_->description();
    case Case::checking: return "Checking";
    case Case::sentenceSplittingDone: return "Sentence Splitting Done, still Checking";
    case Case::blocked: return "Blocked";
    case Case::appDisabled: return "Disabled";
    case Case::done: return "Done";
    }
    return {};
}

bool operator==(const CheckerStatus& a, const CheckerStatus& b) {
    if (a.case_ != b.case_) return false;
    if (a.case_ == CheckerStatus::Case::proposals) return a.available_ == b.available_ && a.paywalled_ == b.paywalled_;
    // Compares the errors themselves, since comparing the optionals' addresses or the case alone
    // would treat two different failures as the same status.
    if (a.case_ == CheckerStatus::Case::error) return *a.error_ == *b.error_;
    return true;
}

}  // namespace Scribora

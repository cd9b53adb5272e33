#pragma once

// What the checker says about the focused field: its status and the counts of
// corrections by kind that a status with proposals carries.

#include "MXCore/TextFieldError.hpp"
#include "Scribora/checking/RuleType.hpp"

#include <optional>
#include <string>

namespace Scribora {

// Corrections counted by kind; spelling, picky and paraphrase fall in `other`.
struct ProposalCounts {
    int style = 0;
    int punctuation = 0;
    int grammar = 0;
    int recommendations = 0;
    int other = 0;

    void add(RuleType type);
    int total() const { return style + punctuation + grammar + recommendations + other; }
    friend bool operator==(const ProposalCounts&, const ProposalCounts&) = default;
};

class CheckerStatus {
public:
    enum class Case { proposals, error, checking, sentenceSplittingDone, blocked, appDisabled, done };

    static CheckerStatus proposals(ProposalCounts available, ProposalCounts paywalled);
    static CheckerStatus error(MXCore::TextFieldError error);
    static CheckerStatus checking() { return CheckerStatus(Case::checking); }
    static CheckerStatus sentenceSplittingDone() { return CheckerStatus(Case::sentenceSplittingDone); }
    static CheckerStatus blocked() { return CheckerStatus(Case::blocked); }
    static CheckerStatus appDisabled() { return CheckerStatus(Case::appDisabled); }
    static CheckerStatus done() { return CheckerStatus(Case::done); }

    Case kind() const { return case_; }
    bool is(Case kind) const { return case_ == kind; }
    // The payloads of `proposals`; zero counts for the other cases.
    const ProposalCounts& available() const { return available_; }
    const ProposalCounts& paywalled() const { return paywalled_; }
    // The payload of `error`; none for the other cases.
    const std::optional<MXCore::TextFieldError>& textFieldError() const { return error_; }

    // "Matches", "Error: " and the error, "Checking", "Sentence Splitting
    // Done, still Checking", "Blocked", "Disabled", "Done".
    std::string description() const;

    // Same case and, for the cases with payloads, equal payloads.
    friend bool operator==(const CheckerStatus& a, const CheckerStatus& b);

private:
    explicit CheckerStatus(Case kind) : case_(kind) {}

    Case case_;
    ProposalCounts available_;
    ProposalCounts paywalled_;
    std::optional<MXCore::TextFieldError> error_;
};

}  // namespace Scribora

#pragma once

// Why writing a correction into the focused application did not happen, and
// the outcome value of a range replacement.

#include <optional>
#include <string>

namespace Scribora {

class CorrectionError {
public:
    enum class Kind { textReplacementFailed, invalidFocus, alreadyInProgress };

    // The replacement was refused or went wrong; `reason` says why.
    static CorrectionError textReplacementFailed(std::string reason) {
        return CorrectionError(Kind::textReplacementFailed, std::move(reason));
    }
    static CorrectionError invalidFocus() { return CorrectionError(Kind::invalidFocus, {}); }
    static CorrectionError alreadyInProgress() { return CorrectionError(Kind::alreadyInProgress, {}); }

    Kind kind() const { return kind_; }
    // The reason a text replacement failed; empty for the other kinds.
    const std::string& reason() const { return reason_; }
    std::string description() const;

    friend bool operator==(const CorrectionError&, const CorrectionError&) = default;

private:
    CorrectionError(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}
    Kind kind_;
    std::string reason_;
};

// Success, or the failure with its error.
class CorrectionResult {
public:
    static CorrectionResult success() { return CorrectionResult(std::nullopt); }
    static CorrectionResult failure(CorrectionError error) { return CorrectionResult(std::move(error)); }
    bool isSuccess() const { return !error_; }
    const std::optional<CorrectionError>& error() const { return error_; }
    friend bool operator==(const CorrectionResult&, const CorrectionResult&) = default;

private:
    explicit CorrectionResult(std::optional<CorrectionError> error) : error_(std::move(error)) {}
    std::optional<CorrectionError> error_;
};

}  // namespace Scribora

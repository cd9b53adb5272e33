#pragma once

// Writing a replacement into another application's text element: select the
// range, then put the replacement over the selection (a Delete press for an
// empty one, the pasteboard for a long or special one, typed key events
// otherwise). Outcomes are values, never thrown.

#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/runtime/Task.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

enum class ReplacerError {
    parentNotFound,
    roleNotFound,
    selectedTextNotFound,
    proposalTextPartNotFound,
    selectedTextValidationFailed,
};

std::string description(ReplacerError error);

// A replacer's error as the report-and-log routine takes it.
class ReplacerFailure final : public std::exception {
public:
    explicit ReplacerFailure(std::string description) : description_(std::move(description)) {}
    explicit ReplacerFailure(ReplacerError error) : description_(description(error)) {}
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::string description_;
};

// Success, or the failure with its error.
class ReplacementResult {
public:
    static ReplacementResult success() { return ReplacementResult(std::nullopt); }
    static ReplacementResult failure(ReplacerError error) { return ReplacementResult(error); }
    bool isSuccess() const { return !error_; }
    std::optional<ReplacerError> error() const { return error_; }
    friend bool operator==(const ReplacementResult&, const ReplacementResult&) = default;

private:
    explicit ReplacementResult(std::optional<ReplacerError> error) : error_(error) {}
    std::optional<ReplacerError> error_;
};

// Replacements of 141 characters or more go through the pasteboard.
inline constexpr std::size_t kMaxTypedCharacters = 140;

class TextReplacer {
public:
    using AXUIElement = platform::accessibility::AXUIElement;
    virtual ~TextReplacer() = default;

    // Replaces the element range `range` (UTF-16 units), whose text should be
    // `text`, by `replacement`.
    virtual platform::runtime::Task<ReplacementResult> replace(std::u16string text, ContentParser::NSRange range,
                                                               std::u16string replacement, AXUIElement element,
                                                               std::string app, bool validateSelection,
                                                               std::optional<CorrectionProposal> proposal) = 0;
    // Replaces the proposal's text by `replacement`.
    virtual platform::runtime::Task<ReplacementResult> replace(CorrectionProposal proposal, std::u16string replacement,
                                                               AXUIElement element, std::string app,
                                                               bool validateSelection) = 0;

    // Where the proposal lies in `element`: none without a text part.
    static std::optional<ContentParser::NSRange> elementRange(const CorrectionProposal& proposal,
                                                              const AXUIElement& element);
};

// The applications built on a web runtime, which get ElectronTextReplacer.
bool isWebRuntimeApplication(std::string_view bundleID);

}  // namespace Scribora

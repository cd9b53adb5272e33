#pragma once

// One correction of the checked text, made from one match of the engine and
// located in the parsed text of the focused editor. Its rectangles are those
// of the moment it was made, so a correction whose text moved on screen is
// another value than its earlier copy.

#include "ContentParser/TextPart.hpp"
#include "MXCore/CheckerRule.hpp"
#include "MXCore/CoreReplacementProposal.hpp"
#include "MXCore/TextError.hpp"
#include "Scribora/checking/RuleType.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

struct CorrectionProposal {
    using Rect = platform::accessibility::Rect;

    // The engine match's identifier; the identity in lists.
    std::string id;
    std::optional<std::string> ruleId;
    RuleType type = RuleType::grammar;
    std::string title;
    std::string message;
    // From the start of the text part's parsed range.
    std::int64_t locationInElement = 0;
    // In the focused element's text.
    std::int64_t absoluteElementLocation = 0;
    std::int64_t totalElementLength = 0;
    std::string text;
    std::vector<MXCore::CoreReplacementProposal> replacements;
    std::string contextPhrase;
    bool isPicky = false;
    // The part in which the match starts.
    std::optional<ContentParser::TextPart> textPart;
    // Global screen rectangles (top-left origin), in multiples of 0.5.
    std::vector<Rect> bounds;
    std::optional<std::string> moreInfoURL;
    // As the engine reports it.
    ContentParser::NSRange parsedRange{0, 0};
    std::optional<MXCore::TextError> coreProposal;
    std::optional<std::string> categoryName;
    std::vector<MXCore::TextDiff> textDiffs;
    bool isAtEndOfBlock = false;

    // Every field, in order.
    friend bool operator==(const CorrectionProposal&, const CorrectionProposal&) = default;

    // The debug text of logs; it holds the user's text, so log it only as a
    // private argument.
    std::string description() const;
};

}  // namespace Scribora

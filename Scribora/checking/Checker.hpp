#pragma once

// The checker of the focused text field: what the current check parsed and
// split into sentences, and the text and screen rectangles of those
// sentences. Main thread only.

#include "ContentParser/ParsedTree.hpp"
#include "MXCore/TextError.hpp"
#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class Checker : public platform::reactive::ObservableObject {
public:
    using Rect = platform::accessibility::Rect;

    // Created on first use and kept until the process ends.
    static Checker& shared();
    Checker();
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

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

private:
    platform::foundation::Logger log_;
};

}  // namespace Scribora

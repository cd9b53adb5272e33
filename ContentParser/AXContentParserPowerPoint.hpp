#pragma once

// The parser of a presentation slide: a layout area whose children are the
// slide's text boxes, each holding a text area with its own text. Every text
// box becomes an auxiliary group of one part, its element range counted in
// its own text area. No application picks it by bundle identifier.

#include "ContentParser/AXContentParser.hpp"
#include "platform/foundation/Logger.hpp"

#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserPowerPoint final : public AXContentParser {
public:
    explicit AXContentParserPowerPoint(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // The slide that holds `element`; empty when the parse's task is cancelled.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;
    ParsedTree::Page parseSlide(const AXUIElement& element) const;

private:
    platform::foundation::Logger log_;
    TextPartSeparators textPartSeparators_;
};

}  // namespace ContentParser

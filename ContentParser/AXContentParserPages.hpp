#pragma once

// The parser of Pages documents. The body is one text storage shared by the
// text areas of the page elements, each showing its own share of it; the page
// elements present need not cover the whole body. Every page element becomes
// a tree page whose main part is its share, with text boxes, further text
// areas and table cells as auxiliary groups; the body before the first share
// and after the last becomes hidden parts, so that element offsets are
// offsets into the whole body.

#include "ContentParser/AXContentParser.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Regex.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserPages final : public AXContentParser {
public:
    explicit AXContentParserPages(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // The pages of the layout area that holds `element`; `existingTextParts` is not used.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;
    // The pages of a layout area.
    std::vector<ParsedTree::Page> parseTree(const AXUIElement& layoutArea) const;
    // One page element; `textValue` is the body text (the main text area's
    // value when none is given). The type is not used.
    ParsedTree::Page parseSingle(const AXUIElement& element, const std::optional<ParsedTree::Page>& previous,
                                 const std::optional<std::u16string>& textValue,
                                 std::optional<TextPartType> type) override;

private:
    // The page rule; the body is only looked at, never copied (every page shows all of it).
    ParsedTree::Page page(const AXUIElement& element, const ParsedTree::Page* previous,
                          std::optional<std::u16string_view> body) const;
    // The body outside the laid-out pages: kept on the element side, not shown.
    ParsedTree::Page hiddenPage(const AXUIElement& textArea, std::u16string text, std::int64_t location,
                                TextPartType type) const;
    TextPart auxiliaryPart(const AXUIElement& textArea) const;
    std::vector<TextPart> tableParts(const AXUIElement& table) const;
    std::u16string cleaned(std::u16string_view text) const;

    platform::foundation::Logger log_;
    platform::foundation::Regex lineBreaksRegex_;
    TextPartSeparators textPartSeparators_;
};

}  // namespace ContentParser

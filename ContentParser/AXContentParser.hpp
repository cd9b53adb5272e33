#pragma once

// The interface of every content parser: it turns the focused editor of
// another application into a parsed text tree whose offsets map back to the
// element. A parser is made once with its separators and asked for a tree each
// time the focused text has to be read; parsing never changes the element.

#include "ContentParser/ParsedTree.hpp"
#include "ContentParser/TextPart.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParser {
public:
    virtual ~AXContentParser() = default;

    virtual const TextPartSeparators& textPartSeparators() const = 0;
    virtual ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                                 const std::vector<TextPart>& existingTextParts) = 0;
    // By default a new empty page.
    virtual ParsedTree::Page parseSingle(const AXUIElement& element, const std::optional<ParsedTree::Page>& previous,
                                         const std::optional<std::u16string>& textValue,
                                         std::optional<TextPartType> type);
    // The end of the element range of the last part; 0 for none.
    virtual std::int64_t nextElementLocation(const std::vector<TextPart>& parts) const;
    // The end of the parsed range of the last part; 0 for none.
    virtual std::int64_t nextParsedLocation(const std::vector<TextPart>& parts) const;
};

}  // namespace ContentParser

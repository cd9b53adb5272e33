#include "ContentParser/AXContentParser.hpp"

namespace ContentParser {

ParsedTree::Page AXContentParser::parseSingle(const AXUIElement&, const std::optional<ParsedTree::Page>&,
                                              const std::optional<std::u16string>&, std::optional<TextPartType>) {
    return ParsedTree::Page{};
}

std::int64_t AXContentParser::nextElementLocation(const std::vector<TextPart>& parts) const {
    return parts.empty() ? 0 : parts.back().elementRange.end();
}

std::int64_t AXContentParser::nextParsedLocation(const std::vector<TextPart>& parts) const {
    return parts.empty() ? 0 : parts.back().parsedRange.end();
}

}  // namespace ContentParser

#include "ContentParser/AXContentParserOutlook.hpp"

#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

AXContentParserOutlook::AXContentParserOutlook(TextPartSeparators textPartSeparators)
    : textPartSeparators_(std::move(textPartSeparators)),
      supportedRoles_{roles::textArea, roles::textField, roles::staticText, roles::group, roles::table, roles::cell,
                      roles::row,      roles::list,      roles::link,       roles::heading, roles::image} {}

ParsedTree AXContentParserOutlook::parseTree(const AXUIElement& element, std::string_view, const std::vector<TextPart>&) {
    return ParsedTree(parse(element, {}), {}, {});
}

std::vector<TextPart> AXContentParserOutlook::parse(const AXUIElement& element, std::vector<TextPart> textParts) const {
    const auto role = ax::role(element);
    if (!supportedRoles_.contains(role.value_or("nil"))) return textParts;
    std::u16string body = replyBodyHelper_.replyBody(ax::stringValue(element));
    textParts.emplace_back(element, std::move(body), std::nullopt, nextElementLocation(textParts),
                           nextParsedLocation(textParts), role, TextPartType::inline_, textPartSeparators_);
    return textParts;
}

}  // namespace ContentParser

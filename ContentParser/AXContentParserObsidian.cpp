#include "ContentParser/AXContentParserObsidian.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "ContentParser/DomMarkers.hpp"
#include "ContentParser/EmptyGroup.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

#include <algorithm>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

namespace {

constexpr const char* kObsidianParseSignature = "parseTree(of:appIdentifier:existingTextParts:)";
// Markup that a widget stands for in the element's text: "- " and its blank
// around a bullet, "# " before a heading, the rule's own line break.
constexpr std::int64_t kBulletMarkup = 3;
constexpr std::int64_t kHeadingMarkup = 2;
constexpr std::int64_t kRuleMarkup = 1;

const std::vector<std::string> kLineMarkers = {std::string(ax::AXAttributes::domClassList),
                                               std::string(ax::AXAttributes::blockQuoteLevel), "AXSubrole"};

std::u16string firstTextValue(const AXUIElement& element) {
    const auto text = ax::firstDescendant(element, roles::staticText);
    return text ? ax::stringValue(*text) : std::u16string();
}

}  // namespace

AXContentParserObsidian::AXContentParserObsidian(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserObsidian"),
      textPartSeparators_(std::move(textPartSeparators)),
      supportedRoles_{roles::webArea, roles::textArea, roles::textField, roles::staticText, roles::group,
                      roles::list,    roles::link,     roles::heading,   roles::image} {}

ParsedTree AXContentParserObsidian::parseTree(const AXUIElement& element, std::string_view,
                                              const std::vector<TextPart>&) {
    const auto role = ax::role(element);
    if (role != roles::textArea) {
        log_.error("❌ %s > unsupported element %{public}s", kObsidianParseSignature, role.value_or("nil"));
        return ParsedTree();
    }
    std::vector<TextPart> parts;
    for (const AXUIElement& line : ax::children(element)) {
        const auto [lineRole, children] = ax::roleAndChildren(line);
        if (!lineRole || !supportedRoles_.contains(*lineRole)) continue;
        const auto splitter = children.size() == 2
                                  ? std::find_if(children.begin(), children.end(),
                                                 [](const AXUIElement& child) { return ax::hasRole(child, roles::splitter); })
                                  : children.end();
        if (isListLine(*lineRole, children)) {
            addPlaceholder(children[1], kBulletMarkup, parts);
            parseTextLine(std::vector<AXUIElement>(children.begin() + 3, children.end()), line, parts);
        } else if (splitter != children.end()) {
            addPlaceholder(*splitter, kRuleMarkup, parts);
        } else if (const auto table = ax::firstDescendant(line, roles::table)) {
            addTable(*table, parts);
        } else if (*lineRole == roles::group) {
            parseTextLine(children, line, parts);
        } else {
            log_.error("%s > unexpected element %{public}s", kObsidianParseSignature, *lineRole);
        }
    }
    return ParsedTree(std::move(parts), {}, {});
}

// A dash or star between two groups of the zero-width space, then the item.
bool AXContentParserObsidian::isListLine(std::string_view role, const std::vector<AXUIElement>& children) const {
    if (role != roles::group || children.size() < 3) return false;
    if (!ax::hasRole(children[0], roles::group) || !ax::hasRole(children[1], roles::staticText) ||
        !ax::hasRole(children[2], roles::group)) {
        return false;
    }
    if (firstTextValue(children[0]) != zeroWidthSpace || firstTextValue(children[2]) != zeroWidthSpace) return false;
    const std::u16string bullet = ax::stringValue(children[1]);
    return bullet == u"-" || bullet == u"*";
}

void AXContentParserObsidian::parseTextLine(const std::vector<AXUIElement>& elements, const AXUIElement& lineGroup,
                                            std::vector<TextPart>& textParts) const {
    if (elements.empty() || (elements.size() == 1 && isEmptyGroup(elements.front()))) {
        textParts.emplace_back(lineGroup, u"\n", std::nullopt, nextElementLocation(textParts),
                               nextParsedLocation(textParts), std::nullopt, TextPartType::block, textPartSeparators_);
        if (elements.empty()) return;
    }
    const DomMarkers line = domMarkers(lineGroup, kLineMarkers);
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const AXUIElement& child = elements[index];
        const auto role = ax::role(child);
        if (!role) continue;
        const bool last = index + 1 == elements.size();
        const auto keptOut = codeOrQuoteType(line, child);
        if (*role == roles::link) {
            const auto texts = ax::allDescendants(child, roles::staticText, 2);
            for (std::size_t piece = 0; piece < texts.size(); ++piece) {
                const TextPartType ending = piece + 1 < texts.size() ? TextPartType::inline_
                                            : last                   ? TextPartType::block
                                                                     : TextPartType::inlineBlock;
                addStaticText(texts[piece], keptOut.value_or(ending), keptOut.has_value(), textParts);
            }
        } else if (*role == roles::group) {
            const auto text = ax::firstDescendant(child, roles::staticText);
            if (!text) return;  // the rest of the line is not read
            const TextPartType type = keptOut.value_or(last ? TextPartType::block : TextPartType::inline_);
            std::u16string value = ax::stringValue(*text);
            const bool isHeadline = value == zeroWidthSpace && ax::firstDescendant(child, roles::image).has_value();
            log_.debug("%s > isHeadline: %{bool}d", "parseTextLine(elements:lineGroup:textParts:)", isHeadline);
            if (isHeadline) {
                textParts.emplace_back(*text, u"", u"", nextElementLocation(textParts) + kHeadingMarkup,
                                       nextParsedLocation(textParts), std::nullopt, type, textPartSeparators_);
            } else {
                std::u16string parsed = keptOut ? std::u16string() : value;
                textParts.emplace_back(*text, std::move(value), std::move(parsed), nextElementLocation(textParts),
                                       nextParsedLocation(textParts), std::nullopt, type, textPartSeparators_);
            }
        } else if (*role == roles::staticText) {
            addStaticText(child, keptOut.value_or(last ? TextPartType::block : TextPartType::inline_),
                          keptOut.has_value(), textParts);
        } else if (*role == roles::image) {
            textParts.emplace_back(child, std::nullopt, std::nullopt, nextElementLocation(textParts),
                                   nextParsedLocation(textParts), std::nullopt, TextPartType::placeholder,
                                   textPartSeparators_);
        }
    }
}

void AXContentParserObsidian::addStaticText(const AXUIElement& text, TextPartType type, bool keptOut,
                                            std::vector<TextPart>& parts) const {
    auto [value, role] = ax::valueAndRole(text);
    std::u16string parsed = keptOut ? std::u16string() : value;
    parts.emplace_back(text, std::move(value), std::move(parsed), nextElementLocation(parts), nextParsedLocation(parts),
                       std::move(role), type, textPartSeparators_);
}

void AXContentParserObsidian::addPlaceholder(const AXUIElement& element, std::int64_t skip,
                                             std::vector<TextPart>& parts) const {
    parts.emplace_back(element, u"", std::nullopt, nextElementLocation(parts) + skip, nextParsedLocation(parts),
                       std::nullopt, TextPartType::placeholder, textPartSeparators_);
}

void AXContentParserObsidian::addTable(const AXUIElement& table, std::vector<TextPart>& parts) const {
    for (const AXUIElement& row : ax::allDescendants(table, roles::row, 5)) {
        for (const AXUIElement& cell : ax::allDescendants(row, roles::cell, 5)) {
            const auto text = ax::firstDescendant(cell, roles::staticText);
            if (!text) continue;
            parts.emplace_back(cell, ax::stringValue(*text), std::nullopt, nextElementLocation(parts),
                               nextParsedLocation(parts), std::nullopt, TextPartType::block, textPartSeparators_);
        }
    }
}

}  // namespace ContentParser

#include "ContentParser/AXContentParserGeneral.hpp"

#include "ContentParser/CleanedText.hpp"
#include "ContentParser/ContentParserLog.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

#include <algorithm>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

namespace {

constexpr std::string_view kNotes = "com.apple.Notes";
constexpr std::string_view kTeams = "com.microsoft.teams";
// Teams puts a bullet and a blank before a list item's text in the element.
constexpr std::int64_t kTeamsListOffset = 2;

std::int64_t lengthOf(const std::u16string& text) { return static_cast<std::int64_t>(text.size()); }

}  // namespace

AXContentParserGeneral::AXContentParserGeneral(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParser"),
      lineBreaksRegex_(makeLineBreaksRegex()),
      textPartSeparators_(std::move(textPartSeparators)),
      supportedRoles_{roles::webArea, roles::textArea, roles::textField, roles::staticText, roles::group, roles::table,
                      roles::cell,    roles::row,      roles::list,      roles::link,       roles::heading, roles::image} {}

ParsedTree AXContentParserGeneral::parseTree(const AXUIElement& element, std::string_view appIdentifier,
                                             const std::vector<TextPart>&) {
    if (appIdentifier == kNotes && ax::hasRole(element, roles::textArea)) {
        const auto cell = ax::parent(element);
        if (cell && ax::hasRole(*cell, roles::cell)) {
            if (const auto table = ax::ancestor(*cell, roles::table)) {
                return ParsedTree(parseNotesTable(*table), {}, {});
            }
        }
    }
    return ParsedTree(parseElement(element, appIdentifier, {}), {}, {});
}

// A part from the element's own value, with line separators as line feeds and
// object replacement characters as invisible separators (same lengths).
TextPart AXContentParserGeneral::leafPart(const AXUIElement& element, const std::string& role,
                                          const std::vector<TextPart>& parts) const {
    const std::u16string value = ax::stringValue(element);
    std::u16string parsed = cleanedText(value, lineBreaksRegex_, invisibleSeparator);
    return TextPart(element, value, parsed, nextElementLocation(parts), nextParsedLocation(parts), role,
                    TextPartType::inline_, textPartSeparators_);
}

std::vector<TextPart> AXContentParserGeneral::parseElement(const AXUIElement& element, std::string_view appIdentifier,
                                                           std::vector<TextPart> parts) const {
    WalkPath path(log_, "parseTree");
    const auto start = path.enter(element);
    return parseElement(element, appIdentifier, std::move(parts), path);
}

std::vector<TextPart> AXContentParserGeneral::parseElement(const AXUIElement& element, std::string_view appIdentifier,
                                                           std::vector<TextPart> parts, WalkPath& path) const {
    const auto [role, children] = ax::roleAndChildren(element);
    if (!role || !supportedRoles_.contains(*role)) {
        log_.debug("parseTree > unsupported %s", role.value_or(""));
        return parts;
    }
    if (children.empty()) {
        parts.push_back(leafPart(element, *role, parts));
        return parts;
    }
    if (*role == roles::textArea && !ax::domClassList(element)) parts.push_back(leafPart(element, *role, parts));

    for (std::size_t index = 0; index < children.size(); ++index) {
        const AXUIElement& child = children[index];
        const std::string childRole = ax::role(child).value_or("nil");
        if (appIdentifier == kNotes && childRole == roles::table) continue;
        if (!supportedRoles_.contains(childRole)) continue;

        if (childRole == roles::staticText) {
            const bool endsBlock = index + 1 == children.size() && *role != roles::link;
            const TextPartType type = endsBlock ? TextPartType::block : TextPartType::inline_;
            auto [value, staticRole] = ax::valueAndRole(child);
            std::int64_t elementLocation = nextElementLocation(parts);
            if (appIdentifier == kTeams && ax::ancestor(element, roles::list, 4)) elementLocation += kTeamsListOffset;
            parts.emplace_back(child, std::move(value), std::nullopt, elementLocation, nextParsedLocation(parts),
                               std::move(staticRole), type, textPartSeparators_);
        } else if (childRole == roles::image) {
            auto [value, imageRole] = ax::valueAndRole(child);
            parts.emplace_back(child, std::move(value), std::nullopt, nextElementLocation(parts),
                               nextParsedLocation(parts), std::move(imageRole), TextPartType::placeholder,
                               textPartSeparators_);
        } else if (ax::hasChildren(child)) {
            if (const auto step = path.enter(child)) parts = parseElement(child, appIdentifier, std::move(parts), path);
        } else {
            // An empty or leaf block. A group of no width stands for its container.
            AXUIElement carrier = child;
            std::string carrierRole = childRole;
            if (childRole == roles::group) {
                const auto childFrame = ax::frame(child);
                if (childFrame && childFrame->width() == 0) {
                    carrier = element;
                    carrierRole = *role;
                }
            }
            std::u16string text = ax::stringValue(child);
            if (childRole == roles::cell && text.empty()) text = ax::title(child).value_or(u"");
            parts.emplace_back(carrier, std::move(text), std::nullopt, nextElementLocation(parts),
                               nextParsedLocation(parts), std::move(carrierRole), TextPartType::block,
                               textPartSeparators_);
        }
    }
    return parts;
}

std::vector<TextPart> AXContentParserGeneral::parseNotesTable(const AXUIElement& table) const {
    std::vector<TextPart> parts;
    for (const AXUIElement& column : ax::children(table)) {
        if (!ax::hasRole(column, roles::column) || !ax::hasChildren(column)) continue;
        std::int64_t columnOffset = 0;
        for (const AXUIElement& cell : ax::children(column)) {
            std::u16string text = ax::title(cell).value_or(u"");
            const AXUIElement carrier = ax::firstDescendant(cell, roles::textArea).value_or(cell);
            const std::int64_t length = lengthOf(text);
            parts.emplace_back(carrier, std::move(text), std::nullopt, columnOffset, nextParsedLocation(parts),
                               ax::role(carrier), TextPartType::block, textPartSeparators_);
            columnOffset += length + 1;
        }
    }
    return parts;
}

}  // namespace ContentParser

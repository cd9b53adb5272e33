#include "ContentParser/AXContentParserPages.hpp"

#include "ContentParser/CleanedText.hpp"
#include "ContentParser/ContentParserLog.hpp"
#include "ContentParser/SaturatingArithmetic.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

#include <algorithm>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

namespace {

std::int64_t lengthOf(std::u16string_view text) { return static_cast<std::int64_t>(text.size()); }

// The units of `text` from `location` on, `length` of them; cut by code units,
// so a share may begin or end inside a surrogate pair.
std::u16string units(std::u16string_view text, std::int64_t location, std::int64_t length) {
    return std::u16string(text.substr(static_cast<std::size_t>(location), static_cast<std::size_t>(length)));
}

}  // namespace

AXContentParserPages::AXContentParserPages(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserPages"),
      lineBreaksRegex_(makeLineBreaksRegex()),
      textPartSeparators_(std::move(textPartSeparators)) {}

std::u16string AXContentParserPages::cleaned(std::u16string_view text) const {
    return cleanedText(text, lineBreaksRegex_, textPartSeparators_.placeholder);
}

ParsedTree AXContentParserPages::parseTree(const AXUIElement& element, std::string_view, const std::vector<TextPart>&) {
    const auto layoutArea = ax::ancestor(element, roles::layoutArea);
    if (!layoutArea) return ParsedTree();
    return ParsedTree(parseTree(*layoutArea));
}

std::vector<ParsedTree::Page> AXContentParserPages::parseTree(const AXUIElement& layoutArea) const {
    const std::vector<AXUIElement> pageElements = ax::allDescendants(layoutArea, roles::page, 2);
    const auto documentArea = ax::firstDescendant(layoutArea, roles::textArea);
    if (!documentArea) {
        log_.error("❌ %s > could not find text", "parseTree(of:)");
        return {};
    }
    const std::u16string body = ax::stringValue(*documentArea);
    const std::int64_t bodyLength = lengthOf(body);

    std::vector<ParsedTree::Page> pages;
    for (std::size_t index = 0; index < pageElements.size(); ++index) {
        const auto textArea = ax::firstDescendant(pageElements[index], roles::textArea);
        if (!textArea) continue;
        const NSRange share = ax::sharedCharacterRange(*textArea).value_or(NSRange{0, 0});
        ParsedTree::Page parsed = page(pageElements[index], pages.empty() ? nullptr : &pages.back(), body);
        if (parsed.isNotEmpty()) pages.push_back(std::move(parsed));

        // Always the units before the first share, whatever they are.
        if (index == 0 && share.location != 0) {
            const std::int64_t before = std::clamp<std::int64_t>(share.location, 0, bodyLength);
            if (before > 0) {
                pages.insert(pages.begin(),
                             hiddenPage(*textArea, units(body, 0, before), 0, TextPartType::inline_));
            }
        }
        if (index + 1 == pageElements.size()) {
            const std::int64_t end = std::clamp<std::int64_t>(saturatingAdd(share.location, share.length), 0, bodyLength);
            if (bodyLength > end) {
                pages.push_back(hiddenPage(*textArea, units(body, end, bodyLength - end), end, TextPartType::block));
            }
        }
    }
    if (!pages.empty() && !pages.back().main.empty()) {
        ParsedTree::Page last;
        last.main = std::move(pages.back().main);
        last.auxiliaries = std::move(pages.back().auxiliaries);
        last.main.back().setType(TextPartType::block, textPartSeparators_);
        pages.back() = std::move(last);
    }
    return pages;
}

ParsedTree::Page AXContentParserPages::parseSingle(const AXUIElement& element,
                                                   const std::optional<ParsedTree::Page>& previous,
                                                   const std::optional<std::u16string>& textValue,
                                                   std::optional<TextPartType>) {
    return page(element, previous ? &*previous : nullptr,
                textValue ? std::optional<std::u16string_view>(*textValue) : std::nullopt);
}

ParsedTree::Page AXContentParserPages::page(const AXUIElement& element, const ParsedTree::Page* previous,
                                            std::optional<std::u16string_view> body) const {
    std::optional<AXUIElement> mainArea;
    std::vector<AXUIElement> extraAreas;
    std::vector<AXUIElement> textBoxAreas;
    std::vector<AXUIElement> groupAreas;
    for (const AXUIElement& child : ax::children(element)) {
        const auto role = ax::role(child);
        if (!role) continue;
        if (*role == roles::textArea) {
            if (!mainArea) mainArea = child;
            else extraAreas.push_back(child);
        } else if (*role == roles::layoutItem) {
            if (auto area = ax::firstDescendant(child, roles::textArea)) textBoxAreas.push_back(std::move(*area));
        } else if (*role == roles::group) {
            const auto areas = ax::allDescendants(child, roles::textArea, 2);
            groupAreas.insert(groupAreas.end(), areas.begin(), areas.end());
        }
    }
    if (!mainArea) return {};

    std::u16string ownValue;
    if (!body) ownValue = ax::stringValue(*mainArea);
    const std::u16string_view text = body ? *body : std::u16string_view(ownValue);
    const NSRange share = ax::sharedCharacterRange(*mainArea).value_or(NSRange{0, 0});
    // Refused only when the share lies outside the text.
    if (share.location < 0 || share.length < 0 || share.location > lengthOf(text) - share.length) {
        log_.error("❌ %s > could not get text for page", "parseSingle(element:previous:textValue:type:)");
        return {};
    }
    std::u16string pageText = units(text, share.location, share.length);
    const std::int64_t parsedLocation =
        previous && !previous->main.empty() ? previous->main.back().parsedRange.end() : share.location;
    std::u16string parsed = cleaned(pageText);

    ParsedTree::Page result;
    result.main.emplace_back(*mainArea, std::move(pageText), std::move(parsed), share.location, parsedLocation,
                             std::nullopt, TextPartType::inline_, textPartSeparators_, true, false, true);
    auto addGroup = [&](const std::vector<AXUIElement>& areas) {
        std::vector<TextPart> group;
        for (const AXUIElement& area : areas) {
            TextPart part = auxiliaryPart(area);
            if (!part.elementText.empty()) group.push_back(std::move(part));
        }
        if (!group.empty()) result.auxiliaries.push_back(std::move(group));
    };
    addGroup(textBoxAreas);
    addGroup(extraAreas);
    for (const AXUIElement& table : ax::allDescendants(element, roles::table, 2)) {
        for (TextPart& part : tableParts(table)) result.auxiliaries.push_back({std::move(part)});
    }
    addGroup(groupAreas);
    return result;
}

std::vector<TextPart> AXContentParserPages::tableParts(const AXUIElement& table) const {
    std::vector<TextPart> parts;
    for (const AXUIElement& child : ax::children(table)) {
        if (ax::hasRole(child, roles::column)) continue;
        for (const AXUIElement& area : ax::allDescendants(child, roles::textArea, 5)) {
            TextPart part = auxiliaryPart(area);
            if (!part.elementText.empty()) parts.push_back(std::move(part));
        }
    }
    return parts;
}

TextPart AXContentParserPages::auxiliaryPart(const AXUIElement& textArea) const {
    auto [value, role] = ax::valueAndRole(textArea);
    std::u16string parsed = cleaned(value);
    return TextPart(textArea, std::move(value), std::move(parsed), 0, 0, std::move(role), TextPartType::block,
                    textPartSeparators_, false, false, true);
}

ParsedTree::Page AXContentParserPages::hiddenPage(const AXUIElement& textArea, std::u16string text,
                                                  std::int64_t location, TextPartType type) const {
    std::u16string parsed = cleaned(text);
    ParsedTree::Page hidden;
    hidden.main.emplace_back(textArea, std::move(text), std::move(parsed), location, location, std::nullopt, type,
                             textPartSeparators_, true, false, false);
    return hidden;
}

}  // namespace ContentParser

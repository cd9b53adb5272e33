/*
 * Looks for the layout area around the given element, then walks its direct children once and
 * gives the first text area found under a child an auxiliary group of its own. A missing layout
 * area, one without children, or a cancelled task ends in a default-built page, so the tree handed
 * back has one page in each of these cases too.
 */
#include "ContentParser/AXContentParserPowerPoint.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/runtime/Task.hpp"

#include <algorithm>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

AXContentParserPowerPoint::AXContentParserPowerPoint(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserPowerPoint"), textPartSeparators_(std::move(textPartSeparators)) {}

ParsedTree AXContentParserPowerPoint::parseTree(const AXUIElement& element, std::string_view,
                                                const std::vector<TextPart>&) {
    return ParsedTree(std::vector<ParsedTree::Page>{parseSlide(element)});
}

ParsedTree::Page AXContentParserPowerPoint::parseSlide(const AXUIElement& element) const {
    // The element may lie inside the slide or enclose it, so the search goes up first and down
    // only when that finds nothing.
    auto slide = ax::ancestor(element, roles::layoutArea);
    if (!slide) slide = ax::firstDescendant(element, roles::layoutArea);
    if (!slide) {
        log_.error("%s > could not find AXLayoutArea for %{public}s", "parseSlide(for:)",
                   ax::role(element).value_or("nil"));
        return {};
    }
    const std::vector<AXUIElement> textBoxes = ax::children(*slide);
    if (textBoxes.empty()) {
        log_.error("%s > no text boxes found", "parseSlide(for:)");
        return {};
    }
    ParsedTree::Page page;
    for (const AXUIElement& textBox : textBoxes) {
        // A cancelled parse gives nothing, never a part of the slide.
        if (platform::runtime::isCancelled()) {
            log_.debug("%s > 🔫 task cancelled during text box parsing", "parseSlide(for:)");
            return {};
        }
        const auto textArea = ax::firstDescendant(textBox, roles::textArea);
        if (!textArea) continue;
        std::u16string text = ax::stringValue(*textArea);
        // The swap is one unit for one, so an offset means the same place in both texts: "a\rb"
        // becomes "a\nb", three units each.
        std::u16string base = text;
        std::replace(base.begin(), base.end(), u'\r', u'\n');
        page.auxiliaries.push_back({TextPart(*textArea, std::move(text), std::move(base), 0, 0, std::nullopt,
                                             TextPartType::block, textPartSeparators_)});
    }
    return page;
}

}  // namespace ContentParser

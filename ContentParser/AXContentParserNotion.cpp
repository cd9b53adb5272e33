#include "ContentParser/AXContentParserNotion.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

namespace {

constexpr std::size_t kDescribedUnits = 64;

// The first units of a text, never ending inside a surrogate pair, with line feeds written as "\n".
std::u16string described(std::u16string_view text) {
    std::u16string_view start = text.substr(0, kDescribedUnits);
    if (!start.empty() && start.back() >= 0xD800 && start.back() <= 0xDBFF) start.remove_suffix(1);
    std::u16string result;
    for (const char16_t unit : start) {
        if (unit == u'\n') result += u"\\n";
        else result += unit;
    }
    return result;
}

}  // namespace

AXContentParserNotion::AXContentParserNotion(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserNotion"),
      textPartSeparators_(std::move(textPartSeparators)),
      supportedRoles_{roles::staticText} {}

ParsedTree AXContentParserNotion::parseTree(const AXUIElement& element, std::string_view appIdentifier,
                                            const std::vector<TextPart>&) {
    return parse(element, appIdentifier);
}

ParsedTree AXContentParserNotion::parse(const AXUIElement& element, std::string_view) const {
    const auto webArea = ax::ancestor(element, roles::webArea);
    const auto root = webArea ? ax::firstDescendant(*webArea, roles::textArea) : std::nullopt;
    if (!root) {
        log_.info("%s > not valid root element found", "parse(element:appIdentifier:)");
        return ParsedTree();
    }
    std::vector<TextPart> parts;
    for (const AXUIElement& block : ax::allDescendants(*root, roles::textArea, 10)) {
        const auto text = ax::firstDescendant(block, roles::staticText);
        if (!text) continue;
        // A page link or a toggle: its text is a button's label.
        const auto parent = ax::parent(*text);
        if (parent && ax::hasRole(*parent, roles::button)) continue;
        parts.emplace_back(*text, std::nullopt, std::nullopt, nextElementLocation(parts), nextParsedLocation(parts),
                           std::nullopt, TextPartType::block, textPartSeparators_, false, true, true);
        describe(parts.back());
    }
    return ParsedTree(std::move(parts), {}, {});
}

void AXContentParserNotion::describe(const TextPart& part) const {
    if (!part.elementRole) return;
    const auto bounds = ax::boundsForRange(part.element, {0, 1});
    if (!bounds || !(bounds->width() > 0)) return;
    const std::vector<AXUIElement> above = ax::ancestors(part.element);
    std::string path;
    for (auto ancestor = above.rbegin(); ancestor != above.rend(); ++ancestor) {
        if (!path.empty()) path += "/";
        path += ax::role(*ancestor).value_or("nil");
    }
    log_.debug("‼️ %s: “%s” [%s]\n- Bounds From range: %f×%f", *part.elementRole, described(part.elementText), path,
               bounds->width(), bounds->height());
}

}  // namespace ContentParser

#include "ContentParser/AXContentParserMail.hpp"

#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

namespace ax = AccessibilityExtensions;

namespace {

// "lablel_to" is how the application spells it.
constexpr std::array<std::string_view, 6> kMessageWindowIdentifiers = {
    "label_cc", "lablel_to", "label_subject", "label_from", "ComposeViewControllerWK2", "MBSidebar"};

void collectIdentifierParts(const std::vector<AXUIElement>& elements, std::vector<std::string>& parts) {
    for (const AXUIElement& element : elements) {
        if (auto identifier = ax::identifierParts(element)) parts.insert(parts.end(), identifier->begin(), identifier->end());
    }
}

}  // namespace

bool AXContentParserMail::isMessageWindow(const AXUIElement& element) {
    const auto window = ax::window(element);
    if (!window) return false;
    const std::vector<AXUIElement> children = ax::children(*window);
    std::vector<std::string> parts;
    collectIdentifierParts(children, parts);
    if (parts.empty()) {
        for (const AXUIElement& child : children) collectIdentifierParts(ax::children(child), parts);
    }
    return std::any_of(parts.begin(), parts.end(), [](const std::string& part) {
        return std::find(kMessageWindowIdentifiers.begin(), kMessageWindowIdentifiers.end(), part) !=
               kMessageWindowIdentifiers.end();
    });
}

}  // namespace ContentParser

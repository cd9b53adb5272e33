#include "ContentParser/AXContentParserMail.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "ContentParser/DomMarkers.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;
using platform::accessibility::Rect;

namespace {

constexpr const char* kWalkSignature = "parseTree(of:appBundleID:existingTextParts:)";
// A wider gap than this between two texts on one line separates their words.
constexpr double kInlineGap = 1.0;

// "lablel_to" is how the application spells it.
constexpr std::array<std::string_view, 6> kMessageWindowIdentifiers = {
    "label_cc", "lablel_to", "label_subject", "label_from", "ComposeViewControllerWK2", "MBSidebar"};

const std::vector<std::string> kContentMarkers = {std::string(ax::AXAttributes::blockQuoteLevel),
                                                  std::string(ax::AXAttributes::domClassList),
                                                  std::string(ax::AXAttributes::domIdentifier)};

void collectIdentifierParts(const std::vector<AXUIElement>& elements, std::vector<std::string>& parts) {
    for (const AXUIElement& element : elements) {
        if (auto identifier = ax::identifierParts(element)) parts.insert(parts.end(), identifier->begin(), identifier->end());
    }
}

bool hasIdentifierPart(const AXUIElement& element, std::string_view part) {
    const auto parts = ax::identifierParts(element);
    return parts && std::find(parts->begin(), parts->end(), part) != parts->end();
}

}  // namespace

AXContentParserMail::AXContentParserMail(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserMail"),
      textPartSeparators_(std::move(textPartSeparators)),
      supportedRoles_{roles::webArea, roles::textArea, roles::textField, roles::staticText, roles::group, roles::table,
                      roles::cell,    roles::row,      roles::list,      roles::link,       roles::heading, roles::image} {}

ParsedTree AXContentParserMail::parseTree(const AXUIElement& element, std::string_view appIdentifier,
                                          const std::vector<TextPart>&) {
    const std::lock_guard parse(parseInProgress_);
    webArea_ = ax::ancestor(element, roles::webArea);
    Parts parts = parseTreeParts(element, appIdentifier, {});
    return ParsedTree(std::move(parts.main), {}, std::move(parts.ignored));
}

AXContentParserMail::Parts AXContentParserMail::parseTreeParts(const AXUIElement& element, std::string_view,
                                                               std::vector<TextPart> existingTextParts) {
    const std::lock_guard parse(parseInProgress_);
    WalkPath path(log_, kWalkSignature);
    const auto start = path.enter(element);
    return walk(element, std::move(existingTextParts), path);
}

AXContentParserMail::Parts AXContentParserMail::walk(const AXUIElement& element, std::vector<TextPart> main,
                                                     WalkPath& path) const {
    if (!webArea_) log_.info("%s > web area is nil > probably checking subject field", kWalkSignature);
    Parts parts{std::move(main), {}};
    auto walkInto = [&](const AXUIElement& container) {
        const auto step = path.enter(container);
        if (!step) return;
        Parts inner = walk(container, std::move(parts.main), path);
        parts.main = std::move(inner.main);
        std::move(inner.ignored.begin(), inner.ignored.end(), std::back_inserter(parts.ignored));
    };

    const std::vector<AXUIElement> children = ax::children(element);
    for (std::size_t index = 0; index < children.size(); ++index) {
        const AXUIElement& child = children[index];
        const auto role = ax::role(child);
        if (!role || !isMessageContent(child, *role)) {
            parts.ignored.push_back(makePart(child, TextPartType::placeholder, parts.main));
            continue;
        }
        const auto [value, grandchildren] = ax::valueAndChildren(child);
        if (*role == roles::staticText || *role == roles::link) {
            addText(children, index, *role, grandchildren, parts);
        } else if (*role == roles::group && !grandchildren.empty()) {
            walkInto(child);
        } else if (*role == roles::group && value.empty()) {
            // An empty paragraph.
            parts.main.push_back(makePart(child, TextPartType::block, parts.main));
        } else if (*role == roles::list) {
            for (const AXUIElement& item : grandchildren) walkInto(item);
        } else if (*role == roles::image) {
            parts.main.push_back(makePart(child, TextPartType::block, parts.main));
        } else {
            log_.error("Unknown element with role: %{public}s", *role);
        }
    }
    return parts;
}

void AXContentParserMail::addText(const std::vector<AXUIElement>& siblings, std::size_t index, const std::string& role,
                                  const std::vector<AXUIElement>& linkChildren, Parts& parts) const {
    const AXUIElement& text = siblings[index];
    const TextPartType kind = index + 1 < siblings.size() ? textKind(text, siblings[index + 1]) : TextPartType::block;
    // A link's text is its first child's.
    const AXUIElement carrier = role == roles::link && !linkChildren.empty() ? linkChildren.front() : text;
    if (!isMessageContent(carrier, role)) {
        parts.ignored.push_back(makePart(text, TextPartType::placeholder, parts.main));
        return;
    }
    parts.main.push_back(makePart(carrier, kind, parts.main));
}

TextPartType AXContentParserMail::textKind(const AXUIElement& text, const AXUIElement& next) const {
    const Rect own = ax::frame(text).value_or(Rect{});
    const Rect following = ax::frame(next).value_or(Rect{});
    const double height = std::min(own.height(), following.height());
    const bool sameLine = std::abs(own.minY() - following.minY()) < height ||
                          std::abs(own.maxY() - following.maxY()) < height;
    if (!sameLine) return TextPartType::block;
    const auto length = static_cast<std::int64_t>(ax::stringValue(text).size());
    const Rect lastUnit = ax::boundsForRange(text, {length - 1, 1}).value_or(Rect{});
    const Rect firstUnit = ax::boundsForRange(next, {0, 1}).value_or(Rect{});
    return firstUnit.minX() - lastUnit.maxX() > kInlineGap ? TextPartType::inlineBlock : TextPartType::inline_;
}

TextPart AXContentParserMail::makePart(const AXUIElement& element, TextPartType type,
                                       const std::vector<TextPart>& main) const {
    return TextPart(element, std::nullopt, std::nullopt, webAreaLocation(element), nextParsedLocation(main),
                    std::nullopt, type, textPartSeparators_);
}

std::int64_t AXContentParserMail::webAreaLocation(const AXUIElement& element) const {
    if (!webArea_) return 0;
    const auto markers = ax::textMarkerRangeForUIElement(*webArea_, element);
    const auto range = markers ? ax::rangeForTextMarkerRange(*webArea_, *markers) : std::nullopt;
    return range ? range->location : 0;
}

bool AXContentParserMail::isMessageContent(const AXUIElement& element, std::string_view role) const {
    if (!supportedRoles_.contains(role)) return false;
    const DomMarkers markers = domMarkers(element, kContentMarkers);
    if (markers.blockQuoteLevel > 0) return false;  // quoted text of an earlier message
    if (markers.hasClass("ApplePlainTextBody")) return false;
    return markers.domIdentifier != "AppleMailSignature";
}

// ---- the composer's window ------------------------------------------------------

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

std::optional<std::u16string> AXContentParserMail::fieldText(const AXUIElement& element,
                                                             const ax::ElementPredicate& matching) {
    const auto window = ax::window(element);
    if (!window) return std::nullopt;
    const auto field = ax::firstDescendant(*window, matching, 2, false, 0);
    if (!field) return std::nullopt;
    std::u16string text;
    for (const AXUIElement& token : ax::children(field->first)) {
        const auto value = ax::value(token);
        if (!value) continue;
        if (!text.empty()) text += u", ";
        text += *value;
    }
    return text.empty() ? std::nullopt : std::optional(text);
}

std::optional<std::u16string> AXContentParserMail::toFieldText(const AXUIElement& element) {
    return fieldText(element, [](const AXUIElement& candidate) { return hasIdentifierPart(candidate, "Mail.toField"); });
}

std::optional<std::u16string> AXContentParserMail::ccFieldText(const AXUIElement& element) {
    return fieldText(element, [](const AXUIElement& candidate) { return hasIdentifierPart(candidate, "Mail.ccField"); });
}

std::optional<std::u16string> AXContentParserMail::recipientsText(const AXUIElement& element) {
    std::u16string text;
    for (const auto& field : {toFieldText(element), ccFieldText(element)}) {
        if (!field) continue;
        if (!text.empty()) text += u", ";
        text += *field;
    }
    return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace ContentParser

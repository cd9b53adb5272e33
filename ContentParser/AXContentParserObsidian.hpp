#pragma once

// The parser of Obsidian notes. The editor's text area holds one element per
// line; the parts of all lines are laid end to end, markup widgets (list
// bullets, heading markers, rules) taking their place on the element side
// without adding text to check, and code, quotes and inline code kept out of
// checking.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/RoleList.hpp"
#include "platform/foundation/Logger.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserObsidian final : public AXContentParser {
public:
    explicit AXContentParserObsidian(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // `existingTextParts` is not used.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;
    // Appends the parts of one line: its child elements and the line element.
    void parseTextLine(const std::vector<AXUIElement>& elements, const AXUIElement& lineGroup,
                       std::vector<TextPart>& textParts) const;

    // What the editor puts into the groups of its widgets.
    const std::u16string zeroWidthSpace = u"\u200B";
    const std::vector<std::string>& supportedRoles() const { return supportedRoles_.roles(); }

private:
    bool isListLine(std::string_view role, const std::vector<AXUIElement>& children) const;
    // A part that only takes `skip` units of markup on the element side.
    void addPlaceholder(const AXUIElement& element, std::int64_t skip, std::vector<TextPart>& parts) const;
    void addTable(const AXUIElement& table, std::vector<TextPart>& parts) const;
    void addStaticText(const AXUIElement& text, TextPartType type, bool keptOut, std::vector<TextPart>& parts) const;

    platform::foundation::Logger log_;
    TextPartSeparators textPartSeparators_;
    RoleList supportedRoles_;
};

}  // namespace ContentParser

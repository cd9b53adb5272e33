#pragma once

// The parser for every application without one of its own: native text views
// and fields as well as web editors. It walks the focused element's subtree
// depth-first and makes one part per leaf value, static text, empty block and
// image. Notes tables are read column by column; Teams list items carry a
// two-character bullet in their element offsets.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/RoleList.hpp"
#include "ContentParser/WalkPath.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Regex.hpp"

#include <string>
#include <vector>

namespace ContentParser {

class AXContentParserGeneral final : public AXContentParser {
public:
    explicit AXContentParserGeneral(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // `existingTextParts` is not used.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;

    // `textParts` with the element's parts appended.
    std::vector<TextPart> parseElement(const AXUIElement& element, std::string_view appIdentifier,
                                       std::vector<TextPart> textParts) const;
    std::vector<TextPart> parseNotesTable(const AXUIElement& table) const;

    const std::vector<std::string>& supportedRoles() const { return supportedRoles_.roles(); }

private:
    // The walk itself; `path` keeps it from entering a container twice or
    // deeper than the walks' bound.
    std::vector<TextPart> parseElement(const AXUIElement& element, std::string_view appIdentifier,
                                       std::vector<TextPart> textParts, WalkPath& path) const;
    TextPart leafPart(const AXUIElement& element, const std::string& role, const std::vector<TextPart>& parts) const;

    platform::foundation::Logger log_;
    platform::foundation::Regex lineBreaksRegex_;
    TextPartSeparators textPartSeparators_;
    RoleList supportedRoles_;
};

}  // namespace ContentParser

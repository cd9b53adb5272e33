#pragma once

// The parser of Notion pages: the first static text of every block (a text
// area of the page) becomes a block part, the element ranges laid end to end
// through the page.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/RoleList.hpp"
#include "platform/foundation/Logger.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserNotion final : public AXContentParser {
public:
    explicit AXContentParserNotion(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // `existingTextParts` is not used.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;
    ParsedTree parse(const AXUIElement& element, std::string_view appIdentifier) const;

    const std::vector<std::string>& supportedRoles() const { return supportedRoles_.roles(); }

private:
    // The debug line that places a part's element: its role, the start of its
    // text, the roles above it and the size of its first character.
    void describe(const TextPart& part) const;

    platform::foundation::Logger log_;
    TextPartSeparators textPartSeparators_;
    RoleList supportedRoles_;
};

}  // namespace ContentParser

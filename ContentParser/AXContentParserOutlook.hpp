#pragma once

// The parser of Outlook replies. The reply editor shows the whole message,
// quoted earlier messages included, as the value of one element: the parser
// makes one part of it, cut before the first quoted message.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/OutlookHelper.hpp"
#include "ContentParser/RoleList.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserOutlook final : public AXContentParser {
public:
    explicit AXContentParserOutlook(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // `existingTextParts` is not used.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;
    // `textParts` with the element's reply body appended; unchanged for an
    // element of a role it does not read.
    std::vector<TextPart> parse(const AXUIElement& element, std::vector<TextPart> textParts) const;

    const OutlookHelper& replyBodyHelper() const { return replyBodyHelper_; }
    const std::vector<std::string>& supportedRoles() const { return supportedRoles_.roles(); }

private:
    OutlookHelper replyBodyHelper_;
    TextPartSeparators textPartSeparators_;
    RoleList supportedRoles_;
};

}  // namespace ContentParser

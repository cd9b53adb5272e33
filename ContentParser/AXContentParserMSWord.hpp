#pragma once

// The parser of word-processor documents. A document is a layout area whose
// children are page groups, one per page; each holds an optional header
// container, the main container with the page's text area and an optional
// footer container. Every page becomes one tree page with the body text as
// its one main part and its header, text boxes, table cells, footnote texts
// and footer as auxiliary groups. Text that is not the body's own wording is
// cut from the parsed text with recorded edits: table descriptions,
// table-of-contents entries, footnote numbers and numbered page fields.

#include "ContentParser/AXContentParser.hpp"
#include "ContentParser/WalkPath.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Regex.hpp"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

class AXContentParserMSWord final : public AXContentParser {
public:
    struct PageGroup {
        std::optional<AXUIElement> headerGroup;
        AXUIElement mainGroup;
        std::optional<AXUIElement> footerGroup;
    };

    // A footnote of the page: its number text, the element holding its own
    // text, and whether an add-in made it (such footnotes add no part).
    struct Footnote {
        std::u16string numberText;
        AXUIElement textElement;
        bool isAddin;
    };

    // Looks up the localized field name in the main bundle's "Parsing" table.
    explicit AXContentParserMSWord(TextPartSeparators textPartSeparators);

    const TextPartSeparators& textPartSeparators() const override { return textPartSeparators_; }
    // Only the element is used. One instance serves one parse at a time (the
    // table descriptions are the state of a parse): a second caller waits.
    ParsedTree parseTree(const AXUIElement& element, std::string_view appIdentifier,
                         const std::vector<TextPart>& existingTextParts) override;
    // The pages of the document that holds `element`; none when the parse's
    // task is cancelled.
    std::vector<ParsedTree::Page> parseTree(const AXUIElement& element);
    // One page group to one page. `textValue` replaces the main area's value;
    // `type` the main part's default type.
    ParsedTree::Page parseSingle(const AXUIElement& element, const std::optional<ParsedTree::Page>& previous,
                                 const std::optional<std::u16string>& textValue,
                                 std::optional<TextPartType> type) override;

    void addTableDescriptions(const std::vector<AXUIElement>& tables);
    const std::set<std::u16string>& tableDescriptions() const { return tableDescriptions_; }

    std::optional<Footnote> footnote(const AXUIElement& child, std::string_view role) const;
    std::optional<std::vector<std::u16string>> tableOfContentsTexts(const AXUIElement& child,
                                                                    std::string_view role) const;
    // The table's cell parts, row by row; a cell holding a table gives that table's.
    std::vector<TextPart> parseTable(const AXUIElement& table) const;
    void removeTableDescriptions(TextPart& part) const;
    void removeFootnotes(const std::vector<std::u16string>& footnotesNumbers, TextPart& part) const;
    std::optional<TextPart> headerFooterPart(const AXUIElement& container) const;

    const std::u16string& localizedDynamicFieldName() const { return localizedDynamicFieldName_; }

    // The page group holding the element: the element or the ancestor whose
    // parent is the layout area.
    static std::optional<AXUIElement> documentContainer(const AXUIElement& element);
    static std::optional<PageGroup> headerMainFooterFromPageGroup(const AXUIElement& pageGroup);

private:
    void parseTable(const AXUIElement& table, WalkPath& path, std::vector<TextPart>& parts) const;
    TextPart auxiliaryPart(const AXUIElement& element, bool useAbsoluteBoundsSelectionRange) const;
    // Cuts the ranges (in increasing order, each moved by the cuts before it).
    static void cutRanges(std::vector<NSRange> ranges, TextPart& part);

    platform::foundation::Logger log_;
    std::set<std::u16string> tableDescriptions_;
    platform::foundation::Regex footnoteRegex_;
    std::u16string localizedDynamicFieldName_;
    platform::foundation::Regex dynamicNumberedFieldRegex_;
    TextPartSeparators textPartSeparators_;
    std::recursive_mutex parseInProgress_;
};

}  // namespace ContentParser

#include "ContentParser/AXContentParserMSWord.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Task.hpp"

#include <algorithm>
#include <map>

namespace ContentParser {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;
using platform::foundation::Regex;

namespace {

constexpr const char* kPageSignature = "parseSingle(element:previous:textValue:type:)";

const platform::foundation::Logger& classLogger() {
    static const platform::foundation::Logger logger(kLogSubsystem, "AXContentParserMSWord");
    return logger;
}

std::u16string localizedFieldName() {
    return platform::foundation::toUtf16(
        platform::foundation::Bundle::main().localizedString("wordPageField", "", "Parsing"));
}

ax::ElementPredicate roleIs(std::string_view role) {
    return [role](const AXUIElement& element) { return ax::hasRole(element, role); };
}

}  // namespace

AXContentParserMSWord::AXContentParserMSWord(TextPartSeparators textPartSeparators)
    : log_(kLogSubsystem, "AXContentParserMSWord"),
      footnoteRegex_(std::u16string_view(u" \\d{1,3}\\b")),
      localizedDynamicFieldName_(localizedFieldName()),
      // The name is taken literally, so no localized text can fail to compile.
      dynamicNumberedFieldRegex_(u"\\b" + Regex::escapedPattern(localizedDynamicFieldName_) + u" \\d?"),
      textPartSeparators_(std::move(textPartSeparators)) {}

ParsedTree AXContentParserMSWord::parseTree(const AXUIElement& element, std::string_view, const std::vector<TextPart>&) {
    return ParsedTree(parseTree(element));
}

std::vector<ParsedTree::Page> AXContentParserMSWord::parseTree(const AXUIElement& element) {
    const std::lock_guard parse(parseInProgress_);
    tableDescriptions_.clear();
    auto layoutArea = ax::ancestor(element, roles::layoutArea);
    if (!layoutArea) layoutArea = ax::firstDescendant(element, roles::layoutArea);
    if (!layoutArea) {
        log_.error("%s > could not find AXLayoutArea for %{public}s", "parseTree(of:)",
                   ax::role(element).value_or("nil"));
        return {};
    }
    const std::vector<AXUIElement> pageGroups = ax::children(*layoutArea);
    if (pageGroups.empty()) {
        log_.error("%s > no page groups found", "parseTree(of:)");
        return {};
    }
    // Tables of every page first: a table's description is removed from every
    // page's text, not only from the page that shows the table.
    for (const AXUIElement& pageGroup : pageGroups) {
        if (platform::runtime::isCancelled()) return {};
        addTableDescriptions(ax::allDescendants(pageGroup, roles::table, 2));
    }
    std::vector<ParsedTree::Page> pages;
    for (const AXUIElement& pageGroup : pageGroups) {
        if (platform::runtime::isCancelled()) return {};
        ParsedTree::Page page = parseSingle(pageGroup, pages.empty() ? std::nullopt : std::optional(pages.back()),
                                            std::nullopt, std::nullopt);
        if (page.isNotEmpty()) pages.push_back(std::move(page));
        else log_.error("%s > could not parse page", "parseTree(of:)");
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

ParsedTree::Page AXContentParserMSWord::parseSingle(const AXUIElement& element,
                                                    const std::optional<ParsedTree::Page>& previous,
                                                    const std::optional<std::u16string>& textValue,
                                                    std::optional<TextPartType> type) {
    const std::lock_guard parse(parseInProgress_);
    const auto group = headerMainFooterFromPageGroup(element);
    if (!group) {
        log_.error("%s > no main content found", kPageSignature);
        return {};
    }
    const auto mainArea = ax::firstDescendant(group->mainGroup, roles::textArea);
    if (!mainArea) return {};
    std::u16string text = textValue ? *textValue : ax::stringValue(*mainArea);
    if (text.empty()) return {};
    const auto shared = ax::sharedCharacterRange(*mainArea);
    const std::int64_t elementLocation = shared ? shared->location : 0;
    const TextPartType mainType = type.value_or(shared ? TextPartType::inline_ : TextPartType::block);
    const std::int64_t parsedLocation = previous && !previous->main.empty() ? previous->main.back().parsedRange.end() : 0;
    TextPart main(*mainArea, std::move(text), std::nullopt, elementLocation, parsedLocation, std::nullopt, mainType,
                  textPartSeparators_, true, false, true);

    std::vector<AXUIElement> tables;
    std::vector<Footnote> footnotes;
    std::vector<AXUIElement> textBoxAreas;
    std::vector<std::u16string> contentsTexts;
    for (const AXUIElement& child : ax::children(group->mainGroup)) {
        const auto role = ax::role(child);
        if (!role) continue;
        if (*role == roles::table) {
            tables.push_back(child);
        } else if (auto note = footnote(child, *role)) {
            footnotes.push_back(std::move(*note));
        } else if (const auto item = *role == roles::group ? ax::firstDescendant(child, roles::layoutItem) : std::nullopt;
                   item && ax::firstDescendant(*item, roles::textArea)) {
            textBoxAreas.push_back(*ax::firstDescendant(*item, roles::textArea));
        } else if (auto texts = tableOfContentsTexts(child, *role)) {
            contentsTexts.insert(contentsTexts.end(), texts->begin(), texts->end());
        }
    }

    std::vector<std::vector<TextPart>> auxiliaries;
    for (const AXUIElement& area : textBoxAreas) auxiliaries.push_back({auxiliaryPart(area, true)});
    for (const AXUIElement& table : tables) {
        for (TextPart& cell : parseTable(table)) auxiliaries.push_back({std::move(cell)});
    }
    addTableDescriptions(tables);
    removeTableDescriptions(main);
    for (const std::u16string& entry : contentsTexts) {
        if (const auto found = platform::foundation::rangeIgnoringCaseAndDiacritics(main.parsedText, entry)) {
            main.replaceParsedText(*found, u"");
        }
    }
    if (!footnotes.empty()) {
        std::vector<std::u16string> numbers;
        for (const Footnote& note : footnotes) numbers.push_back(note.numberText);
        removeFootnotes(numbers, main);
        for (const Footnote& note : footnotes) {
            if (!note.isAddin) auxiliaries.push_back({auxiliaryPart(note.textElement, false)});
        }
    }
    if (group->headerGroup) {
        if (auto header = headerFooterPart(*group->headerGroup)) {
            auxiliaries.insert(auxiliaries.begin(), std::vector<TextPart>{std::move(*header)});
        }
    }
    if (group->footerGroup) {
        if (auto footer = headerFooterPart(*group->footerGroup)) auxiliaries.push_back({std::move(*footer)});
    }

    ParsedTree::Page page;
    page.main.push_back(std::move(main));
    page.auxiliaries = std::move(auxiliaries);
    return page;
}

void AXContentParserMSWord::addTableDescriptions(const std::vector<AXUIElement>& tables) {
    for (const AXUIElement& table : tables) {
        auto description = ax::descriptionAttribute(table);
        if (description && !description->empty()) tableDescriptions_.insert(std::move(*description));
    }
}

std::optional<AXContentParserMSWord::Footnote> AXContentParserMSWord::footnote(const AXUIElement& child,
                                                                               std::string_view role) const {
    if (role != roles::group) return std::nullopt;
    const auto number = ax::firstDescendant(child, roles::textArea);
    if (!number) return std::nullopt;
    const auto textGroup = ax::firstDescendant(child, roleIs(roles::group), 3, true);
    const auto textElement = textGroup ? ax::firstDescendant(textGroup->first, roles::textArea) : std::nullopt;
    if (!textElement) return std::nullopt;
    const auto marker = ax::firstDescendant(child, roleIs(roles::staticText), 3, true);
    const bool isAddin = marker && ax::descriptionAttribute(marker->first) == u"addin";
    auto numberText = ax::value(*number);
    if (!numberText || !footnoteRegex_.firstMatch(*numberText)) return std::nullopt;
    return Footnote{std::move(*numberText), *textElement, isAddin};
}

std::optional<std::vector<std::u16string>> AXContentParserMSWord::tableOfContentsTexts(const AXUIElement& child,
                                                                                        std::string_view role) const {
    if (role != roles::staticText || ax::descriptionAttribute(child) != u"toc") return std::nullopt;
    std::vector<std::u16string> texts{localizedDynamicFieldName_ + u" "};
    for (const AXUIElement& link : ax::allDescendants(child, roles::link, 1)) {
        if (auto description = ax::descriptionAttribute(link)) texts.push_back(std::move(*description));
    }
    return texts;
}

std::vector<TextPart> AXContentParserMSWord::parseTable(const AXUIElement& table) const {
    WalkPath path(log_, "parseTable(_:)");
    std::vector<TextPart> parts;
    parseTable(table, path, parts);
    return parts;
}

void AXContentParserMSWord::parseTable(const AXUIElement& table, WalkPath& path, std::vector<TextPart>& parts) const {
    const auto step = path.enter(table);
    if (!step) return;
    for (const AXUIElement& row : ax::children(table)) {
        if (!ax::hasRole(row, roles::row)) continue;
        for (const AXUIElement& cell : ax::allDescendants(row, roles::cell, 1)) {
            const auto content = ax::firstDescendant(cell, roles::group);
            if (!content) continue;
            if (const auto nested = ax::firstDescendant(*content, roles::table)) {
                parseTable(*nested, path, parts);
                continue;
            }
            if (const auto area = ax::firstDescendant(*content, roles::textArea)) {
                parts.push_back(auxiliaryPart(*area, false));
            }
        }
    }
}

void AXContentParserMSWord::removeTableDescriptions(TextPart& part) const {
    for (const std::u16string& description : tableDescriptions_) part.replaceParsedText(description, u"");
}

void AXContentParserMSWord::removeFootnotes(const std::vector<std::u16string>& footnotesNumbers, TextPart& part) const {
    std::map<std::u16string, std::vector<NSRange>> found;
    const auto textLength = static_cast<std::int64_t>(part.parsedText.size());
    for (const auto& match : footnoteRegex_.allMatches(part.parsedText)) {
        const NSRange range = match.range();
        if (range.location < 0 || range.length < 0 || range.location > textLength - range.length) {
            log_.error("❌ %s > footnote at %{public}s out of bounds", "removeFootnotes(footnotesNumbers:in:)",
                       rangeDescription(range));
            continue;
        }
        std::u16string text = part.parsedText.substr(static_cast<std::size_t>(range.location),
                                                     static_cast<std::size_t>(range.length));
        if (std::find(footnotesNumbers.begin(), footnotesNumbers.end(), text) != footnotesNumbers.end()) {
            found[std::move(text)].push_back(range);
        }
    }
    // A number met more than once in the page text is left alone.
    std::vector<NSRange> cuts;
    for (const auto& [text, ranges] : found) {
        if (ranges.size() == 1) cuts.push_back(ranges.front());
    }
    cutRanges(std::move(cuts), part);
}

std::optional<TextPart> AXContentParserMSWord::headerFooterPart(const AXUIElement& container) const {
    const auto area = ax::firstDescendant(container, roles::textArea);
    if (!area) return std::nullopt;
    std::u16string text = ax::stringValue(*area);
    if (text.empty()) return std::nullopt;
    std::vector<NSRange> fields;
    for (const auto& match : dynamicNumberedFieldRegex_.allMatches(text)) fields.push_back(match.range());
    TextPart part(*area, std::move(text), std::nullopt, 0, 0, std::nullopt, TextPartType::block, textPartSeparators_,
                  false, false, true);
    cutRanges(std::move(fields), part);
    return part;
}

TextPart AXContentParserMSWord::auxiliaryPart(const AXUIElement& element, bool useAbsoluteBoundsSelectionRange) const {
    auto [value, role] = ax::valueAndRole(element);
    return TextPart(element, std::move(value), std::nullopt, 0, 0, std::move(role), TextPartType::block,
                    textPartSeparators_, useAbsoluteBoundsSelectionRange, false, true);
}

void AXContentParserMSWord::cutRanges(std::vector<NSRange> ranges, TextPart& part) {
    std::sort(ranges.begin(), ranges.end(), [](const NSRange& a, const NSRange& b) { return a.location < b.location; });
    std::int64_t shift = 0;
    for (const NSRange& range : ranges) {
        part.replaceParsedText(NSRange{range.location + shift, range.length}, u"");
        shift += part.editLog.back().delta;
    }
}

// ---- class-level reads -------------------------------------------------------------

std::optional<AXUIElement> AXContentParserMSWord::documentContainer(const AXUIElement& element) {
    return ax::firstAncestor(element, [](const AXUIElement& candidate) {
        const auto parent = ax::parent(candidate);
        return parent && ax::hasRole(*parent, roles::layoutArea);
    });
}

std::optional<AXContentParserMSWord::PageGroup> AXContentParserMSWord::headerMainFooterFromPageGroup(
    const AXUIElement& pageGroup) {
    std::vector<AXUIElement> containers;
    for (const AXUIElement& child : ax::children(pageGroup)) {
        if (ax::hasRole(child, roles::group) && !ax::allDescendants(child, roles::textArea, 1).empty()) {
            containers.push_back(child);
        }
    }
    if (containers.empty()) {
        classLogger().error("%s > encountered empty page", "headerMainFooterFromPageGroup(_:)");
        return std::nullopt;
    }
    if (containers.size() <= 2) return PageGroup{std::nullopt, containers.front(), std::nullopt};
    return PageGroup{containers.front(), containers[1], containers.back()};
}

}  // namespace ContentParser

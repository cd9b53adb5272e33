/*
 * Builds a tree from pages and flattens them into lists that are filled once, at construction. The
 * constructors lead through recalculateParsedRanges, which moves the auxiliary parts, and then
 * through fill. That order matters: fill copies parts by value, so a range corrected later would
 * change in pages_ but not in the flat lists. The text follows the same order as the numbering,
 * main parts first and auxiliary groups after them.
 */
#include "ContentParser/ParsedTree.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "ContentParser/SaturatingArithmetic.hpp"

namespace ContentParser {

using platform::foundation::kNotFound;

// Delegates with empty lists, so pages_ holds one empty page and all_ one empty group, while
// allTextParts_ is empty.
ParsedTree::ParsedTree() : ParsedTree(std::vector<TextPart>{}, {}, {}) {}

ParsedTree::ParsedTree(std::vector<TextPart> main, std::vector<std::vector<TextPart>> auxiliaries,
                       std::vector<TextPart> ignored) {
    Page page;
    page.main = std::move(main);
    page.auxiliaries = std::move(auxiliaries);
    std::vector<Page> pages;
    pages.push_back(std::move(page));
    fill(recalculateParsedRanges(std::move(pages)));
    // fill does not touch this list, and equality compares pages_ alone, so trees that differ just
    // in ignored parts are equal.
    ignored_ = std::move(ignored);
}

ParsedTree::ParsedTree(std::vector<Page> pages) { fill(recalculateParsedRanges(std::move(pages))); }

void ParsedTree::fill(std::vector<Page> pages) {
    pages_ = std::move(pages);
    for (const Page& page : pages_) {
        main_.insert(main_.end(), page.main.begin(), page.main.end());
        auxiliaries_.insert(auxiliaries_.end(), page.auxiliaries.begin(), page.auxiliaries.end());
    }
    // Pushed even when main_ is empty, so index 0 of all_ is the main text and auxiliary group n
    // sits at n + 1.
    all_.push_back(main_);
    all_.insert(all_.end(), auxiliaries_.begin(), auxiliaries_.end());
    for (const auto& group : all_) allTextParts_.insert(allTextParts_.end(), group.begin(), group.end());
}

std::vector<ParsedTree::Page> ParsedTree::recalculateParsedRanges(std::vector<Page> pages) {
    if (pages.empty()) return pages;
    // Auxiliaries follow the last main part of any page: when the last page has
    // none, numbering from 0 would lay them over the main text of earlier pages.
    const TextPart* lastMain = nullptr;
    for (auto page = pages.rbegin(); page != pages.rend() && !lastMain; ++page) {
        if (!page->main.empty()) lastMain = &page->main.back();
    }
    std::int64_t offset = 0;
    if (lastMain) {
        const NSRange range = lastMain->parsedRange;
        // The last test keeps the sum below from overflowing. A refused range leaves the offset at
        // 0.
        if (range.location == kNotFound || range.location < 0 || range.length < 0 ||
            range.location > kNotFound - range.length) {
            treeLogger().error("❌ %s > aux range location not found: %{public}s", "recalculateParsedRanges(_:)",
                               rangeDescription(range));
        } else {
            offset = range.location + range.length;
        }
    }
    // One offset runs on through the groups of all pages: after a last main part {10, 5},
    // auxiliary parts of lengths 4 and 3 start at 15 and 19.
    for (Page& page : pages) {
        for (auto& group : page.auxiliaries) {
            for (TextPart& part : group) {
                part.parsedRange.location = offset;
                offset = saturatingAdd(offset, part.parsedRange.length);
            }
        }
    }
    return pages;
}

std::u16string ParsedTree::parsedText() const {
    std::u16string text;
    for (const TextPart& part : allTextParts_) text += part.parsedText;
    return text;
}

std::string ParsedTree::Page::description() const {
    std::string text = " ├ Main:\n";
    for (std::size_t index = 0; index < main.size(); ++index) {
        if (index) text += "\n";
        text += (index + 1 == main.size() ? " │ └ " : " │ ├ ") + main[index].description();
    }
    text += "\n";
    for (std::size_t group = 0; group < auxiliaries.size(); ++group) {
        // The last group gets the closing corner, and its parts are indented with blanks instead
        // of a bar, as no group follows.
        const bool lastGroup = group + 1 == auxiliaries.size();
        text += std::string(" ") + (lastGroup ? "└" : "├") + " Aux " + std::to_string(group) + ":\n";
        const auto& parts = auxiliaries[group];
        for (std::size_t index = 0; index < parts.size(); ++index) {
            const bool lastPart = index + 1 == parts.size();
            text += std::string(lastGroup ? "   " : " │ ") + (lastPart ? "└ " : "├ ") + parts[index].description() + "\n";
        }
    }
    return text;
}

std::string ParsedTree::description() const {
    std::string text;
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        text += "Page " + std::to_string(index) + ":\n" + pages_[index].description() + "\n";
    }
    return text;
}

}  // namespace ContentParser

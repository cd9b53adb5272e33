#pragma once

// The parsed text of one focused editor: the main text of its pages, the
// auxiliary groups (headers, footers, text boxes) numbered after the main
// text, and the parts kept out of checking.

#include "ContentParser/TextPart.hpp"
#include "platform/foundation/Uuid.hpp"

#include <string>
#include <vector>

namespace ContentParser {

class ParsedTree {
public:
    struct Page {
        platform::foundation::Uuid id = platform::foundation::Uuid::random();
        std::vector<TextPart> main;
        std::vector<std::vector<TextPart>> auxiliaries;

        bool isEmpty() const { return main.empty() && auxiliaries.empty(); }
        bool isNotEmpty() const { return !isEmpty(); }
        std::string description() const;
        friend bool operator==(const Page&, const Page&) = default;
    };

    // One page without parts.
    ParsedTree();
    // One page of these parts; the ignored parts are kept apart and not renumbered.
    ParsedTree(std::vector<TextPart> main, std::vector<std::vector<TextPart>> auxiliaries,
               std::vector<TextPart> ignored = {});
    explicit ParsedTree(std::vector<Page> pages);

    // The pages with every auxiliary part numbered after the main text.
    static std::vector<Page> recalculateParsedRanges(std::vector<Page> pages);

    const std::vector<Page>& pages() const { return pages_; }
    const std::vector<TextPart>& main() const { return main_; }
    const std::vector<std::vector<TextPart>>& auxiliaries() const { return auxiliaries_; }
    const std::vector<TextPart>& ignored() const { return ignored_; }
    // The main parts as the first group, then the auxiliary groups.
    const std::vector<std::vector<TextPart>>& all() const { return all_; }
    const std::vector<TextPart>& allTextParts() const { return allTextParts_; }

    std::u16string parsedText() const;
    bool isEmpty() const { return allTextParts_.empty(); }
    bool isNotEmpty() const { return !isEmpty(); }
    std::string description() const;

    // Trees are equal when their pages are: a tree and its copy, never two parses.
    friend bool operator==(const ParsedTree& a, const ParsedTree& b) { return a.pages_ == b.pages_; }

private:
    void fill(std::vector<Page> pages);

    std::vector<Page> pages_;
    std::vector<TextPart> main_;
    std::vector<std::vector<TextPart>> auxiliaries_;
    std::vector<TextPart> ignored_;
    std::vector<std::vector<TextPart>> all_;
    std::vector<TextPart> allTextParts_;
};

}  // namespace ContentParser

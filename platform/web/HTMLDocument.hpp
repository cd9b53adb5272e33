#pragma once

// What the web view takes from a page's HTML: its scripts in document order,
// its child frames, its links and file inputs (by element id, for tests that
// act on the page) and its text as paragraphs.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web::detail {

struct PageScript {
    // One of the two: the inline text, or the `src` address as written.
    std::string text;
    std::optional<std::string> source;
};

struct PageLink {
    std::string href;
    std::string target;
    // The `download` attribute; an empty text when it has no value.
    std::optional<std::string> download;
};

struct FileInput {
    bool multiple = false;
};

struct HTMLDocument {
    std::string title;
    std::vector<PageScript> scripts;
    std::vector<std::string> frameSources;
    std::map<std::string, PageLink> links;
    std::map<std::string, FileInput> fileInputs;
    std::vector<std::string> paragraphs;

    // libxml2's forgiving HTML parser, without network access.
    static HTMLDocument parse(std::string_view html);
    // Plain text: one paragraph a line.
    static HTMLDocument plainText(std::string_view text);
};

}  // namespace platform::web::detail

/*
 * Reduces HTML or plain text to the flat lists a web view works from. For HTML, libxml2 builds a
 * tree, and a walker visits it in document order and copies what it needs into strings, so the
 * tree can be freed on return. Text gathers in one buffer shared by all visits and becomes a
 * paragraph at each block boundary; finish flushes what is left. Plain text bypasses the parser.
 */
#include "platform/web/HTMLDocument.hpp"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cctype>
#include <memory>
#include <set>

namespace platform::web::detail {

namespace {

// libxml2 hands out an allocated copy that must be released with xmlFree. A missing attribute
// gives none, while one written without a value gives an empty text; download and multiple depend
// on that difference.
std::optional<std::string> attributeOf(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string nameOf(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string contentOf(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return {};
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// Runs of white space become one blank, as a browser lays text out.
std::string collapsedWhiteSpace(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        // The cast matters for UTF-8 text: passing a negative char to isspace is undefined.
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A blank is only remembered here and written before the next character, and never at
            // the start, so both ends come out trimmed: "  a \n b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// br is listed so that a line break splits a paragraph. Inline elements such as span or b are not,
// so their text joins what surrounds them.
bool isBlockElement(const std::string& name) {
    static const std::set<std::string> blocks{"p",  "div", "h1", "h2",   "h3",     "h4",      "h5",      "h6", "li",
                                              "ul", "ol",  "br", "body", "section", "article", "header", "footer",
                                              "main", "table", "tr", "form", "pre", "blockquote", "button"};
    return blocks.count(name) > 0;
}

class HTMLDocumentWalker {
public:
    explicit HTMLDocumentWalker(HTMLDocument& document) : document_(document) {}

    void walk(xmlNode* node) {
        for (; node; node = node->next) visit(node);
    }

    void finish() { endParagraph(); }

private:
    void visit(xmlNode* node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            // Text is kept raw until the paragraph ends, so white space is collapsed across inline
            // elements as well.
            paragraph_ += contentOf(node);
            return;
        }
        if (node->type != XML_ELEMENT_NODE) return;
        const std::string name = nameOf(node);
        if (name == "script") {
            PageScript script;
            script.source = attributeOf(node, "src");
            // Inline text is ignored when a src is present, so exactly one of the two is filled.
            if (!script.source) script.text = contentOf(node);
            document_.scripts.push_back(std::move(script));
            return;
        }
        if (name == "style" || name == "head" || name == "noscript" || name == "template") {
            if (name == "head") walkHead(node->children);
            return;
        }
        if (name == "title") {
            document_.title = collapsedWhiteSpace(contentOf(node));
            return;
        }
        if (name == "iframe") {
            // A frame without a src leaves no entry, and in either case its children are not
            // walked.
            if (auto source = attributeOf(node, "src")) document_.frameSources.push_back(*source);
            return;
        }
        const auto id = attributeOf(node, "id");
        // There is no return here: the link's own text still has to reach the paragraph. If an id
        // occurs twice, the later link replaces the earlier one.
        if (name == "a" && id) {
            document_.links[*id] = PageLink{attributeOf(node, "href").value_or(""), attributeOf(node, "target").value_or(""),
                                            attributeOf(node, "download")};
        }
        if (name == "input" && id && attributeOf(node, "type").value_or("") == "file") {
            document_.fileInputs[*id] = FileInput{attributeOf(node, "multiple").has_value()};
        }
        const bool block = isBlockElement(name);
        // Flushing on both sides keeps a block's text apart from its neighbours:
        // "one<p>two</p>three" inside a div gives three paragraphs.
        if (block) endParagraph();
        walk(node->children);
        if (block) endParagraph();
    }

    // The head holds scripts and the title, never text to show.
    void walkHead(xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            const std::string name = nameOf(node);
            if (name == "script" || name == "title") visit(node);
        }
    }

    void endParagraph() {
        std::string text = collapsedWhiteSpace(paragraph_);
        // Nested blocks flush repeatedly with nothing between them, so empty results are dropped.
        if (!text.empty()) document_.paragraphs.push_back(std::move(text));
        paragraph_.clear();
    }

    HTMLDocument& document_;
    std::string paragraph_;
};

struct XMLDocumentRelease {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

HTMLDocument HTMLDocument::parse(std::string_view html) {
    HTMLDocument document;
    if (html.empty()) return document;
    // The recover option yields a tree even from broken markup. If there is still none, the caller
    // gets an empty document and no error.
    std::unique_ptr<xmlDoc, XMLDocumentRelease> tree(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!tree) return document;
    HTMLDocumentWalker walker(document);
    // A tree without a root element gives null here, which walk treats as an empty list.
    walker.walk(xmlDocGetRootElement(tree.get()));
    walker.finish();
    return document;
}

HTMLDocument HTMLDocument::plainText(std::string_view text) {
    HTMLDocument document;
    std::size_t start = 0;
    // Start may equal the size, where substr is still valid and yields an empty line that is
    // skipped. With no further newline, end becomes the size and start then passes it, which ends
    // the loop.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        // Lines ending in CR LF lose the CR too, so a line holding nothing else counts as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) document.paragraphs.push_back(std::move(line));
        start = end + 1;
    }
    return document;
}

}  // namespace platform::web::detail

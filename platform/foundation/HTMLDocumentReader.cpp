/*
 * Turns HTML text into an attributed string. libxml2 builds a tree, then a reader walks it depth
 * first and hands each element's style down to its children. Visible text goes out as runs, while
 * block boundaries and collapsed white space are held as pending flags until more text follows, so
 * neither piles up nor trails at the end. The flags live across text nodes, so nodes must be
 * visited in document order.
 */
#include "platform/foundation/AttributedDocument.hpp"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace platform::foundation {

namespace {

struct HTMLRunStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<unsigned> color;
    std::optional<std::string> link;
};

std::string lowercaseHTMLName(const xmlChar* name) {
    std::string text = name ? reinterpret_cast<const char*>(name) : "";
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An absent attribute gives nullopt, an empty one an empty string. xmlGetProp hands over an
// allocated copy, which must be freed here.
std::optional<std::string> htmlAttribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

// "#rgb", "#rrggbb" or "rgb(r, g, b)"; anything else is no colour.
std::optional<unsigned> parseHTMLColor(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty() && text[0] == '#') {
        std::string hex = text.substr(1);
        // Each digit is doubled, so "0af" becomes "00aaff".
        if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        // Exactly six hex digits get past this test, so stoul can neither throw nor overflow.
        if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        return unsigned(std::stoul(hex, nullptr, 16));
    }
    unsigned r = 0, g = 0, b = 0;
    char close = 0;
    // The blanks in the format match any white space or none, so "rgb(255,128,0)" and "rgb(255,
    // 128, 0)" both give 0xFF8000. The fourth conversion proves that a bracket follows the third
    // number; "rgb(100%, 0%, 0%)" stops at the first percent sign and is refused.
    if (std::sscanf(text.c_str(), "rgb(%u ,%u ,%u %c", &r, &g, &b, &close) == 4 && close == ')' && r < 256 &&
        g < 256 && b < 256) {
        return (r << 16) | (g << 8) | b;
    }
    return std::nullopt;
}

// The declarations of a style attribute that change a run.
void applyInlineStyle(const std::string& style, HTMLRunStyle& run) {
    std::size_t start = 0;
    while (start < style.size()) {
        // Without a further semicolon find gives npos, which min turns into the end of the text,
        // so the last declaration needs none.
        const std::size_t end = std::min(style.find(';', start), style.size());
        const std::string declaration = style.substr(start, end - start);
        // Moved on before the continue below, or a declaration without a colon would loop for
        // ever.
        start = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos) continue;
        std::string property;
        for (char c : declaration.substr(0, colon)) {
            if (!std::isspace(static_cast<unsigned char>(c))) property += char(std::tolower(static_cast<unsigned char>(c)));
        }
        std::string value = declaration.substr(colon + 1);
        for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (property == "color") {
            // A colour that can't be read leaves the inherited one in place.
            if (auto color = parseHTMLColor(value)) run.color = color;
        } else if (property == "font-weight") {
            // Assigned rather than only switched on, so "font-weight: normal" inside a bold
            // element ends the bold.
            run.bold = value.find("bold") != std::string::npos || value.find("600") != std::string::npos ||
                       value.find("700") != std::string::npos || value.find("800") != std::string::npos ||
                       value.find("900") != std::string::npos;
        } else if (property == "font-style") {
            run.italic = value.find("italic") != std::string::npos || value.find("oblique") != std::string::npos;
        } else if (property == "text-decoration" || property == "text-decoration-line") {
            run.underline = value.find("underline") != std::string::npos;
        }
    }
}

bool isHTMLBlock(const std::string& name) {
    static const char* const blocks[] = {"p",  "div", "h1", "h2", "h3",  "h4",         "h5",      "h6",
                                         "li", "ul",  "ol", "tr", "pre", "blockquote", "section", "article",
                                         "header", "footer", "table", "dl", "dt", "dd", "hr"};
    for (const char* block : blocks) {
        if (name == block) return true;
    }
    return false;
}

bool isSkippedHTMLElement(const std::string& name) {
    return name == "head" || name == "script" || name == "style" || name == "title" || name == "template";
}

class HTMLAttributedReader {
public:
    // Good for one call: the result is moved out, while text_ and the flags keep their state.
    AttributedString read(xmlNode* root) {
        walk(root, HTMLRunStyle{}, false);
        return std::move(result_);
    }

private:
    void walk(xmlNode* node, const HTMLRunStyle& style, bool preformatted) {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                appendText(reinterpret_cast<const char*>(node->content ? node->content : BAD_CAST ""), style,
                           preformatted);
                continue;
            }
            if (node->type != XML_ELEMENT_NODE) continue;
            const std::string name = lowercaseHTMLName(node->name);
            // The whole subtree is left out, so script code and style sheets never reach the text.
            if (isSkippedHTMLElement(name)) continue;
            if (name == "br") {
                appendBreak();
                continue;
            }
            // A copy, so what this element sets reaches its children but not its later siblings.
            HTMLRunStyle inner = style;
            if (name == "b" || name == "strong" || (name.size() == 2 && name[0] == 'h' && std::isdigit(name[1]))) inner.bold = true;
            if (name == "i" || name == "em") inner.italic = true;
            if (name == "u" || name == "ins") inner.underline = true;
            if (name == "a") {
                if (auto href = htmlAttribute(node, "href")) inner.link = *href;
            }
            if (name == "font") {
                if (auto color = htmlAttribute(node, "color")) {
                    if (auto value = parseHTMLColor(*color)) inner.color = value;
                }
            }
            // Comes after the tag rules, so a style attribute overrides them: "text-decoration:
            // none" on a u element clears the underline.
            if (auto css = htmlAttribute(node, "style")) applyInlineStyle(*css, inner);
            const bool block = isHTMLBlock(name);
            // Marked on both sides, so bare text next to a block is split from it too:
            // "a<div>b</div>c" gives three lines.
            if (block) startParagraph();
            walk(node->children, inner, preformatted || name == "pre");
            if (block) startParagraph();
        }
    }

    // Blocks are separated by one line end: none before the first, none after the last.
    void startParagraph() {
        // Only noted here and written when text follows, so nested or empty blocks still yield a
        // single line end.
        paragraphPending_ = paragraphPending_ || !text_.empty();
        pendingSpace_ = false;
    }

    void appendBreak() {
        // A line end still owed goes first: "<p>a</p><br>b" gives "a", an empty line, then "b".
        flushParagraph();
        append(u"\n", HTMLRunStyle{});
        pendingSpace_ = false;
    }

    // Outside preformatted text a run of white space shows as one space, in
    // the style of the text it stands in, and none at the start or end of a line.
    void appendText(std::string_view utf8, const HTMLRunStyle& style, bool preformatted) {
        std::string shown;
        for (char c : utf8) {
            if (!preformatted && std::isspace(static_cast<unsigned char>(c))) {
                // The first blank of a run fixes its style, even when the run goes on in the next
                // node: in "a <b> b</b>" the one space is plain.
                if (!pendingSpace_) pendingSpaceStyle_ = style;
                pendingSpace_ = true;
                continue;
            }
            if (pendingSpace_ && !shown.empty()) shown += ' ';
            else if (pendingSpace_ && !atLineStart() && !paragraphPending_) append(u" ", pendingSpaceStyle_);
            pendingSpace_ = false;
            shown += c;
        }
        // Blank text returns before the flush, so indentation between tags writes no line end.
        if (shown.empty()) return;
        flushParagraph();
        append(AttributedString(std::string_view(shown)).string(), style);
    }

    bool atLineStart() const { return text_.empty() || text_.back() == u'\n'; }

    void flushParagraph() {
        if (!paragraphPending_) return;
        paragraphPending_ = false;
        // A br may have ended the line already: "<p>a<br></p><p>b</p>" gets one line end, not two.
        if (!atLineStart()) append(u"\n", HTMLRunStyle{});
    }

    // Every write goes through here, so result_ and text_ grow together; atLineStart relies on
    // that. Only what is set becomes an attribute, so plain text carries none.
    void append(std::u16string_view text, const HTMLRunStyle& style) {
        AttributedString::Attributes attributes;
        if (style.bold) attributes.emplace_back(DocumentAttribute::bold, true);
        if (style.italic) attributes.emplace_back(DocumentAttribute::italic, true);
        if (style.underline) attributes.emplace_back(DocumentAttribute::underline, true);
        if (style.color) attributes.emplace_back(DocumentAttribute::color, *style.color);
        if (style.link) attributes.emplace_back(DocumentAttribute::link, *style.link);
        result_.append(AttributedString(std::u16string(text), std::move(attributes)));
        text_ += text;
    }

    AttributedString result_;
    std::u16string text_;
    bool paragraphPending_ = false;
    bool pendingSpace_ = false;
    HTMLRunStyle pendingSpaceStyle_;
};
struct HTMLDocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

std::optional<AttributedString> attributedStringFromHTML(std::string_view html) {
    // htmlReadMemory takes the length as an int, so a longer input is refused rather than narrowed
    // by the cast below.
    if (html.size() > std::size_t(INT32_MAX)) return std::nullopt;
    // No network, no external entities (no NOENT), no messages on stderr.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, HTMLDocumentFree> document(
        htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8", options));
    if (!document) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(document.get());
    // No element at all means failure; a page with elements but no visible text gives an empty
    // string instead.
    if (!root) return std::nullopt;
    return HTMLAttributedReader().read(root);
}

}  // namespace platform::foundation

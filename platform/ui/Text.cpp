/*
 * Turns Markdown into a flat list of styled text runs, using cmark to parse it. The source is
 * checked as UTF-8 and parsed into a tree, which a flattener walks once in document order.
 * Entering an inline saves the current style and changes it, leaving restores it, and text met in
 * between takes the style then in force. Neighbouring pieces of equal style are merged into one
 * run. The runs own copies of their text, so the tree can be freed afterwards.
 */
#include "platform/ui/Text.hpp"

#include "platform/foundation/PercentEncoding.hpp"

#include <cmark.h>

#include <memory>

namespace platform::ui {
namespace {

struct InlineStyle {
    bool strong = false, emphasis = false, code = false;
    std::optional<std::string> link;
};

// Walks the parsed document, turning text nodes into runs with the styles of
// their enclosing inlines. Blocks are separated by line breaks.
class MarkdownFlattener {
public:
    AttributedText run(cmark_node* document) {
        std::unique_ptr<cmark_iter, decltype(&cmark_iter_free)> iter(cmark_iter_new(document), cmark_iter_free);
        cmark_event_type event;
        // cmark reports both entry and exit for nodes that can have children, but only entry for
        // leaves such as text and code, so the leaf cases add their text without checking.
        while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
            cmark_node* node = cmark_iter_get_node(iter.get());
            bool entering = event == CMARK_EVENT_ENTER;
            switch (cmark_node_get_type(node)) {
            case CMARK_NODE_PARAGRAPH:
            case CMARK_NODE_HEADING:
            case CMARK_NODE_CODE_BLOCK:
            case CMARK_NODE_ITEM:
                if (entering) blockStart(node);
                if (cmark_node_get_type(node) == CMARK_NODE_CODE_BLOCK && entering) {
                    InlineStyle code = style_;
                    code.code = true;
                    // A code block's literal ends in a newline, which is removed because the next
                    // block adds its own break.
                    add(trimNewline(cmark_node_get_literal(node)), code);
                }
                break;
            case CMARK_NODE_TEXT: add(cmark_node_get_literal(node), style_); break;
            case CMARK_NODE_CODE: {
                InlineStyle code = style_;
                code.code = true;
                add(cmark_node_get_literal(node), code);
                break;
            }
            // A line wrapped in the source continues the same paragraph, so its break becomes a
            // space.
            case CMARK_NODE_SOFTBREAK: add(" ", style_); break;
            case CMARK_NODE_LINEBREAK: add("\n", style_); break;
            case CMARK_NODE_STRONG: push(entering, [](InlineStyle& s) { s.strong = true; }); break;
            case CMARK_NODE_EMPH: push(entering, [](InlineStyle& s) { s.emphasis = true; }); break;
            case CMARK_NODE_LINK: {
                const char* url = cmark_node_get_url(node);
                push(entering, [url](InlineStyle& s) { s.link = std::string(url ? url : ""); });
                break;
            }
            // Inline HTML is kept as literal text, while HTML blocks reach the default case and
            // are left out.
            case CMARK_NODE_HTML_INLINE: add(cmark_node_get_literal(node), style_); break;
            default: break;
            }
        }
        // Moves the result out, so a flattener serves for a single run.
        return std::move(text_);
    }

private:
    // Compares everything but the text, which is set aside rather than copied:
    // the last run grows with every piece, so a copy would make reading quadratic.
    static bool sameStyle(TextRun& last, const TextRun& styleOnly) {
        std::string text = std::move(last.text);
        last.text.clear();
        const bool same = last == styleOnly;
        last.text = std::move(text);
        return same;
    }

    static std::string trimNewline(const char* s) {
        std::string out = s ? s : "";
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    // Separates blocks without leading or doubled breaks. For paragraphs A and B, the first adds
    // nothing as there are no runs yet; the text A clears the flag, so the second adds a break and
    // the result is "A\nB". A block without text leaves the flag set, and the next one adds no
    // further break.
    void blockStart(cmark_node* node) {
        if (!text_.runs().empty() && !pendingBreak_) add("\n", InlineStyle{});
        pendingBreak_ = true;
        if (cmark_node_get_type(node) == CMARK_NODE_ITEM) add("\u2022 ", InlineStyle{});
    }

    template <class F>
    void push(bool entering, F apply) {
        // Saving the whole style lets inlines nest: emphasis inside strong text has both, and
        // leaving it brings back strong alone.
        if (entering) {
            stack_.push_back(style_);
            apply(style_);
        } else if (!stack_.empty()) {
            style_ = stack_.back();
            stack_.pop_back();
        }
    }

    void add(const char* literal, const InlineStyle& style) { add(std::string(literal ? literal : ""), style); }
    void add(const std::string& literal, const InlineStyle& style) {
        if (literal.empty()) return;
        if (literal != "\n" || !pendingBreak_) pendingBreak_ = false;
        auto& runs = text_.runs();
        // Its text stays empty until after the comparison, because sameStyle compares it with the
        // last run while that run's text is set aside.
        TextRun run;
        if (style.strong) run.weight = FontWeight::bold;
        run.italic = style.emphasis;
        run.monospaced = style.code;
        run.link = style.link;
        // Depends on a link being present, not on its address, so a link with an empty destination
        // is underlined too.
        run.underline = style.link.has_value();
        if (!runs.empty() && sameStyle(runs.back(), run)) {
            runs.back().text += literal;
            return;
        }
        run.text = literal;
        runs.push_back(std::move(run));
    }

    AttributedText text_;
    InlineStyle style_;
    std::vector<InlineStyle> stack_;
    bool pendingBreak_ = false;
};

}  // namespace

AttributedText::AttributedText(std::string plain) {
    // Empty text gives no runs at all, rather than one empty run.
    if (!plain.empty()) runs_.push_back(TextRun{std::move(plain)});
}

std::optional<AttributedText> AttributedText::markdown(const std::string& source) {
    // Overlong forms, surrogates and code points past U+10FFFF are refused too.
    if (!platform::foundation::isValidUtf8(source)) return std::nullopt;
    // Owns the tree until the function returns, after the flattener has copied what it needs. An
    // empty source still parses and gives an empty text, not nullopt.
    std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(
        cmark_parse_document(source.data(), source.size(), CMARK_OPT_DEFAULT), cmark_node_free);
    if (!document) return std::nullopt;
    return MarkdownFlattener().run(document.get());
}

std::string AttributedText::plainText() const {
    std::string text;
    for (const auto& run : runs_) text += run.text;
    return text;
}

AttributedText AttributedText::operator+(const AttributedText& other) const {
    // Works on a copy, so adding a text to itself is fine. Runs of equal style that meet at the
    // seam stay separate.
    AttributedText joined = *this;
    for (const auto& run : other.runs_) joined.runs_.push_back(run);
    return joined;
}

}  // namespace platform::ui

/*
 * Builds one text view from a string: parsed Markdown first, else a copy stripped so "**Go**"
 * reads "Go".
 */
#include "Scribora/onboarding/MarkdownText.hpp"

#include <algorithm>

namespace Scribora {

namespace ui = platform::ui;

ui::View markdownOrPlainText(const std::string& text) {
    if (auto parsed = ui::AttributedText::markdown(text)) return ui::Text(*parsed);
    std::string plain = text;
    std::erase(plain, '*');
    return ui::Text(plain);
}

}  // namespace Scribora

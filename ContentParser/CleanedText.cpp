/*
 * Swaps line breaks one unit for one, then puts objectReplacement in place of each U+FFFC; the
 * text keeps its length and offsets only if that argument is exactly one UTF-16 unit long.
 */
#include "ContentParser/CleanedText.hpp"

namespace ContentParser {

platform::foundation::Regex makeLineBreaksRegex() { return platform::foundation::Regex(std::u16string_view(u"[\u2028\u0005]")); }

std::u16string cleanedText(std::u16string_view text, const platform::foundation::Regex& lineBreaksRegex,
                           std::u16string_view objectReplacement) {
    const std::u16string lines = lineBreaksRegex.replaceAll(text, u"\n");
    std::u16string cleaned;
    cleaned.reserve(lines.size());
    for (const char16_t unit : lines) {
        if (unit == u'\uFFFC') cleaned += objectReplacement;
        else cleaned += unit;
    }
    return cleaned;
}

}  // namespace ContentParser

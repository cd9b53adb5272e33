/*
 * Exports attributed text as an HTML document and accepts the bytes only when they are valid
 * UTF-8.
 */
#include "Scribora/settings-store/AttributedTextExtensions.hpp"

#include "platform/foundation/PercentEncoding.hpp"
#include "platform/ui/HTMLExport.hpp"

#include <cstdio>

namespace Scribora {

std::optional<std::string> htmlString(const platform::ui::AttributedText& text) {
    auto data = platform::ui::exportHTMLDocument(text);
    if (!data) {
        std::printf("NSAttributedString extension > error creating HTML\n");
        // Flushed so that the line appears at once even when output is buffered.
        std::fflush(stdout);
        return std::nullopt;
    }
    if (!platform::foundation::isValidUtf8(*data)) return std::nullopt;
    return data;
}

}  // namespace Scribora

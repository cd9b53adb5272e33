/*
 * Builds one text by walking the attribute runs of a string and appending each styled run to the
 * result.
 */
#include "Scribora/ui-components/StyledText.hpp"

#include "platform/foundation/Text.hpp"

namespace Scribora {

namespace ui = platform::ui;
using platform::foundation::AttributedString;

ui::View StyledText::body() const {
    ui::View result = ui::Text(std::string());
    const auto& text = attributedString.string();
    attributedString.enumerateAttributes([&](const AttributedString::Attributes& attributes, platform::foundation::TextRange range, bool&) {
        // The range is cut from the UTF-16 string before conversion, because its offsets would not
        // fit the UTF-8 bytes.
        ui::View run = ui::Text(platform::foundation::toUtf8(
            std::u16string_view(text).substr(std::size_t(range.location), std::size_t(range.length))));
        // Attributes of other types and styles without a function are passed over.
        for (const auto& [key, value] : attributes)
            if (const auto* style = std::any_cast<TextStyle>(&value); style && style->apply) run = style->apply(run);
        result = result + run;
    });
    return result;
}

}  // namespace Scribora

#include "Scribora/web-editor/EditorDocumentText.hpp"

#include "Scribora/settings-store/AttributedTextExtensions.hpp"
#include "platform/foundation/AttributedDocument.hpp"
#include "platform/foundation/Text.hpp"

#include <any>

namespace Scribora {

namespace foundation = platform::foundation;
namespace ui = platform::ui;

std::optional<std::string> editorHTMLText(const foundation::AttributedString& document) {
    ui::AttributedText text;
    const std::u16string_view characters = document.string();
    document.enumerateAttributes(
        [&](const foundation::AttributedString::Attributes& attributes, foundation::TextRange range, bool&) {
            ui::TextRun run{.text = foundation::toUtf8(characters.substr(std::size_t(range.location),
                                                                          std::size_t(range.length)))};
            for (const auto& [key, value] : attributes) {
                if (key == foundation::DocumentAttribute::bold) run.weight = ui::FontWeight::bold;
                else if (key == foundation::DocumentAttribute::italic) run.italic = true;
                else if (key == foundation::DocumentAttribute::underline) run.underline = true;
                else if (key == foundation::DocumentAttribute::color) run.color = ui::Color::hex(std::any_cast<unsigned>(value));
                else if (key == foundation::DocumentAttribute::link) run.link = std::any_cast<std::string>(value);
            }
            text.append(std::move(run));
        });
    return htmlString(text);
}

}  // namespace Scribora

#pragma once

// Rich documents as the editor takes them: HTML text, or their characters.

#include <optional>
#include <string>

namespace platform::foundation {
class AttributedString;
}

namespace Scribora {

// The document as one HTML text, its runs' styles, colours and links kept.
std::optional<std::string> editorHTMLText(const platform::foundation::AttributedString& document);

}  // namespace Scribora

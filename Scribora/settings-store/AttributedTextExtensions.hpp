#pragma once

#include "platform/ui/Text.hpp"

#include <optional>
#include <string>

namespace Scribora {

// The whole text as an HTML document, read back as UTF-8 text. None when the
// export fails (a line says so on standard output) or its bytes are not UTF-8.
std::optional<std::string> htmlString(const platform::ui::AttributedText& text);

}  // namespace Scribora
